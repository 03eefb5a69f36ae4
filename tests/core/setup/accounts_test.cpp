// Tests of the user accounts: the login and set-up checks, creating, changing and deleting
// accounts, the master password, and that no password is ever stored in clear.
#include "setup/accounts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "settings/settings_store.h"
#include "setup/password_hash.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

class AccountsTest : public ::testing::Test {
 protected:
  // Password hashing is set to cheap limits, which are process-wide state.
  AccountsTest() {
    // Cheap hashes: these tests make many of them.
    internal::SetPasswordHashLimits(1, 8192);
  }
  // The hash limits and the folder-removal override are process-wide, so both are put back here to
  // keep them from leaking into other tests.
  ~AccountsTest() override {
    internal::ResetPasswordHashLimits();
    internal::SetRemoveFolderForTest(nullptr);
  }
  bool Login(const std::string& user, const std::string& password) {
    // Mode "U" is the user login. Mode "G", used below, is the set-up check.
    return CheckLogin(t.ctx, user, password, "U");
  }
  std::string AccountFile(const std::string& folder) {
    return t.dir.Read("appdata/Tremsol/Users/" + folder + "/LastuFile.ini");
  }
  std::string GlobalFile() { return t.dir.Read("appdata/Tremsol/SetG/LastgFile.ini"); }
  // Saving the master password shows a message. Clearing the shown messages lets later checks
  // count only their own.
  void SetMaster(const std::string& text) {
    SaveMasterPassword(t.ctx, text);
    t.msgBox.Clear();
  }

  test::TestContext t;
  SettingsStore& store = t.settings;
};

TEST_F(AccountsTest, UserLogin) {
  ASSERT_TRUE(CreateAccount(t.ctx, "Marie", "secret", "secret"));
  ASSERT_TRUE(CreateAccount(t.ctx, "paul", "", ""));
  struct Case {
    const char* user;
    const char* password;
    bool passes;
  };
  // Names and passwords are compared without regard to case. "tutor" and a name containing "../"
  // never log in as users.
  const Case withoutMaster[] = {
      {"marie", "SECRET", true},  // both sides lower-cased
      {"MARIE", "secret", true}, {"marie", "wrong", false},
      {"marie", "", false},  // the empty-password placeholder matches nothing
      {"paul", "", true},    // empty stored password, empty typed password
      {"paul", "x", false},      {"nobody", "", false},
      {"tutor", "", false},      {"../marie", "secret", false},
  };
  for (const Case& c : withoutMaster) {
    EXPECT_EQ(Login(c.user, c.password), c.passes) << c.user << " / " << c.password;
  }
  SetMaster("Teacher");
  // A master password opens any existing account, while each account's own password keeps working.
  // An empty password still opens only paul, whose stored password is empty.
  const Case withMaster[] = {
      {"marie", "teacher", true},  // the master password opens every account
      {"paul", "TEACHER", true},    {"paul", "", true}, {"marie", "", false},
      {"nobody", "teacher", false},  // no account: not even the master password helps
      {"marie", "secret", true},
  };
  for (const Case& c : withMaster) {
    EXPECT_EQ(Login(c.user, c.password), c.passes) << c.user << " / " << c.password;
  }
  EXPECT_TRUE(t.msgBox.Shown().empty());  // a login shows no message
}

TEST_F(AccountsTest, AnonymousLogin) {
  EXPECT_FALSE(FolderExists(t.ctx.folders.usersDir + "Anonymous"));
  // An empty name logs in as Anonymous whatever the password, and the first such login creates the
  // folder.
  EXPECT_TRUE(Login("", ""));
  EXPECT_TRUE(FolderExists(t.ctx.folders.usersDir + "Anonymous"));
  EXPECT_TRUE(Login("anonymous", "anything"));
  EXPECT_TRUE(Login("", "typed"));
  SetMaster("teacher");
  EXPECT_TRUE(Login("", ""));
  // DisplayName gives "Anonymous" only when both arguments are empty, and gives "" when the name
  // is empty but the second argument is not.
  EXPECT_EQ(DisplayName("", ""), "Anonymous");
  EXPECT_EQ(DisplayName("", "x"), "");
  EXPECT_EQ(DisplayName("Marie", ""), "Marie");
}

TEST_F(AccountsTest, AnonymousLoginWhenOnlyItsFolderExists) {
  // A sheet generated for "Anonymous" before its first login leaves the folder without the entry.
  ASSERT_TRUE(EnsureFolder(t.ctx.folders.UserFolder("Anonymous") + "Qst/"));
  // The login writes the missing [Pers] entry into the account file of the existing folder.
  EXPECT_TRUE(Login("", ""));
  EXPECT_NE(AccountFile("Anonymous").find("[Pers]"), std::string::npos);
}

TEST_F(AccountsTest, SetupAccess) {
  // Without a master password anybody gets in.
  EXPECT_TRUE(CheckLogin(t.ctx, "whoever", "x", "G"));
  SetMaster("Open Sesame");
  // With a master password set, only "tutor" gets in, with the master password in any case and
  // only in mode "G".
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "open sesame", "G"));
  EXPECT_TRUE(CheckLogin(t.ctx, "TUTOR", "OPEN SESAME", "G"));
  EXPECT_FALSE(CheckLogin(t.ctx, "tutor", "wrong", "G"));
  EXPECT_FALSE(CheckLogin(t.ctx, "marie", "open sesame", "G"));
  EXPECT_FALSE(CheckLogin(t.ctx, "tutor", "open sesame", "X"));
  // An empty master password removes the protection again.
  SetMaster("  ");
  EXPECT_TRUE(CheckLogin(t.ctx, "whoever", "", "G"));
}

TEST_F(AccountsTest, MasterPasswordFieldStandsInWhileNothingIsStored) {
  // With nothing stored, the typed field acts as the master password for "G" checks.
  store.SetMasterPasswordField("typed");
  EXPECT_EQ(ReadMasterPassword(t.ctx), "typed");
  EXPECT_FALSE(CheckLogin(t.ctx, "tutor", "", "G"));
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "typed", "G"));
  EXPECT_EQ(GlobalFile(), "");  // nothing stored that was not saved
}

TEST_F(AccountsTest, PasswordHashesArePrivateToTheUser) {
  ASSERT_TRUE(CreateAccount(t.ctx, "Marie", "secret", "secret"));
  SetMaster("master");
  std::vector<std::string> entries;
  // The two listings differ only in their fifth flag, and both append into the same list of
  // entries under userDataRoot.
  ListFolder(t.ctx.folders.userDataRoot, "*", entries, true, true, true);
  ListFolder(t.ctx.folders.userDataRoot, "*", entries, true, false, true);
  ASSERT_FALSE(entries.empty());
  for (const std::string& path : entries) {
    struct stat st {};
    ASSERT_EQ(::stat(SystemPath(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << path;  // nothing for group or others
  }
}

TEST_F(AccountsTest, CreateAccount) {
  // The name is trimmed and stored as "Marie". The password and its confirmation match without
  // regard to case ("Pw" against "pw").
  EXPECT_TRUE(CreateAccount(t.ctx, "  MARIE  ", "Pw", "pw"));
  EXPECT_TRUE(FolderExists(t.ctx.folders.usersDir + "Marie"));
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].title, "Username");
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "User created !");
  EXPECT_EQ(t.msgBox.Shown()[0].line2, "Marie");
  EXPECT_EQ(t.msgBox.Shown()[0].icon, kIconInfo);
  EXPECT_EQ(ListAccounts(t.ctx), std::vector<std::string>{"Marie"});

  struct Case {
    const char* user;
    const char* password;
    const char* confirmation;
    const char* message;  // "" for none
  };
  // Names are refused when they already exist, are reserved, have mismatched passwords, contain a
  // path part or "=", or are blank. A blank name is refused with no message at all.
  const Case refused[] = {
      {"marie", "other", "other", "User existe !"},
      {"Tutor", "x", "x", "Wrong username or password !"},
      {"pierre", "a", "b", "Wrong username or password !"},
      {"../evil", "a", "a", "Wrong username or password !"},
      {"a=b", "a", "a", "Wrong username or password !"},
      {"   ", "a", "a", ""},
  };
  for (const Case& c : refused) {
    t.msgBox.Clear();
    EXPECT_FALSE(CreateAccount(t.ctx, c.user, c.password, c.confirmation)) << c.user;
    // *c.message is non-zero only for a non-empty expected message.
    if (*c.message) {
      ASSERT_EQ(t.msgBox.Shown().size(), 1u) << c.user;
      EXPECT_EQ(t.msgBox.Shown()[0].line1, c.message) << c.user;
    } else {
      EXPECT_TRUE(t.msgBox.Shown().empty()) << c.user;
    }
  }
  EXPECT_EQ(ListAccounts(t.ctx), std::vector<std::string>{"Marie"});
  EXPECT_TRUE(Login("marie", "pw"));  // the existing password is unchanged
  EXPECT_FALSE(Login("marie", "other"));

  // An account with an empty password exists as well and is not created over.
  ASSERT_TRUE(CreateAccount(t.ctx, "paul", "", ""));
  // The existing account with an empty password blocks creation under the same name in any case.
  EXPECT_FALSE(CreateAccount(t.ctx, "Paul", "new", "new"));
  EXPECT_TRUE(Login("paul", ""));
}

TEST_F(AccountsTest, ChangePassword) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "old", "old"));
  t.msgBox.Clear();
  // The new password and its confirmation match without regard to case, and only the new password
  // logs in afterwards.
  EXPECT_TRUE(ChangePassword(t.ctx, "Marie", "New", "new"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Changed !");
  EXPECT_TRUE(Login("marie", "new"));
  EXPECT_FALSE(Login("marie", "old"));

  // "TUTOR" is refused as "Not allowed !". A mismatch and an unknown user both give the generic
  // message, and no folder is created for the unknown user.
  EXPECT_FALSE(ChangePassword(t.ctx, "TUTOR", "a", "a"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Not allowed !");
  EXPECT_FALSE(ChangePassword(t.ctx, "marie", "a", "b"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Wrong username or password !");
  EXPECT_FALSE(ChangePassword(t.ctx, "nobody", "a", "a"));
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Wrong username or password !");
  EXPECT_FALSE(FolderExists(t.ctx.folders.usersDir + "nobody"));
  EXPECT_TRUE(Login("marie", "new"));
}

TEST_F(AccountsTest, DeleteAccount) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "pw", "pw"));
  t.dir.Write("appdata/Tremsol/Users/Marie/Qst/Book/Sheet.QST", "x");
  // A read-only file inside the folder does not stop the deletion.
  std::string locked = t.dir.Write("appdata/Tremsol/Users/Marie/Locked.QsR", "x");
  SetReadOnly(locked, true);
  // Tracing is switched on so the deletion's "Del all!" line can be checked.
  t.ctx.trace.SwitchOn();
  t.msgBox.Clear();

  // The queued Cancel answers the first confirmation, so the account survives. The second call
  // goes ahead.
  t.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteAccount(t.ctx, "Marie"));
  EXPECT_TRUE(Login("marie", "pw"));
  EXPECT_TRUE(DeleteAccount(t.ctx, "MARIE"));
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);
  EXPECT_EQ(t.msgBox.Shown()[1].line1, "Do you want to delete ?");
  // The confirmation repeats the name exactly as it was passed, "MARIE", not the folder's
  // spelling.
  EXPECT_EQ(t.msgBox.Shown()[1].line2, "MARIE");
  EXPECT_FALSE(FolderExists(t.ctx.folders.usersDir + "Marie"));
  EXPECT_EQ(t.ctx.trace.Lines().back(), "Info: Del all!");
  EXPECT_FALSE(Login("marie", "pw"));
  // Deleting an account that no longer exists returns false.
  EXPECT_FALSE(DeleteAccount(t.ctx, "Marie"));  // gone: nothing to do
}

TEST_F(AccountsTest, DeleteAccountWhoseFolderResists) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "pw", "pw"));
  t.dir.Write("appdata/Tremsol/Users/Marie/Result.QsR", "x");
  // A file in use elsewhere keeps its folder alive.
  internal::SetRemoveFolderForTest([](const std::string& folder) {
    WriteFileAtomic(folder + "InUse.tmp", "busy");
    return false;
  });
  t.msgBox.Clear();
  EXPECT_FALSE(DeleteAccount(t.ctx, "marie"));
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);
  EXPECT_EQ(t.msgBox.Shown()[1].line1, "Not deleted !");
  EXPECT_EQ(t.msgBox.Shown()[1].line2, "Close program and try again !");
  EXPECT_TRUE(FileExists(t.ctx.folders.usersDir + "Marie/InUse.tmp"));
  // The password entry went first, so the half-deleted account cannot log in.
  EXPECT_FALSE(Login("marie", "pw"));
}

TEST_F(AccountsTest, MasterPasswordAndTraceSwitch) {
  // Saving this value switches the trace on and stores nothing, so LastgFile.ini stays empty and
  // no message is shown.
  SaveMasterPassword(t.ctx, " * Qz ");
  EXPECT_TRUE(t.ctx.trace.TraceOn());
  EXPECT_EQ(GlobalFile(), "");
  EXPECT_TRUE(t.msgBox.Shown().empty());

  // The stored Pass is a hash, and the field is set to that same stored string.
  SaveMasterPassword(t.ctx, "  Secret ");
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].title, "Password");
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "Password saved !");
  std::string stored =
      IniReadString(t.ctx.folders.settingsDir + "LastgFile.ini", "Global", "Pass", "");
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_EQ(store.MasterPasswordField(), stored);
  // Saving the unchanged field (which holds the stored value) keeps the password.
  SaveMasterPassword(t.ctx, store.MasterPasswordField());
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "secret", "G"));

  // Writing the last user leaves the [Global] Pass entry in place.
  WriteLastUser(t.ctx, "Marie");
  EXPECT_EQ(ReadLastUser(t.ctx), "Marie");
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "secret", "G"));  // the last user left the rest
}

TEST_F(AccountsTest, NoPasswordIsStoredInClear) {
  ASSERT_TRUE(CreateAccount(t.ctx, "marie", "Geheim1", "geheim1"));
  ASSERT_TRUE(ChangePassword(t.ctx, "marie", "Neues2", "neues2"));
  SetMaster("Meister3");
  // Both files are searched for each password, in the case it was typed and in lower case.
  for (const std::string& text : {AccountFile("Marie"), GlobalFile()}) {
    for (const char* secret : {"geheim1", "neues2", "meister3", "Meister3"}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    }
  }
  // The account entry key is the lower-cased name, and its value is an argon2 hash.
  EXPECT_NE(AccountFile("Marie").find("[Pers]\r\nmarie=$argon2"), std::string::npos);
  EXPECT_NE(GlobalFile().find("Pass=$argon2"), std::string::npos);
  // The empty password stays the empty value.
  ASSERT_TRUE(CreateAccount(t.ctx, "paul", "", ""));
  // An empty password is stored as an empty value, not hashed.
  EXPECT_EQ(AccountFile("Paul"), "[Pers]\r\npaul=\r\n");
}

TEST_F(AccountsTest, OlderValuesInClearAreReplacedAtTheNextSuccessfulLogin) {
  t.dir.Write("appdata/Tremsol/Users/Marie/LastuFile.ini",
              "[Pers]\r\nmarie=oldpw\r\n[Last Input]\r\nNom 2=kept\r\n");
  t.dir.Write("appdata/Tremsol/SetG/LastgFile.ini",
              "[Last User]\r\nsLastUser=Marie\r\n[Global]\r\nPass=master\r\n");
  // A failed login leaves the old clear-text value in place.
  EXPECT_FALSE(Login("marie", "wrong"));
  EXPECT_NE(AccountFile("Marie").find("marie=oldpw"), std::string::npos);  // no success yet
  // A successful login against the clear value replaces it with a hash and keeps the other
  // sections. The same password still logs in afterwards.
  EXPECT_TRUE(Login("marie", "oldpw"));
  EXPECT_EQ(AccountFile("Marie").find("oldpw"), std::string::npos);
  EXPECT_NE(AccountFile("Marie").find("Nom 2=kept"), std::string::npos);
  EXPECT_TRUE(Login("marie", "oldpw"));

  // The clear master value is likewise replaced at its first successful "G" check, while sLastUser
  // stays and the master still opens marie.
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "master", "G"));
  EXPECT_EQ(GlobalFile().find("Pass=master"), std::string::npos);
  EXPECT_NE(GlobalFile().find("sLastUser=Marie"), std::string::npos);
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "master", "G"));
  EXPECT_TRUE(Login("marie", "master"));
}

TEST_F(AccountsTest, AccountNames) {
  // The folder name has an upper-case first letter and lower-case rest, and the first letter is
  // changed for a byte outside ASCII as well.
  EXPECT_EQ(AccountFolderName("mARIE"), "Marie");
  EXPECT_EQ(AccountFolderName("\xE9lodie"), "\xC9lodie");
  struct Case {
    const char* name;
    bool valid;
  };
  // Letters, spaces, hyphens and apostrophes are accepted. Empty and dot-only names, slashes, "=",
  // "[", ";" and tabs are refused.
  const Case cases[] = {
      {"marie", true}, {"jean-luc o'neil", true}, {"", false},    {".", false},  {"..", false},
      {"a/b", false},  {"a\\b", false},           {"a=b", false}, {"[x", false}, {";x", false},
      {"a\tb", false}};
  for (const Case& c : cases) EXPECT_EQ(IsValidAccountName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace quillo
