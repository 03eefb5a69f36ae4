// Tests of the language service: the language list, message lookup with its line-break and
// missing-key rules, window sections, and the language files the program ships.
#include "language/text_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/context.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

// This is the same byte as the octal \246 used below, written in hex so it can be joined to other
// strings.
const std::string kBar = "\xA6";  // "Â¦"

TEST(Lookup, LineBreaksAndMissingValues) {
  test::TempDir dir;
  // "\246" is the bar "¦" that breaks a message into lines.
  std::string file = dir.Write("x.lng",
                               "[STv]\r\n"
                               "two=Line one\246Line two\r\n"
                               "lead=\246Line\r\n"
                               "leads=\246\246Line\r\n"
                               "ab=\246a\246b\r\n"
                               "gap=a\246\246b\r\n"
                               "tail=a\246\r\n"
                               "only=\246\r\n"
                               "plain=Just text\r\n"
                               "empty=\r\n");
  struct Case {
    const char* key;
    std::string expected;
  };
  // A bar becomes CR LF. A run of bars at the very start collapses to one break, while bars in the
  // middle or at the end each give their own. Keys match whatever their letter case. An empty or
  // missing value gives the default text with er_ in front.
  const Case cases[] = {
      {"two", "Line one\r\nLine two"},
      {"lead", "\r\nLine"},
      {"leads", "\r\nLine"},
      {"ab", "a\r\nb"},
      {"gap", "a\r\n\r\nb"},
      {"tail", "a\r\n"},
      {"only", "\r\n"},
      {"plain", "Just text"},
      {"PLAIN", "Just text"},
      {"empty", "er_Default"},
      {"missing", "er_Default"},
  };
  // The section is asked for as stv while the file writes STv, so section names also match
  // regardless of case.
  for (const Case& c : cases) EXPECT_EQ(Lookup("Default", "stv", file, c.key), c.expected) << c.key;
  EXPECT_EQ(Lookup("Default", "STv", "", "plain"), "Default");  // no language: built-in text
  // A file that is named but absent is treated like a missing key, unlike an empty path, which
  // returns the default text plainly.
  EXPECT_EQ(Lookup("Default", "STv", dir.Path() + "gone.lng", "plain"), "er_Default");
}

class LanguagesTest : public ::testing::Test {
 protected:
  LanguagesTest() { lookup = TextLookup(t.ctx.folders.languageDir); }
  std::string Lng(const std::string& name, const std::string& content) {
    // The folder written here is expected to be the context's language folder, which the
    // LanguageFile check below compares against.
    return t.dir.Write("program/Tremsol/SetG/" + name, content);
  }
  test::TestContext t;
  TextLookup& lookup = t.lookup;
};

TEST_F(LanguagesTest, LanguageList) {
  EXPECT_FALSE(lookup.RefreshLanguages());  // no language files
  Lng("b.lng", "[INFOS]\r\nLngName=Deutsch\r\n[STv]\r\nsvL004=Zweite Datei\r\n");
  Lng("a.LNG", "[infos]\r\nlngname=Deutsch\r\n[STv]\r\nsvL004=Erste Datei\r\n");
  Lng("c.lng", "[INFOS]\r\nLngName=\r\n");  // empty name: not a language file
  Lng("d.lng", "[STv]\r\nsvL004=x\r\n");    // no name at all
  Lng(".hidden.lng", "[INFOS]\r\nLngName=English\r\n");
  Lng("e.txt", "[INFOS]\r\nLngName=Other\r\n");
  // Only a.LNG, b.lng and .hidden.lng count. A file with an empty name or no name is skipped, as
  // is one without the lng extension; the extension matches in any case, and a leading dot does
  // not hide a file.
  EXPECT_TRUE(lookup.RefreshLanguages());
  // Duplicate names are kept, and the expected order matches the order of the file names, with the
  // dot-prefixed file first.
  EXPECT_EQ(lookup.LanguageNames(), (std::vector<std::string>{"English", "Deutsch", "Deutsch"}));
  // Name matching ignores case, and with two Deutsch files the first in the list wins.
  EXPECT_EQ(lookup.LanguageFile("deutsch"), t.ctx.folders.languageDir + "a.LNG");
  EXPECT_EQ(lookup.LanguageFile("Klingon"), "");
  EXPECT_EQ(lookup.FindLanguage("ENGLISH"), "English");

  // With no active language the built-in English text comes back without the er_ prefix.
  EXPECT_EQ(lookup.Message("svL004"), "Do you want to delete ?");  // no active language
  lookup.SetActiveLanguage("Deutsch");
  EXPECT_EQ(lookup.Message("svL004"), "Erste Datei");
  // A key missing from the active file falls back to the built-in text, marked with er_.
  EXPECT_EQ(lookup.Message("svL053"), "er_Wrong username or password !");
  EXPECT_EQ(lookup.Lookup("Fallback", "STv", "svL999"), "er_Fallback");
}

TEST_F(LanguagesTest, WindowSections) {
  Lng("f.lng",
      "[INFOS]\r\nLngName=Fran\347ais\r\n[stSetup]\r\nBtCa_TabAccUser=Utilisateur\r\n"
      "BtHi_PswUs=Cr\351er\r\nStatusBar1=a" +
          kBar + "b\r\n");
  lookup.RefreshLanguages();
  // Window texts come only from the active language file, so the result is empty before one is
  // set.
  EXPECT_TRUE(lookup.WindowTexts("stSetup").empty());  // no active language
  lookup.SetActiveLanguage("fran\347ais");
  IniPairs texts = lookup.WindowTexts("STSETUP");
  ASSERT_EQ(texts.size(), 3u);
  // Pairs keep the file's order and key spelling, even though the section and language were asked
  // for in other letter cases.
  EXPECT_EQ(texts[1], (std::pair<std::string, std::string>{"BtHi_PswUs", "Cr\351er"}));
  EXPECT_TRUE(lookup.WindowTexts("compo").empty());
  EXPECT_TRUE(TakesCaption("BtCa_TabAccUser"));
  EXPECT_FALSE(TakesCaption("BtHi_PswUs"));
  // Among these three names only the one beginning BtCa_ takes a caption; a bare Bt does not.
  EXPECT_FALSE(TakesCaption("Bt"));
}

TEST_F(LanguagesTest, MessageTextWithoutAnActiveLanguage) {
  EXPECT_EQ(MessageText(t.ctx, "svL053"), "Wrong username or password !");
  // Here the call returns its second argument, and an unknown key given without one yields an
  // empty string.
  EXPECT_EQ(MessageText(t.ctx, "svL059", "Profile:"), "Profile:");
  EXPECT_EQ(MessageText(t.ctx, "svL999"), "");
  Lng("en.lng", "[INFOS]\r\nLngName=English\r\n[STv]\r\nsvL053=Bad!\r\n");
  lookup.RefreshLanguages();
  lookup.SetActiveLanguage("English");
  EXPECT_EQ(MessageText(t.ctx, "svL053"), "Bad!");
}

// The shipped language files name their language and hold every message of the program.
TEST(ShippedLanguageFiles, CompleteMessageTables) {
  // The shipped language folder is reached through a build-time path macro, not through the test
  // context.
  TextLookup lookup(std::string(QUILLO_STAGE_DIR) + "/SetG/");
  ASSERT_TRUE(lookup.RefreshLanguages());
  std::vector<std::string> names = lookup.LanguageNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "English", "Fran\347ais"}));
  const std::string english = lookup.LanguageFile("English");
  const std::vector<std::string> keys = IniFile(english).ReadSection("STv");
  // The English file's STv section must hold exactly 48 keys, and each of them needs a built-in
  // default.
  EXPECT_EQ(keys.size(), 48u);
  for (const std::string& key : keys) EXPECT_NE(DefaultMessage(key), "") << key;
  for (const LanguageEntry& language : lookup.Languages()) {
    for (const std::string& key : keys) {
      std::string text = Lookup(DefaultMessage(key), "STv", language.path, key);
      // rfind with start 0 tests for the er_ prefix. A hit means that language file lacks the key
      // or leaves its value empty.
      EXPECT_NE(text.rfind("er_", 0), 0u) << language.name << " " << key;
    }
  }
  lookup.SetActiveLanguage("Deutsch");
  EXPECT_EQ(lookup.Message("svL053"), "Falscher Benutzername oder falsches Passwort!");
  lookup.SetActiveLanguage("Fran\347ais");
  EXPECT_EQ(lookup.Message("svL057"), "Enregistr\xE9\xA0!");
}

}  // namespace
}  // namespace quillo
