// Tests of the login steps without a window: the anonymous rule of the "Login" button, the
// login with its effects on the login state, the last user and the settings read, the choice
// of the settings folder, and the set-up access check.
#include "setup/login_state.h"

#include <gtest/gtest.h>

#include <string>

#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "setup/password_hash.h"
#include "shell/file_utils.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

// The cases pin the rule down. After trimming spaces and tabs, the text must be empty or equal
// "Anonymous" in any letter case. Near misses such as "Anonymou", "Anonymous2" and "Ano nymous"
// keep the fields. So the whole trimmed word must match: a prefix does not count, and inner spaces
// are not removed.
TEST(LoginButtonTest, ClearsFieldsForAnEmptyOrAnonymousUser) {
  const struct {
    const char* user;
    bool clears;
  } cases[] = {
      {"", true},          {"   ", true},       {"Anonymous", true},   {" anonymous\t", true},
      {"ANONYMOUS", true}, {"Anonymou", false}, {"Anonymous2", false}, {"Ano nymous", false},
      {"Marie", false},
  };
  // The user text is streamed into the failure message, so a failing case names its input.
  for (const auto& c : cases) EXPECT_EQ(LoginButtonClearsFields(c.user), c.clears) << c.user;
}

// The fixture owns one TestContext. Its settings store, text lookup and login state are reached
// through the reference members below.
class LoginTest : public ::testing::Test {
 protected:
  LoginTest() {
    // The lookup is rebuilt over the context's language folder. Language files that a test writes
    // later can then be found when Login rescans that folder.
    lookup = TextLookup(t.ctx.folders.languageDir);
    // These limits hold for the fixture's lifetime. The destructor restores them with
    // ResetPasswordHashLimits, so tests outside this fixture are not affected.
    internal::SetPasswordHashLimits(1, 8192);
  }
  ~LoginTest() override { internal::ResetPasswordHashLimits(); }

  // Writes a Master.ini into the named folder under the temporary directory's
  // appdata/Tremsol/Users path. This is a user's own settings file.
  std::string UserMaster(const std::string& folder, const std::string& text) {
    return t.dir.Write("appdata/Tremsol/Users/" + folder + "/Master.ini", text);
  }

  // The context is declared before the reference members. Members are initialised in declaration
  // order, so the references bind to a context that is already constructed.
  test::TestContext t;
  SettingsStore& store = t.settings;
  TextLookup& lookup = t.lookup;
  LoginState& state = t.login;
};

// The account is created as "marie" with "secret". Login is given "  Marie \t" and "SeCrEt" and is
// still accepted. So the name is matched after trimming and without regard to case, and the
// password is also matched without regard to case.
TEST_F(LoginTest, SuccessfulLoginSetsTheStateAndRemembersTheUser) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "secret", "secret"));
  LoginOutcome outcome = Login(t.ctx, state, "  Marie \t", "SeCrEt");
  EXPECT_TRUE(outcome.accepted);
  EXPECT_TRUE(outcome.showPractice);
  EXPECT_EQ(outcome.userField, "Marie");
  EXPECT_EQ(state.currentUser, "Marie");  // as typed, trimmed, case kept
  // The user folder has no Master.ini of its own, so the global settings folder is chosen.
  EXPECT_EQ(state.settingsFolder, t.ctx.folders.settingsDir);
  EXPECT_EQ(ReadLastUser(t.ctx), "Marie");
  // The global settings were seeded and read.
  EXPECT_TRUE(FileExists(t.ctx.folders.settingsDir + "Master.ini"));
  EXPECT_EQ(store.ProfileFolder(), t.ctx.folders.settingsDir);
}

TEST_F(LoginTest, RefusedLoginChangesNothing) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "secret", "secret"));
  // A first, successful login sets the baseline that every refused login below must leave in
  // place.
  ASSERT_TRUE(Login(t.ctx, state, "marie", "secret").accepted);
  store.SetInt("UpDo_DistribuerQst", 7);  // would be replaced by a settings read
  t.msgBox.Clear();

  const struct {
    const char* user;
    const char* password;
  } refused[] = {{"marie", "wrong"}, {" nobody ", ""}, {"tutor", ""}, {"../marie", "secret"}};
  for (const auto& c : refused) {
    LoginOutcome outcome = Login(t.ctx, state, c.user, c.password);
    EXPECT_FALSE(outcome.accepted) << c.user;
    EXPECT_FALSE(outcome.showPractice) << c.user;
    EXPECT_EQ(state.currentUser, "marie") << c.user;
    EXPECT_EQ(ReadLastUser(t.ctx), "marie") << c.user;
    EXPECT_EQ(store.GetInt("UpDo_DistribuerQst"), 7) << c.user;
  }
  // The returned user field is trimmed even when the login is refused.
  EXPECT_EQ(Login(t.ctx, state, " nobody ", "").userField, "nobody");
  // The box was cleared after the first login, so this shows that the four refusals raised no
  // message.
  EXPECT_TRUE(t.msgBox.Shown().empty());
}

// With no accounts, an empty name and password log in as "Anonymous". That account is created on
// the way, as the final ListAccounts shows.
TEST_F(LoginTest, AnonymousLoginOnACleanMachine) {
  ASSERT_TRUE(ListAccounts(t.ctx).empty());
  LoginOutcome outcome = Login(t.ctx, state, "", "");
  EXPECT_TRUE(outcome.accepted);
  EXPECT_TRUE(outcome.showPractice);
  EXPECT_EQ(state.currentUser, "Anonymous");
  EXPECT_EQ(ReadLastUser(t.ctx), "Anonymous");
  EXPECT_EQ(ListAccounts(t.ctx), std::vector<std::string>{"Anonymous"});
}

// An empty name with a non-empty password is accepted but logs nobody in. The current user and the
// remembered last user become empty, and the settings fall back to the global folder.
TEST_F(LoginTest, EmptyUserWithAPasswordLogsNobodyIn) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "secret", "secret"));
  ASSERT_TRUE(Login(t.ctx, state, "Marie", "secret").accepted);
  LoginOutcome outcome = Login(t.ctx, state, "", "something");
  EXPECT_TRUE(outcome.accepted);       // passes as the anonymous account
  EXPECT_FALSE(outcome.showPractice);  // but nobody is logged in
  EXPECT_EQ(state.currentUser, "");
  EXPECT_EQ(ReadLastUser(t.ctx), "");  // the remembered user is cleared
  EXPECT_EQ(state.settingsFolder, t.ctx.folders.settingsDir);
}

// The name "MARIE" resolves to the folder "Marie". The user folder is chosen only when it holds a
// Master.ini whose IntDisplay/Cb_ApplyProfUs is not 0.
TEST_F(LoginTest, SettingsFolderFollowsTheUserProfileSwitch) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "", ""));
  const std::string userFolder = t.ctx.folders.usersDir + "Marie/";
  const struct {
    const char* master;  // nullptr: no "Master.ini" in the user folder
    bool userFolderUsed;
  } cases[] = {
      {nullptr, false},
      {"[ModeQstSort]\r\nUpDo_DistribuerQst=9\r\n", true},  // a missing key counts as true
      {"[IntDisplay]\r\nCb_ApplyProfUs=1\r\n[ModeQstSort]\r\nUpDo_DistribuerQst=9\r\n", true},
      {"[IntDisplay]\r\nCb_ApplyProfUs=0\r\n[ModeQstSort]\r\nUpDo_DistribuerQst=9\r\n", false},
  };
  for (const auto& c : cases) {
    // Each case starts with the user file removed, so a file from the previous case cannot decide
    // this one.
    RemoveFile(userFolder + "Master.ini");
    if (c.master) UserMaster("Marie", c.master);
    EXPECT_EQ(ChooseSettingsFolder(t.ctx, "MARIE"),
              c.userFolderUsed ? userFolder : t.ctx.folders.settingsDir);
    // Login repeats the same choice of folder, here with the spelling "mArIe", and then reads the
    // file from the folder it chose.
    ASSERT_TRUE(Login(t.ctx, state, "mArIe", "").accepted);
    EXPECT_EQ(state.settingsFolder, c.userFolderUsed ? userFolder : t.ctx.folders.settingsDir);
    // The settings in force are those of the chosen file (the global file has the default 4).
    EXPECT_EQ(store.GetInt("UpDo_DistribuerQst"), c.userFolderUsed ? 9 : 4);
  }
  // An empty user name always gives the global folder.
  EXPECT_EQ(ChooseSettingsFolder(t.ctx, ""), t.ctx.folders.settingsDir);
}

TEST_F(LoginTest, LoginRefreshesTheLanguagesBeforeReadingTheSettings) {
  // This language file is written after the fixture built the lookup, so the lookup is still
  // empty. Login must rescan the folder before reading the user's "deutsch" setting for "Deutsch"
  // to become active. The lower-case setting matches the listed name regardless of case.
  t.dir.Write("program/Tremsol/SetG/Deutsch.lng", "[INFOS]\r\nLngName=Deutsch\r\n");
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "", ""));
  UserMaster("Marie", "[Lang]\r\nCoB_Lngs=deutsch\r\n");
  ASSERT_TRUE(lookup.Languages().empty());
  ASSERT_TRUE(Login(t.ctx, state, "marie", "").accepted);
  EXPECT_EQ(lookup.LanguageNames(), std::vector<std::string>{"Deutsch"});
  EXPECT_EQ(lookup.ActiveLanguage(), "Deutsch");
}

TEST_F(LoginTest, SetupAccess) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "secret", "secret"));
  // Without a master password anyone passes; the fields are cleared, the wizard shows
  // "Anonymous".
  SetupAccess access = CheckSetupAccess(t.ctx, "marie", "whatever", false);
  EXPECT_TRUE(access.granted);
  EXPECT_EQ(access.userField, "");
  EXPECT_EQ(access.passwordField, "");
  // With the last argument true, the user field shows "Anonymous" instead of being cleared. The
  // password field is still cleared.
  access = CheckSetupAccess(t.ctx, "marie", "whatever", true);
  EXPECT_TRUE(access.granted);
  EXPECT_EQ(access.userField, "Anonymous");
  EXPECT_EQ(access.passwordField, "");

  // Once a master password exists, only the name "tutor" with that password passes, and both are
  // compared without regard to case. An account's own name and password do not pass. On a refusal
  // the fields keep the typed text; on success both are cleared.
  SaveMasterPassword(t.ctx, "Teacher");
  const struct {
    const char* user;
    const char* password;
    bool granted;
  } cases[] = {
      {"tutor", "teacher", true},
      {"TUTOR", "TEACHER", true},
      {"tutor", "secret", false},
      {"marie", "teacher", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    access = CheckSetupAccess(t.ctx, c.user, c.password, false);
    EXPECT_EQ(access.granted, c.granted) << c.user << " / " << c.password;
    EXPECT_EQ(access.userField, c.granted ? "" : c.user);
    EXPECT_EQ(access.passwordField, c.granted ? "" : c.password);
  }
}

TEST(HelpPageTest, PagesLieInTheDocumentationBesideTheInstalledData) {
  // The first argument is the user data root and the second the installed data root. Help pages
  // resolve under the installed root's doc/quillomark folder.
  DataFolders folders = MakeDataFolders("/home/u/.local/share", "/usr/share");
  EXPECT_EQ(HelpPagePath(folders, HelpPage::kReport), "/usr/share/doc/quillomark/report.html");
  EXPECT_EQ(HelpPagePath(folders, HelpPage::kGerman), "/usr/share/doc/quillomark/hilfe.html");
  EXPECT_EQ(HelpPagePath(folders, HelpPage::kFrench), "/usr/share/doc/quillomark/aide.html");
}

}  // namespace
}  // namespace quillo
