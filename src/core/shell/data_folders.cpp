/*
 * Derives the record of data folders from an application-data root and a program-files root, takes
 * those roots from SpecialFolder, finds account folders ignoring letter case, and creates the
 * start-up folders. CreateStartupFolders also tightens the rights of the data root and sweeps
 * temporaries left by interrupted atomic writes.
 */
#include "shell/data_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "shell/codec.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

std::string DataFolders::UserFolder(std::string_view userName) const {
  std::string name(userName);
  std::vector<std::string> folders;
  // Subfolders only (all, no files, no recursion), in FolderNames order, so of two names that
  // differ only in case the first in that order wins.
  ListFolder(usersDir, "*", folders, true, false, false);
  for (const std::string& folder : folders) {
    std::string existing = FileNameOf(folder);
    // The folder's own spelling is returned, so one account maps to one folder whatever case the
    // name is typed in.
    if (EqualsNoCase1252(existing, name)) return usersDir + existing + "/";
  }
  return usersDir + name + "/";
}

DataFolders MakeDataFolders(std::string_view appDataFolder, std::string_view programFilesFolder) {
  DataFolders f;
  f.userDataRoot = WithSlash(appDataFolder) + "Tremsol/";
  f.usersDir = f.userDataRoot + "Users/";
  f.settingsDir = f.userDataRoot + "SetG/";
  f.sharedDir = f.userDataRoot + "ShQst/";
  f.logDir = f.userDataRoot + "Log/";
  f.tempDir = f.userDataRoot + "Temp/";
  f.programDataRoot = WithSlash(programFilesFolder) + "Tremsol/";
  f.programSettingsDir = f.programDataRoot + "SetG/";
  f.saveDir = f.programDataRoot + "save/";
  f.mediaDir = f.programDataRoot + "IBL/";
  f.booksDir = f.programDataRoot + "Bib/";
  // Language files share the installed settings folder.
  f.languageDir = f.programDataRoot + "SetG/";
  return f;
}

DataFolders DataFoldersFromSystem() {
  // Kind 1 is the program-files root and kind 2 the application-data root, as SpecialFolder shows.
  std::string programFiles = SpecialFolder(1);
  std::string appData = SpecialFolder(2);
  if (programFiles.empty() || appData.empty()) {
    throw Error("Error 8675: Windows path not existe..");
  }
  return MakeDataFolders(appData, programFiles);
}

void CreateStartupFolders(const DataFolders& folders) {
  EnsureFolder(folders.settingsDir);
  EnsureFolder(folders.usersDir);
  EnsureFolder(folders.sharedDir);
  EnsureFolder(folders.logDir);
  EnsureFolder(folders.logDir + "ScreenLog/");
  // A tree made before its folders were private is closed to other users at its root (what lies
  // inside keeps working as it is).
  const std::string root = SystemPath(folders.userDataRoot);
  struct stat st {};
  // Only a root that the effective user owns and that grants any group or other bit; the mask
  // keeps the owner's bits and the special bits, so 0755 becomes 0700.
  if (::stat(root.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
    ::chmod(root.c_str(), st.st_mode & 07700);
  // Recursive, so every folder of the data tree is swept.
  RemoveStaleTemporaries(folders.userDataRoot, true);
}

}  // namespace quillo
