/*
 * Keeps user accounts as one folder per account under the users directory. Each folder holds an
 * INI file whose [Pers] section maps the lower-cased account name to its password hash. A
 * settings-directory INI holds the master password under [Global] Pass and the last user under
 * [Last User]. CheckLogin reads both files, creates the anonymous account on demand through
 * CreateAccount, and rehashes a matching value still stored in clear. CreateAccount,
 * ChangePassword and DeleteAccount write or remove the per-account entry and report through the
 * message box.
 */
#include "setup/accounts.h"

#include <unistd.h>

#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/password_hash.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

// Default of a missing [Pers] entry: a stored value equal to it counts as a missing account.
constexpr const char* kMissingMarker = "\x01";
// Stands for an empty password typed for an account that has a password while there is no
// master password, so that it matches neither the stored value nor the empty master password.
constexpr const char* kEmptyPlaceholder = "\x02";
// Password of the anonymous account; never compared.
constexpr const char* kAnonymousPassword = "47";
constexpr const char* kAnonymousKey = "anonymous";
constexpr const char* kTitle = "Username";

// Trailing slashes are stripped, keeping a lone "/", before rmdir gets the system form of the
// path. rmdir removes only an empty folder, which is why DeleteAccount empties it with DeleteTree
// first.
bool RealRemoveFolder(const std::string& folder) {
  std::string sys = SystemPath(folder);
  while (sys.size() > 1 && sys.back() == '/') sys.pop_back();
  return ::rmdir(sys.c_str()) == 0;
}

// The removal DeleteAccount calls; SetRemoveFolderForTest swaps it, and a null argument puts
// RealRemoveFolder back.
internal::RemoveFolderFn gRemoveFolder = &RealRemoveFolder;

// Builds the path from the name exactly as passed, so callers hand in the lower-cased account
// name.
std::string AccountFile(const Context& ctx, std::string_view user) {
  return ctx.folders.UserFolder(user) + kAccountIni;
}

// The last component of a folder path ending with "/".
std::string FolderNameOf(std::string_view folder) {
  // Trailing slashes are dropped first so FileNameOf sees the folder itself, e.g. "users/Bob/"
  // gives "Bob" rather than an empty name.
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return FileNameOf(f);
}

std::string GlobalFile(const Context& ctx) { return ctx.folders.settingsDir + kGlobalAccountIni; }

// Replaces a value stored in clear by its hash; a failure leaves the old value.
void UpgradeStored(const std::string& path, const char* section, std::string_view key,
                   std::string_view stored, std::string_view typed) {
  // Nothing is rewritten when the stored value is empty or already a hash. typed is the password
  // that just matched, so its hash replaces the clear text. A write error is swallowed: the login
  // has already passed, and the clear value keeps working.
  if (stored.empty() || IsPasswordHash(stored)) return;
  try {
    IniWriteString(path, section, key, HashPassword(typed));
  } catch (const Error&) {
  }
}

}  // namespace

namespace internal {
void SetRemoveFolderForTest(RemoveFolderFn fn) { gRemoveFolder = fn ? fn : &RealRemoveFolder; }
}  // namespace internal

bool IsValidAccountName(std::string_view name) {
  // The length limit and the exclusions of ".", "..", '/' and '\\' keep the name a single folder
  // component. A leading '[' or ';' would read as an INI section or comment line, and '=' would
  // split the [Pers] key from its value.
  if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
  if (name.front() == '[' || name.front() == ';') return false;
  for (char c : name) {
    // The unsigned cast keeps Windows-1252 bytes from 0x80 upward out of the below-space test; as
    // plain char they could be negative and be refused.
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F || c == '/' || c == '\\' || c == '=') {
      return false;
    }
  }
  return true;
}

std::string AccountFolderName(std::string_view user) {
  // Uses the Windows-1252 case mapping, e.g. "bOB" becomes "Bob"; an empty name stays empty.
  std::string name = LowerCase1252(user);
  if (!name.empty()) name[0] = UpperChar1252(name[0]);
  return name;
}

std::vector<std::string> ListAccounts(const Context& ctx) {
  std::vector<std::string> folders, names;
  // Each listed folder yields its last path component, so the names are the folders as spelled on
  // disk, not the lower-cased [Pers] keys.
  ListFolder(ctx.folders.usersDir, "*", folders, true, false, false);
  for (const std::string& f : folders) names.push_back(FileNameOf(f));
  return names;
}

std::string DisplayName(std::string_view user, std::string_view password) {
  // Only two empty texts give the anonymous name; an empty user with a password returns "", which
  // Login uses to leave nobody logged in.
  if (user.empty() && password.empty()) return kAnonymousName;
  return std::string(user);
}

std::string ReadMasterPassword(const Context& ctx) {
  // The settings field is only the default for an absent key; an existing but empty Pass returns
  // "" and so means no master password.
  return IniReadString(GlobalFile(ctx), "Global", "Pass", ctx.settings.MasterPasswordField());
}

bool CheckLogin(Context& ctx, std::string_view userText, std::string_view passwordText,
                std::string_view mode) {
  std::string user = LowerCase1252(userText);
  std::string password = LowerCase1252(passwordText);
  // Tells a master password read from the INI apart from the settings fallback, since only a
  // stored one may be rewritten as a hash.
  const bool masterStored = IniFile(GlobalFile(ctx)).ValueExists("Global", "Pass");

  // Set-up access: with no master password anyone passes; otherwise only the tutor name together
  // with the matching master password.
  if (mode == "G") {
    std::string master = ReadMasterPassword(ctx);
    if (master.empty()) return true;
    if (user != kTutorName || !PasswordMatches(master, password)) return false;
    if (masterStored) UpgradeStored(GlobalFile(ctx), "Global", "Pass", master, password);
    return true;
  }
  if (mode != "U") return false;

  // An empty user, or the anonymous name with a password, becomes the anonymous account with no
  // password, e.g. user "" and password "x" ends as "anonymous" and "".
  if (user.empty() || (user == kAnonymousKey && !password.empty())) {
    user = kAnonymousKey;
    password.clear();
  }
  // Validation runs before any path is built, so a name with a separator or ".." never reaches the
  // file system.
  if (!IsValidAccountName(user)) return false;
  const std::string accountFile = AccountFile(ctx, user);
  std::string stored = IniReadString(accountFile, "Pers", user, kMissingMarker);
  // The anonymous account is made at its first login; its folder alone (a sheet generated for
  // it on the command line) does not make it an account.
  if (user == kAnonymousKey && stored == kMissingMarker) {
    CreateAccount(ctx, user, kAnonymousPassword, kAnonymousPassword);
    // stored is read again after the creation; if it is still the marker, the check below refuses
    // the login.
    stored = IniReadString(accountFile, "Pers", user, kMissingMarker);
  }
  std::string master = ReadMasterPassword(ctx);
  // Must run after master is read and before both PasswordMatches calls; otherwise an empty
  // password could match the empty master password and open any account that has a password.
  if (password.empty() && master.empty() && !stored.empty()) password = kEmptyPlaceholder;

  // The marker check comes after the anonymous creation so a fresh anonymous account passes; any
  // other account without an entry is refused before comparing passwords.
  if (stored == kMissingMarker) return false;
  if (user == kAnonymousKey) return true;
  // The account's own password is tried first and upgraded in its own file; the master password is
  // the fallback and opens any existing account.
  if (PasswordMatches(stored, password)) {
    UpgradeStored(accountFile, "Pers", user, stored, password);
    return true;
  }
  if (PasswordMatches(master, password)) {
    if (masterStored) UpgradeStored(GlobalFile(ctx), "Global", "Pass", master, password);
    return true;
  }
  return false;
}

bool CreateAccount(Context& ctx, std::string_view userText, std::string_view passwordText,
                   std::string_view confirmationText) {
  std::string user = LowerCase1252(Trim(userText));
  std::string password = LowerCase1252(Trim(passwordText));
  std::string confirmation = LowerCase1252(Trim(confirmationText));
  // An empty trimmed user returns silently. The tutor name is cleared so that it reaches the
  // warning instead, together with a confirmation mismatch or an invalid name.
  if (user.empty()) return false;
  if (user == kTutorName) user.clear();
  if (user.empty() || password != confirmation || !IsValidAccountName(user)) {
    ctx.msgBox.Warn(kTitle, MessageText(ctx, "svL053"));
    return false;
  }
  // The folder uses the capitalised name, e.g. "bob" lives in "Bob/", while the [Pers] key stays
  // lower case.
  std::string folder = ctx.folders.UserFolder(AccountFolderName(user));
  EnsureFolder(folder);
  IniFile ini(folder + kAccountIni);
  // An account with an empty password has its entry too: it exists as well.
  if (ini.ReadString("Pers", user, kMissingMarker) != kMissingMarker) {
    std::string text = MessageText(ctx, "svL051");
    ctx.msgBox.Warn(kTitle, text);
    ctx.trace.Trace("Info " + text);
    return false;
  }
  // Even an empty password is hashed and written, so an account without password still has its
  // entry and counts as existing.
  ini.WriteString("Pers", user, HashPassword(password));
  ini.Save();
  ctx.msgBox.Inform(kTitle, MessageText(ctx, "svL052"), FolderNameOf(folder));
  return true;
}

bool ChangePassword(Context& ctx, std::string_view userText, std::string_view passwordText,
                    std::string_view confirmationText) {
  std::string user = LowerCase1252(Trim(userText));
  std::string password = LowerCase1252(Trim(passwordText));
  std::string confirmation = LowerCase1252(Trim(confirmationText));
  if (user == kTutorName) {
    ctx.msgBox.Warn(kTitle, MessageText(ctx, "svL054"));
    return false;
  }
  if (IsValidAccountName(user) && FolderExists(ctx.folders.UserFolder(user)) &&
      password == confirmation) {
    IniWriteString(AccountFile(ctx, user), "Pers", user, HashPassword(password));
    ctx.msgBox.Inform(kTitle, MessageText(ctx, "svL055"));
    return true;
  }
  ctx.msgBox.Warn(kTitle, MessageText(ctx, "svL053"));
  return false;
}

bool DeleteAccount(Context& ctx, std::string_view name) {
  if (name.empty()) return false;
  // The confirmation is asked before the name is validated, so any non-empty name reaches the
  // question.
  if (!ctx.msgBox.Ask(kTitle, MessageText(ctx, "svL004"), std::string(name))) {
    return false;
  }
  if (!IsValidAccountName(name)) return false;
  std::string folder = ctx.folders.UserFolder(name);
  if (!FolderExists(folder)) return false;

  IniFile ini(folder + kAccountIni);
  // The [Pers] entry is removed and saved first, with save errors ignored, so the account stops
  // existing even if its folder resists removal.
  if (ini.Existed()) {
    ini.DeleteKey("Pers", name);
    try {
      ini.Save();
    } catch (const Error&) {
    }
  }
  DeleteTree(folder, "*", true);
  gRemoveFolder(folder);
  // Success is judged by the folder's absence, not by the removal's return value.
  if (!FolderExists(folder)) {
    ctx.trace.Trace("Info: Del all!");
    return true;
  }
  ctx.msgBox.Warn(kTitle, MessageText(ctx, "svL056"), MessageText(ctx, "svL103"));
  ctx.trace.Trace("Info: File-dir active for delete");
  return false;
}

void SaveMasterPassword(Context& ctx, std::string_view text) {
  std::string typed = Trim(text);
  // The trace keyword is checked on the trimmed text before anything is written.
  if (typed == "* Qz") {
    ctx.trace.SwitchOn();
    return;
  }
  IniFile ini(GlobalFile(ctx));
  std::string value;
  if (!typed.empty()) {
    bool unchanged =
        ini.ValueExists("Global", "Pass") && typed == ini.ReadString("Global", "Pass", "");
    // A field still showing the stored hash keeps it as is, so a hash is not hashed again. Any
    // other text is lower-cased and hashed, and an empty text writes an empty Pass, meaning no
    // master password.
    if (unchanged && IsPasswordHash(typed)) {
      value = typed;
    } else {
      value = HashPassword(LowerCase1252(typed));
    }
  }
  EnsureFolder(ctx.folders.settingsDir);
  ini.WriteString("Global", "Pass", value);
  ini.Save();
  // Mirrors the value into the settings field, the fallback ReadMasterPassword uses when the key
  // is missing.
  ctx.settings.SetMasterPasswordField(value);
  ctx.msgBox.Inform("Password", MessageText(ctx, "svL073"));
}

std::string ReadLastUser(const Context& ctx) {
  return IniReadString(GlobalFile(ctx), "Last User", "sLastUser", "");
}

void WriteLastUser(const Context& ctx, std::string_view name) {
  // The settings directory is ensured first because the INI file lives there and it may not exist
  // yet.
  EnsureFolder(ctx.folders.settingsDir);
  IniWriteString(GlobalFile(ctx), "Last User", "sLastUser", name);
}

}  // namespace quillo
