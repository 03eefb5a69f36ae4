/*
 * Loads, saves, lists and deletes the settings profiles of the set-up window. These are the user
 * profile Master.ini in an account folder, practice profiles as .SQF files under the account's
 * Qst/<book> folders, and global profiles as .INI files in the settings directory. Loads and saves
 * go through ReadSettings and WriteSettings on the shared settings, so the latest load decides the
 * active settings. ProfileName and ProfileLabel turn the current profile folder and file into the
 * label shown.
 */
#include "setup/profiles.h"

#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

// A profile name stays a plain file name inside its folder.
bool IsSafeFileName(std::string_view name) {
  // Only separators and control bytes are refused; '=' and a leading '[' stay allowed, since the
  // name is a file name and not an INI key.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < ' ' || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string LastComponent(std::string_view folder) {
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return FileNameOf(f);
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         EqualsNoCase1252(text.substr(text.size() - tail.size()), tail);
}

std::string UpToFirstDot(std::string_view name) {
  // e.g. "Exam.v2.INI" gives "Exam"; a name without a dot comes back whole, because find returns
  // npos.
  return std::string(name.substr(0, name.find('.')));
}

}  // namespace

// --- User profile ------------------------------------------------------------------------

bool LoadAccountSettings(Context& ctx, std::string_view account) {
  // The account's Master.ini is read over the current settings. Cb_DisabProfUs is set when the
  // loaded settings do not enable the user profile. The return value is only ReadSettings' result.
  bool own = ReadSettings(ctx, ctx.folders.UserFolder(account), kMasterIni);
  SettingsStore& store = ctx.settings;
  if (!store.GetBool("Cb_ApplyProfUs")) store.SetBool("Cb_DisabProfUs", true);
  return own;
}

bool SaveUserProfile(Context& ctx, std::string_view account) {
  if (account.empty()) return false;
  std::string folder = ctx.folders.UserFolder(account);
  // Nothing is written for an account without a folder, so saving never creates an account folder.
  if (!FolderExists(folder)) return false;
  WriteSettings(ctx, folder, kMasterIni);
  ctx.msgBox.Inform("User profile",
                    MessageText(ctx, "svL059", "Profile:") + " " + std::string(account),
                    MessageText(ctx, "svL058"));
  return true;
}

bool DeleteUserProfile(Context& ctx, std::string_view account) {
  if (account.empty()) return false;
  if (!ctx.msgBox.Ask("User profile", MessageText(ctx, "svL004"), std::string(account))) {
    return false;
  }
  std::string folder = ctx.folders.UserFolder(account);
  if (!FolderExists(folder)) return false;
  // Only Master.ini is removed; the folder and its practice profiles stay. The trace line is
  // written whether or not the removal succeeded.
  bool deleted = RemoveFile(folder + kMasterIni);
  ctx.trace.Trace("Info: User profile delete!");
  return deleted;
}

std::vector<AccountBook> ListAccountBooks(
    const Context& ctx, std::string_view account,
    const std::function<std::string(const std::string&)>& readTitle) {
  std::vector<AccountBook> books;
  std::vector<std::string> folders;
  // Each subfolder of the account's Qst folder is a book. Its title comes from readTitle on the
  // book's .IDX file in the books directory. The folder name is used when there is no reader or
  // the title is empty.
  ListFolder(ctx.folders.UserFolder(account) + "Qst/", "*", folders, true, false, false);
  for (const std::string& path : folders) {
    std::string folder = FileNameOf(path);
    std::string title = readTitle ? readTitle(ctx.folders.booksDir + folder + ".IDX") : "";
    books.push_back({title.empty() ? folder : title, folder});
  }
  return books;
}

// --- Practice profiles -------------------------------------------------------------------

std::vector<PracticeProfile> ListPracticeProfiles(const Context& ctx, std::string_view account,
                                                  std::string_view bookFolder) {
  std::vector<PracticeProfile> entries;
  // bookFolder must be a single plain component, so the listed path stays below the account's Qst
  // folder.
  if (account.empty() || !IsSafeFileName(bookFolder)) return entries;
  std::vector<std::string> files;
  ListFolder(ctx.folders.UserFolder(account) + "Qst/" + std::string(bookFolder) + "/", "*.SQF",
             files, true, true, true);
  // Each entry keeps the base name and its folder, from which load, save and delete rebuild folder
  // plus name plus ".SQF".
  for (const std::string& file : files) entries.push_back({BaseName(file), GetFolderPart(file)});
  return entries;
}

void LoadPracticeProfile(Context& ctx, const PracticeProfile& entry) {
  ReadSettings(ctx, entry.folder, entry.name + ".SQF");
}

void SavePracticeProfile(Context& ctx, const PracticeProfile& entry) {
  WriteSettings(ctx, entry.folder, entry.name + ".SQF");
  ctx.msgBox.Inform("Practices Profile", MessageText(ctx, "svL057"));
}

bool DeletePracticeProfile(Context& ctx, const PracticeProfile& entry) {
  if (!ctx.msgBox.Ask("Practices profile", MessageText(ctx, "svL004"), entry.name)) {
    return false;
  }
  // The removal result is ignored, so true means only that the deletion was confirmed.
  RemoveFile(WithSlash(entry.folder) + entry.name + ".SQF");
  return true;
}

// --- Global profiles ---------------------------------------------------------------------

std::vector<std::string> ListGlobalProfiles(const Context& ctx) {
  std::vector<std::string> files, names;
  ListFolder(ctx.folders.settingsDir, "*.INI", files, true, true, false);
  for (const std::string& file : files) {
    std::string name = BaseName(file);
    // Master is skipped, and only files with a [CompQst] section count, so other INI files of the
    // settings directory are not listed.
    if (name == "Master") continue;
    if (IniFile(file).SectionExists("CompQst")) names.push_back(name);
  }
  return names;
}

bool LoadGlobalProfile(Context& ctx, std::string_view name) {
  std::string trimmed = Trim(name);
  if (!IsSafeFileName(trimmed)) return false;
  ReadSettings(ctx, ctx.folders.settingsDir, trimmed + ".INI");
  return true;
}

bool SaveGlobalProfile(Context& ctx, std::string_view name) {
  // The count includes a profile about to be overwritten, so once kMaxGlobalProfiles exist even
  // saving over an existing name is refused.
  if (static_cast<int>(ListGlobalProfiles(ctx).size()) >= kMaxGlobalProfiles) {
    ctx.msgBox.Warn("Profile", MessageText(ctx, "svL104"), MessageText(ctx, "svL060"));
    return false;
  }
  std::string trimmed = Trim(name);
  if (trimmed.empty()) return false;
  if (!IsSafeFileName(trimmed)) {
    ctx.msgBox.Warn("Global profile", MessageText(ctx, "svL054"), MessageText(ctx, "svL060"));
    return false;
  }
  if (!FolderExists(ctx.folders.settingsDir)) {
    // A missing settings directory is created, but the save is abandoned and false returned.
    EnsureFolder(ctx.folders.settingsDir);
    return false;
  }
  WriteSettings(ctx, ctx.folders.settingsDir, trimmed + ".INI");
  ctx.msgBox.Inform("Global profile", MessageText(ctx, "svL057"), trimmed);
  return true;
}

bool DeleteGlobalProfile(Context& ctx, std::string_view name) {
  if (name.empty()) return false;
  if (!ctx.msgBox.Ask("Global profile", MessageText(ctx, "svL004"), std::string(name))) {
    return false;
  }
  // The question shows the untrimmed name; trimming and the file-name check follow the
  // confirmation.
  std::string trimmed = Trim(name);
  if (!IsSafeFileName(trimmed)) return false;
  if (!RemoveFile(ctx.folders.settingsDir + trimmed + ".INI")) return false;
  ctx.trace.Trace("Info: " + trimmed + " delete!");
  return true;
}

// --- Profile label -----------------------------------------------------------------------

std::string ProfileName(std::string_view folder, std::string_view fileName,
                        std::string_view selectedAccount) {
  // For an INI file, the user's Master.ini shows the selected account when its folder matches in
  // any case, e.g. "users/Bob/" with "bob" gives "bob". Master.ini in any other folder shows
  // "default", and every other file shows the text before its first dot.
  if (EndsWithNoCase(fileName, "INI")) {
    if (!selectedAccount.empty() && EqualsNoCase1252(LastComponent(folder), selectedAccount)) {
      return std::string(selectedAccount);
    }
    std::string name = UpToFirstDot(fileName);
    return EqualsNoCase1252(name, "MASTER") ? "default" : name;
  }
  return UpToFirstDot(fileName);
}

std::string ProfileLabel(const Context& ctx, std::string_view selectedAccount) {
  const std::string name =
      ProfileName(ctx.settings.ProfileFolder(), ctx.settings.ProfileFile(), selectedAccount);
  // The profile name follows the svL059 message text and a space.
  return MessageText(ctx, "svL059") + " " + name;
}

}  // namespace quillo
