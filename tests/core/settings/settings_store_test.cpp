// Tests of the settings store: reading with defaults, clamping, choice groups and couplings;
// writing and reading back; seeding of a fresh folder; the small INI readers; display values.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "language/text_lookup.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

// A context with a settings store and a language service over two language files.
class SettingsTest : public ::testing::Test {
 protected:
  // The two language files are written before RefreshLanguages so that the list it builds holds
  // exactly "English" and "Deutsch". The language tests below depend on that: an exact match, a
  // case-insensitive match, and a name that is not in the list.
  SettingsTest() {
    // This assigns through the reference, so the new TextLookup replaces the object held in
    // t.lookup instead of living in a separate copy.
    lookup = TextLookup(t.ctx.folders.languageDir);
    t.dir.Write("program/Tremsol/SetG/English.lng", "[INFOS]\r\nLngName=English\r\n");
    t.dir.Write("program/Tremsol/SetG/Deutsch.lng", "[INFOS]\r\nLngName=Deutsch\r\n");
    lookup.RefreshLanguages();
  }
  // Writes a file into SettingsDir and reads it.
  void ReadText(const std::string& name, const std::string& content) {
    // WriteFileAtomic replaces the whole file, so each call reads only the given content. Keys
    // missing from it take their read defaults, as the language and fallback tests below show.
    WriteFileAtomic(t.ctx.folders.settingsDir + name, content);
    ReadSettings(t.ctx, t.ctx.folders.settingsDir, name);
  }
  std::string Settings(const std::string& name) { return t.ctx.folders.settingsDir + name; }

  // t must be declared before store and lookup. Members are built in declaration order, and both
  // references are bound into t.
  test::TestContext t;
  SettingsStore& store = t.settings;
  TextLookup& lookup = t.lookup;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Only the pointer to name is kept, so the string it points to must outlive the object; string
  // literals are used here.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The comma operator saves the old value and marks it as present in one statement, so the
    // destructor can tell "was unset" apart from "was empty".
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  // The destructor restores the earlier value, or removes the variable if it had none, so LC_ALL
  // does not leak into later tests.
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Numbers outside a key's range are clamped to that range: "5" gives 20 and "1000" gives 365. Hex
// such as "0x9" is read as 9. Text and empty values fall back to the key's default. A number too
// large for an int gives 3 instead of wrapping around.
TEST_F(SettingsTest, IntegersAreClampedAndBadValuesTakeTheirDefaults) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    int expected;
  };
  const Case cases[] = {
      {"CompQst", "UpDo2_TauxUnites", "5", 20},
      {"DataManager", "Upd_DelCreated", "1000", 365},
      {"ModeSTP", "UpDo_stpNbrTitre", "0", 1},
      {"ModeSTP", "UpDo_NoLevelSmile", "-3", 0},
      {"Lang", "UpD_Lang_ToFillIn3", "0", 1},
      {"CompQst", "UpDo_InsResultAfter", "0x9", 9},
      {"CompQst", "UpDoNoteOne", "abc", 85},
      {"ModeQstSort", "UpDo_DistribuerQst", "", 4},
      {"CompQst", "UpDo1_RevFromNo", "99999999999", 3},
  };
  for (const Case& c : cases) {
    // Each case is a file with one section and one key, so every other key is back at its default
    // when the expectation runs.
    ReadText("Case.ini", std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
    EXPECT_EQ(store.GetInt(IntKey::Named(c.key)), c.expected) << c.key << "=" << c.stored;
  }
  // The setter clamps as reading does (500 becomes 100), and the name lookup ignores case, as
  // "updonotetwo" shows.
  store.SetInt("UpDoNoteTwo", 500);
  EXPECT_EQ(store.GetInt("updonotetwo"), 100);
}

// Any integer other than zero is true, including negative and hex values. Words such as "yes" and
// "true" are not integers, so they take the key's default, which is false here.
TEST_F(SettingsTest, BooleansReadAsAnyNonZeroInteger) {
  struct Case {
    const char* stored;
    bool expected;  // Cb_StayMouseInForm, default false
  };
  const Case cases[] = {{"1", true},  {"2", true},    {"-1", true},    {"0x10", true},
                        {"0", false}, {"yes", false}, {"true", false}, {"", false}};
  for (const Case& c : cases) {
    ReadText("Case.ini", std::string("[IntDisplay]\r\nCb_StayMouseInForm=") + c.stored + "\r\n");
    EXPECT_EQ(store.GetBool("Cb_StayMouseInForm"), c.expected) << c.stored;
  }
  // A default of true stays true for a non-numeric value.
  ReadText("Case.ini", "[Lang]\r\nCB_PlayMP=yes\r\n");
  // CB_PlayMP has a default of true, so "yes" leaves it true instead of reading as false.
  EXPECT_TRUE(store.GetBool("CB_PlayMP"));
}

// The four Rb*_PerCor keys form a group where at most one can be true. A file with all of them at
// 0 leaves all four false; reading never forces a choice.
TEST_F(SettingsTest, ChoiceGroups) {
  ReadText("Case.ini",
           "[CompQst]\r\nRb1_PerCor=0\r\nRb2_PerCor=0\r\nRb3_PerCor=0\r\nRb4_PerCor=0\r\n");
  for (const char* key : {"Rb1_PerCor", "Rb2_PerCor", "Rb3_PerCor", "Rb4_PerCor"}) {
    EXPECT_FALSE(store.GetBool(BoolKey::Named(key))) << key;
  }
  // Both keys of the group are 1, and the one read later wins: Yes stays true and No is cleared.
  ReadText("Case.ini", "[IntDisplay]\r\nRB_AdvancedGenNo=1\r\nRB_AdvancedGenYes=1\r\n");
  EXPECT_FALSE(store.GetBool("RB_AdvancedGenNo"));
  EXPECT_TRUE(store.GetBool("RB_AdvancedGenYes"));
  ReadText("Case.ini", "[CompQst]\r\nRb2_PerCor=1\r\nRb4_PerCor=1\r\n");  // Rb1 reads true first
  EXPECT_FALSE(store.GetBool("Rb1_PerCor"));
  EXPECT_FALSE(store.GetBool("Rb2_PerCor"));
  EXPECT_TRUE(store.GetBool("Rb4_PerCor"));

  // Setting one member of the group clears the member that was set before, here Rb4.
  store.SetBool("Rb3_PerCor", true);
  EXPECT_TRUE(store.GetBool("Rb3_PerCor"));
  EXPECT_FALSE(store.GetBool("Rb4_PerCor"));
  store.SetBool("Rb3_PerCor", false);  // clearing never chooses another
  for (const char* key : {"Rb1_PerCor", "Rb2_PerCor", "Rb3_PerCor", "Rb4_PerCor"}) {
    EXPECT_FALSE(store.GetBool(BoolKey::Named(key))) << key;
  }
  // These pairs exclude each other as well. Setting one to true clears its partner.
  store.SetBool("CB_HideSent", true);
  EXPECT_FALSE(store.GetBool("CB_ShowSent"));
  store.SetBool("Cb_ApplyProfUs", true);
  EXPECT_FALSE(store.GetBool("Cb_DisabProfUs"));
}

TEST_F(SettingsTest, ManualDeletionIsCoupledToTheAutomaticDeletions) {
  const char* autoKeys[] = {"CB_DelFinishAfter", "CB_DelNotFinishAfter", "CB_DelCreated"};
  const std::string manualOn =
      "[DataManager]\r\nCB_DelFinishAfter=1\r\nCB_DelNotFinishAfter=1\r\nCB_DelCreated=1\r\n"
      "Cb_DelManuel=1\r\n";
  // Changing from false to true clears the stored automatic deletions.
  ASSERT_FALSE(store.GetBool("Cb_DelManuel"));
  // The stored 1s for the three automatic keys lose, because Cb_DelManuel changing from false to
  // true is applied after they are read and clears them.
  ReadText("Case.ini", manualOn);
  for (const char* key : autoKeys) EXPECT_FALSE(store.GetBool(BoolKey::Named(key))) << key;
  // Reading the same file again: Cb_DelManuel keeps its value, the stored values stand.
  ReadText("Case.ini", manualOn);
  for (const char* key : autoKeys) EXPECT_TRUE(store.GetBool(BoolKey::Named(key))) << key;
  // Changing from true to false sets them all, whatever the file says.
  ReadText("Case.ini",
           "[DataManager]\r\nCB_DelFinishAfter=0\r\nCB_DelNotFinishAfter=0\r\nCB_DelCreated=0\r\n"
           "Cb_DelManuel=0\r\n");
  // Cb_DelManuel changing from true to false sets all three automatic keys to true, overriding the
  // 0s stored in the file.
  for (const char* key : autoKeys) EXPECT_TRUE(store.GetBool(BoolKey::Named(key))) << key;
  // The same through the setter.
  store.SetBool("CB_DelCreated", false);
  store.SetBool("Cb_DelManuel", false);  // no change: nothing else moves
  EXPECT_FALSE(store.GetBool("CB_DelCreated"));
  // Through the setter, the same change from false to true clears all three automatic keys again.
  store.SetBool("Cb_DelManuel", true);
  for (const char* key : autoKeys) EXPECT_FALSE(store.GetBool(BoolKey::Named(key))) << key;
  store.SetBool("Cb_DelManuel", false);
  for (const char* key : autoKeys) EXPECT_TRUE(store.GetBool(BoolKey::Named(key))) << key;
}

// cb_Lang_TryToLookAt2 is forced to false whenever UpD_Lang_ToLookAt1 is 0, both when reading and
// when the integer is set later.
TEST_F(SettingsTest, SecondStepWordsNeedAFirstStepLanguage) {
  ReadText("Case.ini", "[Lang]\r\nUpD_Lang_ToLookAt1=0\r\ncb_Lang_TryToLookAt2=1\r\n");
  EXPECT_FALSE(store.GetBool("cb_Lang_TryToLookAt2"));
  ReadText("Case.ini", "[Lang]\r\nUpD_Lang_ToLookAt1=1\r\ncb_Lang_TryToLookAt2=1\r\n");
  EXPECT_TRUE(store.GetBool("cb_Lang_TryToLookAt2"));
  store.SetInt("UpD_Lang_ToLookAt1", 0);
  EXPECT_FALSE(store.GetBool("cb_Lang_TryToLookAt2"));
}

// The key appears under both DataManager and SavEmptyQst. The SavEmptyQst value is read later and
// wins, whichever of the two holds 1.
TEST_F(SettingsTest, InsertResultAfterIsReadFromBothSectionsTheLastWinning) {
  ReadText("Case.ini",
           "[DataManager]\r\nCb_InsResultAfter=0\r\n[SavEmptyQst]\r\nCb_InsResultAfter=1\r\n");
  EXPECT_TRUE(store.GetBool("Cb_InsResultAfter"));
  ReadText("Case.ini",
           "[DataManager]\r\nCb_InsResultAfter=1\r\n[SavEmptyQst]\r\nCb_InsResultAfter=0\r\n");
  EXPECT_FALSE(store.GetBool("Cb_InsResultAfter"));
}

// The stored name is matched to the language list without regard to case and is kept with the
// list's spelling. The match also makes that language active in the lookup.
TEST_F(SettingsTest, LanguageIsSelectedFromTheLanguageList) {
  ReadText("Case.ini", "[IntDisplay]\r\nCoB_Lngs=english\r\n");
  EXPECT_EQ(store.GetText("CoB_Lngs"), "English");
  EXPECT_EQ(lookup.ActiveLanguage(), "English");
  // A name that is not in the list leaves both the setting and the active language empty.
  ReadText("Case.ini", "[IntDisplay]\r\nCoB_Lngs=Klingon\r\n");
  EXPECT_EQ(store.GetText("CoB_Lngs"), "");
  EXPECT_EQ(lookup.ActiveLanguage(), "");
  ReadText("Case.ini", "[CompQst]\r\n");  // missing key: "Deutsch"
  EXPECT_EQ(store.GetText("CoB_Lngs"), "Deutsch");
}

TEST_F(SettingsTest, FreshFolderIsSeededWithResetValuesAndTheSystemLanguage) {
  // With LC_ALL at en_GB, seeding picks English as the system language instead of the "Deutsch"
  // default.
  ScopedEnv lang("LC_ALL", "en_GB.UTF-8");
  ASSERT_FALSE(FileExists(Settings("Master.ini")));
  // A value other than the default is set first, so the check can show that seeding overwrites it
  // with the reset value (50 becomes 100).
  store.SetInt("UpDo2_TauxUnites", 50);
  // ReadSettings returns true here even though Master.ini was missing, and the file exists
  // afterwards.
  EXPECT_TRUE(ReadSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini"));
  ASSERT_TRUE(FileExists(Settings("Master.ini")));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  EXPECT_EQ(store.GetText("CoB_Lngs"), "English");
  EXPECT_EQ(lookup.ActiveLanguage(), "English");
  // A fresh store with ApplyResetValues("English") is the reference record that the seeded store
  // must equal.
  SettingsStore reset;
  reset.ApplyResetValues("English");
  EXPECT_TRUE(store.SameSettings(reset));
  // Settings("Master.ini") and this path under appdata name the same file. It now holds the reset
  // opening stamp "01/01/01" in its Date section.
  std::string text = t.dir.Read("appdata/Tremsol/SetG/Master.ini");
  EXPECT_NE(text.find("CoB_Lngs=English\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Date]\r\nLDate=01/01/01\r\n"), std::string::npos);
}

TEST_F(SettingsTest, StartUpSeedsFromTheFactoryCopyOnlyWhenTheGlobalFileIsMissing) {
  t.dir.Write("program/Tremsol/save/_Master.ini", "[CompQst]\r\nUpDo2_TauxUnites=55\r\n");
  // The stamp is set to other values first, so the check below can show that SettingsStartUp
  // replaces it with 01/01/01 01:01:01.
  store.SetOpeningStamp("02/02/02", "02:02:02");
  SettingsStartUp(t.ctx);
  EXPECT_EQ(store.OpeningDate(), "01/01/01");
  EXPECT_EQ(store.OpeningTime(), "01:01:01");
  EXPECT_TRUE(FileExists(Settings("Startup.ini")));
  // The factory copy is copied byte for byte when the global Master.ini is missing.
  EXPECT_EQ(t.dir.Read("appdata/Tremsol/SetG/Master.ini"), "[CompQst]\r\nUpDo2_TauxUnites=55\r\n");
  // The factory copy is changed before a second start-up. The global file already exists, so it
  // keeps 55.
  t.dir.Write("program/Tremsol/save/_Master.ini", "[CompQst]\r\nUpDo2_TauxUnites=66\r\n");
  SettingsStartUp(t.ctx);
  EXPECT_TRUE(ReadSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini"));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 55);
}

TEST_F(SettingsTest, MissingFileFallsBackToTheGlobalFolder) {
  WriteFileAtomic(Settings("Master.ini"), "[CompQst]\r\nUpDo2_TauxUnites=40\r\n");
  WriteFileAtomic(Settings("Pupil.SQF"), "[CompQst]\r\nUpDo2_TauxUnites=60\r\n");
  std::string userFolder = t.ctx.folders.usersDir + "Marie/";
  // A name missing from the user folder returns false but is read from the global settings folder
  // instead.
  EXPECT_FALSE(ReadSettings(t.ctx, userFolder, "Master.ini"));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 40);
  EXPECT_FALSE(ReadSettings(t.ctx, userFolder, "Pupil.SQF"));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 60);
  // When the name is missing from both folders, every key takes its read default, so 100 here.
  EXPECT_FALSE(ReadSettings(t.ctx, userFolder, "Nothing.SQF"));  // read defaults everywhere
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  t.dir.Write("appdata/Tremsol/Users/Marie/Master.ini", "[CompQst]\r\nUpDo2_TauxUnites=80\r\n");
  // The copy in the user folder wins over the global one, and the call returns true.
  EXPECT_TRUE(ReadSettings(t.ctx, userFolder, "Master.ini"));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 80);
}

TEST_F(SettingsTest, WrittenFileHasTheSectionOrderAndReadsBackTheSameRecord) {
  // With LC_ALL at de_DE, ResetDefaults picks Deutsch as the language.
  ScopedEnv lang("LC_ALL", "de_DE.UTF-8");
  ResetDefaults(t.ctx);
  EXPECT_EQ(store.GetText("CoB_Lngs"), "Deutsch");
  store.SetBool("Rb3_PerCor", true);
  store.SetInt("UpDo2_TauxUnites", 45);
  store.SetInt("Upd_DelCreated", 200);
  store.SetBool("Cb_DelManuel", true);
  store.SetBool("RB_PoseQstNonMelanger", true);
  store.SetBool("Cb_InsResultAfter", false);
  store.SetText("CoB_Lngs", "English");
  store.SetInt("UpD_Lang_ToLookAt1", 3);
  store.SetBool("cb_Lang_TryToLookAt2", true);
  store.SetBool("CB_HideSent", true);
  store.SetOpeningStamp(DateTime{2024, 3, 7, 14, 5, 9, 0});
  std::string folder = t.ctx.folders.usersDir + "Paul/Sub/";
  // Paul/Sub/ does not exist beforehand. The read that follows shows that WriteSettings creates
  // the nested folders.
  WriteSettings(t.ctx, folder, "Master.ini");

  std::string text = t.dir.Read("appdata/Tremsol/Users/Paul/Sub/Master.ini");
  // The file holds exactly ToIniText and nothing else, since no file existed there to merge into.
  EXPECT_EQ(text, store.ToIniText());
  std::size_t last = 0;
  for (const char* section : kSettingsSections) {
    std::size_t at = text.find(std::string("[") + section + "]\r\n");
    ASSERT_NE(at, std::string::npos) << section;
    // The position is shifted by one so that a first section at offset 0 still passes the strict
    // test against the starting value 0. For example, at = 0 gives 1 > 0, and last becomes 1 for
    // the next section.
    EXPECT_GT(at + 1, last) << section;
    last = at + 1;
  }
  // CB_DelFinishAfter was written as 0 because setting Cb_DelManuel to true earlier cleared it.
  EXPECT_NE(text.find("[DataManager]\r\nCB_DelFinishAfter=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("[SavEmptyQst]\r\ncbSaveEmptyToRevFiles=1\r\nCb_AutoGenByNewQST=1\r\n"
                      "Cb_InsResultAfter=0\r\n"),
            std::string::npos);
  // The stamp 2024-03-07 14:05:09 is written as day/month/two-digit year "07/03/24" and
  // "14:05:09", with a blank line between the two sections.
  EXPECT_NE(text.find("[Date]\r\nLDate=07/03/24\r\n\r\n[Time]\r\nLTime=14:05:09\r\n"),
            std::string::npos);

  const SettingsStore written = store;
  // The fresh store is assigned through the shared reference, so ReadSettings fills a blank record
  // in t.ctx.
  store = SettingsStore();
  SettingsStore& again = store;
  ASSERT_TRUE(ReadSettings(t.ctx, folder, "Master.ini"));
  EXPECT_TRUE(again.SameSettings(written));
  // The date and time that were read come back as the last-login text.
  EXPECT_EQ(again.LastLoginText(), "Last Login time : 07/03/24  14:05:09");
  // The opening stamp is set again to the written one before the text is compared, because the
  // written Date and Time sections come from that stamp.
  again.SetOpeningStamp(DateTime{2024, 3, 7, 14, 5, 9, 0});
  EXPECT_EQ(again.ToIniText(), text);
}

TEST_F(SettingsTest, WritingKeepsOtherLinesOfAnExistingFile) {
  std::string path = Settings("Kept.INI");
  // The file starts with a section the store does not know and a key it does not know, plus one
  // known key holding a value other than the default.
  WriteFileAtomic(path, "[Extra]\r\nMine=1\r\n[CompQst]\r\nUpDo2_TauxUnites=30\r\nOwn=x\r\n");
  // WriteSettings merges into the existing file. Unknown sections and keys stay, and known keys
  // take the store's values: 30 becomes the default 100.
  WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Kept.INI");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Extra", "Mine", ""), "1");
  EXPECT_EQ(ini.ReadString("CompQst", "Own", ""), "x");
  EXPECT_EQ(ini.ReadInteger("CompQst", "UpDo2_TauxUnites", 0), 100);
  // The unknown section keeps its first place instead of being moved behind the known sections.
  EXPECT_EQ(ini.ReadSections().front(), "Extra");
}

// The text has junk before the first section, a header missing its "]", a duplicate key, an empty
// key, values 5000 characters long, padded key and value, raw bytes and a non-numeric integer.
TEST_F(SettingsTest, HandEditedFileReadsWithoutError) {
  std::string junk =
      "garbage before sections\r\n"
      "[CompQst\r\n"  // header without "]" still names the section
      "UpDoNoteOne=70\r\n"
      "UpDoNoteOne=10\r\n"
      "UpDoNoteTwo=" +
      std::string(5000, '7') +
      "\r\n"
      "=\r\n"
      "[IntDisplay]\r\n"
      "Cb_StayMouseInForm = 1 \r\n"
      "CoB_Lngs=" +
      std::string(5000, 'x') +
      "\r\n"
      "\x01\x02\xFF binary\r\n"
      "[Lang]\r\n"
      "UpDo_iModeStar=seven\r\n";
  ReadText("Junk.ini", junk);
  // Of the two UpDoNoteOne lines, the first (70) is used.
  EXPECT_EQ(store.GetInt("UpDoNoteOne"), 70);
  // The 5000-digit number does not parse as an int, so UpDoNoteTwo gives 75.
  EXPECT_EQ(store.GetInt("UpDoNoteTwo"), 75);
  // Spaces around the key and the value are trimmed, so " 1 " reads as true.
  EXPECT_TRUE(store.GetBool("Cb_StayMouseInForm"));
  // The overlong language name matches no language, so the setting is empty.
  EXPECT_EQ(store.GetText("CoB_Lngs"), "");
  // "seven" is not a number, so the key takes its default, 3.
  EXPECT_EQ(store.GetInt("UpDo_iModeStar"), 3);
  EXPECT_EQ(store.GetInt("UpDo_stpNbrTitre"), 3);  // section missing: default
}

TEST_F(SettingsTest, MasterPasswordFieldComesFromTheAccountFile) {
  // Reading also consults the [Global] Pass entry of LastgFile.ini. With no such file the field
  // stays empty.
  ReadText("Case.ini", "");
  EXPECT_EQ(store.MasterPasswordField(), "");
  store.SetMasterPasswordField("typed");
  ReadText("Case.ini", "");
  EXPECT_EQ(store.MasterPasswordField(), "typed");  // no [Global] Pass: the field stays
  // Once LastgFile.ini has a Pass entry, reading copies its value into the field.
  WriteFileAtomic(Settings("LastgFile.ini"), "[Global]\r\nPass=stored\r\n");
  ReadText("Case.ini", "");
  EXPECT_EQ(store.MasterPasswordField(), "stored");
  // ResetDefaults clears the field as well.
  ResetDefaults(t.ctx);
  EXPECT_EQ(store.MasterPasswordField(), "");
}

TEST_F(SettingsTest, UnknownKeysAndKindsAreProgrammingErrors) {
  // A key written in the code is checked when the program is built; these are the names known
  // only at run time.
  static_assert(IsSettingKey("cb_delmanuel", SettingKind::kBool));
  static_assert(!IsSettingKey("Cb_DelManuel", SettingKind::kInt));
  static_assert(!IsSettingKey("LDate", SettingKind::kDate));
  // Named keys are checked only at run time. An unknown name and a name of the wrong kind each
  // raise an error with its own message.
  EXPECT_EQ(test::ErrorOf([&] { store.GetBool(BoolKey::Named("NoSuchKey")); }),
            "Unknown setting: NoSuchKey");
  EXPECT_EQ(test::ErrorOf([&] { store.GetInt(IntKey::Named("Cb_DelManuel")); }),
            "Setting Cb_DelManuel is not of the requested kind");
  EXPECT_EQ(test::ErrorOf([&] { store.SetText(TextKey::Named("UpDoNoteOne"), "x"); }),
            "Setting UpDoNoteOne is not of the requested kind");
  EXPECT_TRUE(SettingsStore::HasKey("cb_delmanuel"));
  EXPECT_FALSE(SettingsStore::HasKey("LDate"));
  // A record of its own holds the read defaults.
  store.SetInt("UpDo_stpNbrTitre", 5);
  EXPECT_EQ(t.ctx.settings.GetInt("UpDo_stpNbrTitre"), 5);
  // A default-constructed store holds the read defaults: 3, true and "Deutsch" for these keys. A
  // const store still reports kind errors.
  const SettingsStore fresh;
  EXPECT_EQ(fresh.GetInt("UpDo_stpNbrTitre"), 3);
  EXPECT_TRUE(fresh.GetBool("CB_PlayMP"));
  EXPECT_EQ(fresh.GetText("CoB_Lngs"), "Deutsch");
  EXPECT_EQ(test::ErrorOf([&] { fresh.GetBool(BoolKey::Named("UpDo_stpNbrTitre")); }),
            "Setting UpDo_stpNbrTitre is not of the requested kind");
}

TEST_F(SettingsTest, StartupFile) {
  store.SetCheckUpdate(false);
  // With Startup.ini missing, ReadStartupSettings first writes the file from the record, and that
  // file holds only Cb_CheckUpdate. IdxUpdate is not written and reads as "000000".
  ReadStartupSettings(t.ctx);  // missing: written first from the record
  EXPECT_EQ(t.dir.Read("appdata/Tremsol/SetG/Startup.ini"), "[IntDisplay]\r\nCb_CheckUpdate=0\r\n");
  EXPECT_FALSE(store.CheckUpdate());
  EXPECT_EQ(store.IdxUpdate(), "000000");
  WriteFileAtomic(Settings("Startup.ini"),
                  "[IntDisplay]\r\nCb_CheckUpdate=1\r\n[Update]\r\nIdxUpdate=010203\r\n");
  ReadStartupSettings(t.ctx);
  EXPECT_TRUE(store.CheckUpdate());
  EXPECT_EQ(store.IdxUpdate(), "010203");
  store.SetCheckUpdate(false);
  // WriteStartupSettings updates Cb_CheckUpdate and keeps the IdxUpdate line that was already in
  // the file.
  WriteStartupSettings(t.ctx);
  IniFile ini(Settings("Startup.ini"));
  EXPECT_FALSE(ini.ReadBool("IntDisplay", "Cb_CheckUpdate", true));
  EXPECT_EQ(ini.ReadString("Update", "IdxUpdate", ""), "010203");
}

TEST_F(SettingsTest, ReadIniValueAndUserProfileEnabled) {
  std::string path = Settings("Values.ini");
  WriteFileAtomic(path, "[S]\r\nText=abc\r\nNum=0x20\r\nBad=x\r\nOn=2\r\nOff=0\r\n");
  struct Case {
    const char* key;
    int kind;
    const char* expected;
  };
  // The cases show the second argument ignoring case ("s"). Kind 1 returns the text, or "" when
  // missing. Kind 2 parses hex to decimal ("0x20" gives "32"), with "9" for bad or missing values.
  // Kind 3 gives "-1" for true and "0" for false, with "-1" for bad or missing values. Kind 4
  // gives "" even for a key that exists.
  const Case cases[] = {{"Text", 1, "abc"}, {"Missing", 1, ""},  {"Num", 2, "32"},
                        {"Bad", 2, "9"},    {"Missing", 2, "9"}, {"On", 3, "-1"},
                        {"Off", 3, "0"},    {"Bad", 3, "-1"},    {"Missing", 3, "-1"},
                        {"Text", 4, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadIniValue(path, "s", c.key, c.kind), c.expected) << c.key << " kind " << c.kind;
  }
  // A missing file gives "" for kinds 1 to 3, unlike a missing key, which gives "9" for kind 2 and
  // "-1" for kind 3.
  for (int kind = 1; kind <= 3; ++kind) {
    EXPECT_EQ(ReadIniValue(Settings("None.ini"), "S", "Text", kind), "") << kind;
  }

  std::string user = t.ctx.folders.usersDir + "Marie/Master.ini";
  // A profile counts as enabled only when its file exists and Cb_ApplyProfUs is not 0. A file that
  // simply lacks the key is enabled.
  EXPECT_FALSE(UserProfileEnabled(user));
  t.dir.Write("appdata/Tremsol/Users/Marie/Master.ini", "[CompQst]\r\n");
  EXPECT_TRUE(UserProfileEnabled(user));
  t.dir.Write("appdata/Tremsol/Users/Marie/Master.ini", "[IntDisplay]\r\nCb_ApplyProfUs=0\r\n");
  EXPECT_FALSE(UserProfileEnabled(user));
}

TEST_F(SettingsTest, ValuesDerivedForDisplay) {
  EXPECT_EQ(store.PointsTable("Points"),
            (std::vector<std::string>{"100 Points", "85 Points (85 %)", "75 Points (75 %)",
                                      "60 Points (60 %)"}));
  store.SetInt("UpDo2_TauxUnites", 45);
  // Each share is rounded down: 45 × 0.85 = 38.25 gives 38, 45 × 0.75 = 33.75 gives 33, and 45 ×
  // 0.60 = 27.
  EXPECT_EQ(store.PointsTable("P"),
            (std::vector<std::string>{"45 P", "38 P (85 %)", "33 P (75 %)", "27 P (60 %)"}));
  const int expected[] = {45, 38, 33, 27, 0};
  // Levels 0 to 3 pick the matching entry of the points table, and level 4 needs 0 points.
  for (int level = 0; level <= 4; ++level) {
    store.SetInt("UpDo_NoLevelSmile", level);
    EXPECT_EQ(store.PointsToContinue(), expected[level]) << level;
  }
  store.SetInt("UpDo_stpNbrTitre", 3);
  store.SetInt("UpDo_stpMergeAfter", 1);
  // With 3 titles, merging after 1 gives at most 3 titles, and merging after 3 gives at most 5.
  EXPECT_EQ(store.MaxTitlesAfterMerge(), 3);
  store.SetInt("UpDo_stpMergeAfter", 3);
  EXPECT_EQ(store.MaxTitlesAfterMerge(), 5);

  store.SetInt("UpDoNoteOne", 77);
  // UpDoNoteOne goes 77 → 76. The next step would reach 75, the second threshold's value, so it
  // skips to 2 above it, 77.
  store.StepNoteThreshold(1, -1);
  EXPECT_EQ(store.GetInt("UpDoNoteOne"), 76);
  store.StepNoteThreshold(1, -1);  // onto the second threshold: jumps 2 above it
  EXPECT_EQ(store.GetInt("UpDoNoteOne"), 77);
  // UpDoNoteThree goes from 60 up by 15 to 75, which meets the second threshold, so it is lowered
  // by 2 to 73.
  store.StepNoteThreshold(3, 15);  // 75 onto the second: lowered by 2
  EXPECT_EQ(store.GetInt("UpDoNoteThree"), 73);

  EXPECT_EQ(store.LastLoginText(), "Last Login time : 30/12/99  00:00:00");
  EXPECT_EQ(store.NewLoginText(), "New Login time : 01/01/01  01:01:01");
  // The help key number is 601 plus the index: 0 gives "svL601" and 4 gives "svL605".
  EXPECT_EQ(HelpLetterKey(0), "svL601");
  EXPECT_EQ(HelpLetterKey(4), "svL605");
  EXPECT_EQ(StepLanguageLabel(0), "[None]");
  EXPECT_EQ(StepLanguageLabel(2), "DE: ");
}

TEST_F(SettingsTest, GlobalFileActionsAskFirst) {
  std::string path = Settings("Master.ini");
  // The queued Cancel answers only the first question, so the first save is refused and writes
  // nothing, and the second goes ahead.
  t.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(SaveToDefault(t.ctx));
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(SaveToDefault(t.ctx));
  EXPECT_TRUE(FileExists(path));
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);
  EXPECT_EQ(t.msgBox.Shown()[0].title, "Setup");
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "Save to default");

  store.SetInt("UpDo2_TauxUnites", 30);
  // Restoring the predetermined values resets UpDo2_TauxUnites from 30 back to 100 and shows a
  // message.
  EXPECT_TRUE(RestorePredeterminedValues(t.ctx));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Restore the predetermined values\xA0!");

  store.SetOpeningStamp(DateTime{2023, 11, 2, 8, 30, 0, 0});
  // The logout-stamp message shows the opening stamp formatted as "dd/mm/yy - hh:mm:ss".
  WriteLogoutStamp(t.ctx);
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Logout stamp !");
  EXPECT_EQ(t.msgBox.Shown().back().line2, "02/11/23 - 08:30:00");
  // Restoring the saved values reads the stamp back, so the last-login text shows the stamp that
  // was just written.
  EXPECT_TRUE(RestoreSavedValues(t.ctx));
  EXPECT_EQ(store.LastLoginText(), "Last Login time : 02/11/23  08:30:00");
}

}  // namespace
}  // namespace quillo
