// Tests of the set-up window's state: the opening order, the views and what they load, the
// accounts with their books and practice profiles, the global profiles, the language choice,
// and saving into files that cannot be written.
#include "setup/setup_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "setup/password_hash.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

// The fixture writes two language files that give "svL059" different texts, so labels show which
// language is active. It also writes the global Master.ini from defaults.
class SetupSessionTest : public ::testing::Test {
 protected:
  SetupSessionTest() {
    lookup = TextLookup(t.ctx.folders.languageDir);
    internal::SetPasswordHashLimits(1, 8192);
    t.dir.Write("program/Tremsol/SetG/English.lng",
                "[INFOS]\r\nLngName=English\r\n[STv]\r\nsvL059=Profile\r\n");
    t.dir.Write("program/Tremsol/SetG/Francais.lng",
                "[INFOS]\r\nLngName=Fran\347ais\r\n[STv]\r\nsvL059=Profil\r\n");
    WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  }
  ~SetupSessionTest() override { internal::ResetPasswordHashLimits(); }

  // An account folder with a settings file of its own (UpDo2_TauxUnites = points).
  void AccountWithProfile(const std::string& folder, int points) {
    EnsureFolder(t.ctx.folders.usersDir + folder + "/");
    SettingsStore own;
    own.SetInt("UpDo2_TauxUnites", points);
    // With Cb_ApplyProfUs on, the session treats the account's file as an active profile of its
    // own.
    own.SetBool("Cb_ApplyProfUs", true);
    WriteFileAtomic(t.ctx.folders.usersDir + folder + "/Master.ini", own.ToIniText());
  }
  std::string Global(const std::string& name) { return t.ctx.folders.settingsDir + name; }

  test::TestContext t;
  SettingsStore& store = t.settings;
  TextLookup& lookup = t.lookup;
};

TEST_F(SetupSessionTest, OpeningSelectsTheFirstAccountAndShowsItsOwnSettings) {
  AccountWithProfile("Anna", 40);
  EnsureFolder(t.ctx.folders.usersDir + "Anna/Qst/Calc/");
  // Class.INI has a [CompQst] section, so it is listed as a global profile. Master.ini is then
  // replaced by a file holding only a login stamp.
  t.dir.Write("appdata/Tremsol/SetG/Class.INI", "[CompQst]\r\nUpDo2_TauxUnites=70\r\n");
  t.dir.Write("appdata/Tremsol/SetG/Master.ini", "[Date]\r\nLDate=02/11/23\r\n");
  SetupSession session(t.ctx);
  // Opening lists the languages, global profiles and accounts. It then selects the first account
  // and loads its own file, and selects its first book.
  session.Open();

  EXPECT_EQ(session.Languages(), (std::vector<std::string>{"English", "Fran\347ais"}));
  EXPECT_EQ(session.GlobalProfiles(), std::vector<std::string>{"Class"});
  EXPECT_EQ(session.GlobalName(), "Class");
  EXPECT_EQ(session.Accounts(), std::vector<std::string>{"Anna"});
  EXPECT_EQ(session.Account(), "Anna");
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 40);  // the account's, not the global 100
  EXPECT_TRUE(session.OwnProfile());
  EXPECT_TRUE(session.ProfileIndicatorOn());
  EXPECT_EQ(session.ProfileLabel(), "Profile Anna");
  ASSERT_EQ(session.Books().size(), 1u);
  EXPECT_EQ(session.Books()[0].title, "Calc");  // no book file: the folder name
  EXPECT_EQ(session.BookIndex(), 0);
  EXPECT_EQ(session.View(), SetupView::kAccount);
  EXPECT_EQ(session.Page(), AccountPage::kProfile);
  EXPECT_EQ(session.Category(), SettingsCategory::kDelete);
  // The stamp read from the global file, and the new one set at opening.
  EXPECT_EQ(session.LastLoginText(), "Last Login time : 02/11/23  00:00:00");
  EXPECT_EQ(store.NewLoginText(), "New Login time : 07/03/24  14:05:09");

  // The common view loads the global file. That file now has no [CompQst] section, so the default
  // 100 comes back.
  session.ShowView(SetupView::kCommon);
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  EXPECT_EQ(session.ProfileLabel(), "Profile default");
  // The global-profile view loads the selected profile, Class, with its 70. It also moves the
  // category from kDelete to kCorrections.
  session.ShowView(SetupView::kGlobalProfile);
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 70);
  EXPECT_EQ(session.Category(), SettingsCategory::kCorrections);
  EXPECT_FALSE(session.CategoryShown(SettingsCategory::kPoints));
  session.ShowCategory(SettingsCategory::kPoints);  // hidden: not selected
  EXPECT_EQ(session.Category(), SettingsCategory::kCorrections);
  session.ShowView(SetupView::kAccount);
  EXPECT_EQ(session.Page(), AccountPage::kProfile);
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 70);  // "Account" only switches the view
}

TEST_F(SetupSessionTest, AnAccountWithoutItsOwnSettingsShowsTheGlobalOnesAndItsOwnBooks) {
  AccountWithProfile("Anna", 40);
  EnsureFolder(t.ctx.folders.usersDir + "Anna/Qst/Calc/");
  EnsureFolder(t.ctx.folders.usersDir + "Ben/Qst/Words/");
  SetupSession session(t.ctx);
  session.Open();
  // "ben" resolves to the folder "Ben". Ben has no file of his own, so the global 100 is shown and
  // only Ben's book is listed.
  session.SelectAccount("ben");
  EXPECT_EQ(session.Account(), "Ben");
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  EXPECT_FALSE(session.OwnProfile());
  EXPECT_FALSE(session.ProfileIndicatorOn());
  ASSERT_EQ(session.Books().size(), 1u);
  EXPECT_EQ(session.Books()[0].folder, "Words");  // not Anna's books

  store.SetBool("Rb2_PerCor", true);
  store.SetText("CoB_Lngs", "Fran\347ais");
  // Cb_ApplyProfUs is set so the saved file counts as an active own profile. The file holds the
  // values in the store.
  store.SetBool("Cb_ApplyProfUs", true);
  EXPECT_TRUE(session.SaveUserProfile());
  EXPECT_TRUE(session.OwnProfile());
  EXPECT_TRUE(session.ProfileIndicatorOn());
  IniFile own(t.ctx.folders.usersDir + "Ben/Master.ini");
  EXPECT_EQ(own.ReadString("CompQst", "Rb2_PerCor", ""), "1");
  EXPECT_EQ(own.ReadString("IntDisplay", "CoB_Lngs", ""), "Fran\347ais");

  // Deleting the user profile also deselects the account.
  EXPECT_TRUE(session.DeleteUserProfile());
  EXPECT_FALSE(FileExists(t.ctx.folders.usersDir + "Ben/Master.ini"));
  EXPECT_EQ(session.Account(), "");
  EXPECT_FALSE(session.OwnProfile());
}

TEST_F(SetupSessionTest, AccountsAreCreatedChangedAndDeleted) {
  SetupSession session(t.ctx);
  session.Open();
  EXPECT_TRUE(session.Accounts().empty());
  EXPECT_EQ(session.Account(), "");

  // The name is trimmed. The confirmation "SECRET" is accepted for "Secret", so the two passwords
  // are compared without regard to case.
  EXPECT_TRUE(session.CreateAccount("  Marie ", "Secret", "SECRET"));
  EXPECT_EQ(session.Accounts(), std::vector<std::string>{"Marie"});
  EXPECT_EQ(session.Account(), "Marie");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "User created !");
  // Names are compared without regard to case, so "marie" is refused as already existing. "Tutor"
  // is refused with the wrong-name message.
  EXPECT_FALSE(session.CreateAccount("marie", "x", "x"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "User existe !");
  EXPECT_FALSE(session.CreateAccount("Tutor", "x", "x"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Wrong username or password !");

  // The account is found in any letter case. After the change, no account is selected. A
  // mismatched pair is refused.
  EXPECT_TRUE(session.ChangePassword("MARIE", "new", "new"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Changed !");
  EXPECT_EQ(session.Account(), "");
  EXPECT_TRUE(CheckLogin(t.ctx, "marie", "new", "U"));
  EXPECT_FALSE(session.ChangePassword("marie", "a", "b"));

  // DeleteAccount acts only on the selected account. With the cancel queued, only the second
  // attempt deletes it.
  EXPECT_FALSE(session.DeleteAccount());  // nothing selected
  session.SelectAccount("Marie");
  t.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(session.DeleteAccount());
  EXPECT_TRUE(session.DeleteAccount());
  EXPECT_TRUE(session.Accounts().empty());
  EXPECT_EQ(session.Account(), "");
  EXPECT_FALSE(FolderExists(t.ctx.folders.usersDir + "Marie/"));
}

TEST_F(SetupSessionTest, PracticeProfilesOfABook) {
  AccountWithProfile("Anna", 40);
  const std::string book = "appdata/Tremsol/Users/Anna/Qst/Calc/";
  t.dir.Write(book + "One.SQF", "[CompQst]\r\nUpDo2_TauxUnites=30\r\n");
  t.dir.Write(book + "Two.SQF", "[CompQst]\r\nUpDo2_TauxUnites=50\r\n");
  t.dir.Write(book + "Three.SQF", "[CompQst]\r\nUpDo2_TauxUnites=60\r\n");
  SetupSession session(t.ctx);
  session.Open();
  ASSERT_EQ(session.PracticeProfiles().size(), 3u);
  // Opening selects a book but no practice profile, so saving one is refused.
  EXPECT_EQ(session.PracticeIndex(), -1);
  EXPECT_FALSE(session.SavePracticeProfile());  // none selected

  // Showing the sheet page moves the category to kCorrections.
  session.ShowAccountPage(AccountPage::kSheet);
  EXPECT_EQ(session.Category(), SettingsCategory::kCorrections);
  // Profiles are looked up by name rather than by assuming a position in the list.
  auto indexOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < session.PracticeProfiles().size(); ++i)
      if (session.PracticeProfiles()[i].name == name) return static_cast<int>(i);
    return -1;
  };
  session.LoadPracticeProfile(indexOf("Two"));
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 50);
  // A loaded practice profile turns the indicator off even though Anna has a file of her own. The
  // label shows the practice profile's name.
  EXPECT_FALSE(session.ProfileIndicatorOn());
  EXPECT_EQ(session.ProfileLabel(), "Profile Two");
  store.SetBool("Rb2_PerCor", true);
  EXPECT_TRUE(session.SavePracticeProfile());
  EXPECT_EQ(IniReadString(t.dir.Path() + book + "Two.SQF", "CompQst", "Rb2_PerCor", ""), "1");

  // Deleting the last entry selects the one before it, index 1 of the two that are left.
  const int last = 2;
  const std::string lastName = session.PracticeProfiles()[last].name;
  session.SelectPractice(last);
  EXPECT_TRUE(session.DeletePracticeProfile());
  EXPECT_FALSE(FileExists(t.dir.Path() + book + lastName + ".SQF"));
  EXPECT_EQ(session.PracticeProfiles().size(), 2u);
  EXPECT_EQ(session.PracticeIndex(), 1);  // the one before it
  // Deselecting the book with -1 empties the practice list.
  session.SelectBook(-1);
  EXPECT_TRUE(session.PracticeProfiles().empty());
}

TEST_F(SetupSessionTest, GlobalProfilesAreSavedListedAndDeleted) {
  SetupSession session(t.ctx);
  session.Open();
  EXPECT_EQ(session.GlobalName(), "");
  // The name is stored trimmed, as GlobalName shows after the save.
  session.SetGlobalName(" Class 4b ");
  store.SetInt("UpDo2_TauxUnites", 70);
  EXPECT_TRUE(session.SaveGlobalProfile());
  EXPECT_EQ(session.GlobalProfiles(), std::vector<std::string>{"Class 4b"});
  EXPECT_EQ(session.GlobalName(), "Class 4b");
  store.SetInt("UpDo2_TauxUnites", 100);
  session.LoadGlobalProfile("Class 4b");
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 70);
  // Deleting clears the name, so a second delete has nothing to act on and returns false.
  EXPECT_TRUE(session.DeleteGlobalProfile());
  EXPECT_TRUE(session.GlobalProfiles().empty());
  EXPECT_EQ(session.GlobalName(), "");
  EXPECT_FALSE(session.DeleteGlobalProfile());
}

TEST_F(SetupSessionTest, TheLanguageChoiceRelabelsOnlyInTheCommonView) {
  store.SetText("CoB_Lngs", "English");
  WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  SetupSession session(t.ctx);
  session.Open();
  EXPECT_EQ(session.ChosenLanguage(), "English");
  EXPECT_EQ(session.WindowLanguage(), "English");
  // ChooseLanguage returns whether the window was relabelled. In the account view it only stores
  // the choice.
  EXPECT_FALSE(session.ChooseLanguage("Fran\347ais"));  // account view: stored only
  EXPECT_EQ(store.GetText("CoB_Lngs"), "Fran\347ais");
  EXPECT_EQ(lookup.ActiveLanguage(), "English");
  // An account whose own settings are in French: its messages stay in the window's language.
  EnsureFolder(t.ctx.folders.usersDir + "Zoe/");
  // Zoe's file is written while the store holds the French choice, so her own settings carry it.
  // Selecting her loads it, but the window's language stays English.
  WriteSettings(t.ctx, t.ctx.folders.usersDir + "Zoe/", "Master.ini");
  session.Open();
  session.SelectAccount("Zoe");
  EXPECT_EQ(store.GetText("CoB_Lngs"), "Fran\347ais");
  EXPECT_EQ(lookup.ActiveLanguage(), "English");
  EXPECT_EQ(session.ProfileLabel(), "Profile Zoe");

  // The common view rereads the global file, where English was saved at the start. Only here does
  // a choice switch the lookup and the label.
  session.ShowView(SetupView::kCommon);
  EXPECT_EQ(session.ChosenLanguage(), "English");  // the global file read again
  EXPECT_TRUE(session.ChooseLanguage("Fran\347ais"));
  EXPECT_EQ(lookup.ActiveLanguage(), "Fran\347ais");
  EXPECT_EQ(session.WindowLanguage(), "Fran\347ais");
  EXPECT_EQ(session.ProfileLabel(), "Profil default");
}

TEST_F(SetupSessionTest, OutOfRangeValuesShowClampedAndAreSavedClamped) {
  // Every value here lies outside its range. On reading, 5 becomes 20, 400 becomes 100, 1000
  // becomes 365 and 0 becomes 1, and the save writes these clamped values.
  t.dir.Write("appdata/Tremsol/SetG/Master.ini",
              "[CompQst]\r\nUpDo2_TauxUnites=5\r\nUpDoNoteOne=400\r\n"
              "[DataManager]\r\nUpd_DelCreated=1000\r\n[ModeSTP]\r\nUpDo_stpNbrTitre=0\r\n");
  SetupSession session(t.ctx);
  session.Open();
  session.ShowView(SetupView::kCommon);
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 20);
  EXPECT_EQ(store.GetInt("UpDoNoteOne"), 100);
  EXPECT_TRUE(session.SaveToDefault());
  IniFile saved(Global("Master.ini"));
  EXPECT_EQ(saved.ReadString("CompQst", "UpDo2_TauxUnites", ""), "20");
  EXPECT_EQ(saved.ReadString("CompQst", "UpDoNoteOne", ""), "100");
  EXPECT_EQ(saved.ReadString("DataManager", "Upd_DelCreated", ""), "365");
  EXPECT_EQ(saved.ReadString("ModeSTP", "UpDo_stpNbrTitre", ""), "1");
}

TEST_F(SetupSessionTest, AFileThatCannotBeWrittenShowsNotSavedAndStaysAsItWas) {
  AccountWithProfile("Anna", 40);
  t.dir.Write("appdata/Tremsol/Users/Anna/Qst/Calc/One.SQF",
              "[CompQst]\r\nUpDo2_TauxUnites=30\r\n");
  t.dir.Write("appdata/Tremsol/SetG/Class.INI", "[CompQst]\r\nUpDo2_TauxUnites=70\r\n");
  SetupSession session(t.ctx);
  session.Open();
  // Each case names the file its save path writes to and a call that triggers the save.
  struct Case {
    const char* what;
    std::string file;
    std::function<bool()> save;
  };
  const Case cases[] = {
      {"save to default", Global("Master.ini"), [&] { return session.SaveToDefault(); }},
      {"user profile", t.ctx.folders.usersDir + "Anna/Master.ini",
       [&] { return session.SaveUserProfile(); }},
      {"practice profile", t.ctx.folders.usersDir + "Anna/Qst/Calc/One.SQF",
       [&] {
         session.SelectPractice(0);
         return session.SavePracticeProfile();
       }},
      {"global profile", Global("Class.INI"),
       [&] {
         session.SetGlobalName("Class");
         return session.SaveGlobalProfile();
       }},
      {"logout stamp", Global("Master.ini"),
       [&] {
         // Close writes the logout stamp into the global Master.ini. Close returns nothing, so the
         // lambda returns true.
         session.Close();
         return true;
       }},
  };
  for (const Case& c : cases) {
    std::string before;
    ASSERT_TRUE(ReadWholeFile(c.file, before)) << c.what;
    // The file is made read-only, and a different value is set so that a successful write would
    // change it. The case then expects "Not saved !" and the file's bytes unchanged.
    ASSERT_TRUE(SetReadOnly(c.file, true));
    store.SetInt("UpDo2_TauxUnites", 25);
    t.msgBox.Clear();
    c.save();
    ASSERT_FALSE(t.msgBox.Shown().empty()) << c.what;
    EXPECT_EQ(t.msgBox.Shown().back().line1, "Not saved !") << c.what;
    std::string after;
    ReadWholeFile(c.file, after);
    EXPECT_EQ(after, before) << c.what;
    // The file is made writable again because two cases share Master.ini.
    SetReadOnly(c.file, false);
  }
  // A file that is in the way of the check-for-update switch: the switch stays as it was.
  const std::string startup = Global("Startup.ini");
  // A folder named Startup.ini takes the file's place, so the switch cannot be written.
  // SetCheckUpdate returns false and the store keeps its old value.
  RemoveFile(startup);
  EnsureFolder(startup + "/");
  const bool checked = store.CheckUpdate();
  EXPECT_FALSE(session.SetCheckUpdate(!checked));
  EXPECT_EQ(store.CheckUpdate(), checked);
}

}  // namespace
}  // namespace quillo
