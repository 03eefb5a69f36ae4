/*
 * Tests the startup pieces: the folder layout built from a user root and a program root, the
 * folders startup creates and the permissions it sets, the lock that refuses a second instance,
 * the trace log switch and its saved file, and the names given to screenshots. Each test that
 * touches the disk works in its own TempDir, so no test sees another's files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/data_folders.h"
#include "shell/file_utils.h"
#include "shell/instance_guard.h"
#include "shell/trace_log.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

using test::TempDir;

TEST(DataFolders, EveryPathEndsWithASlashUnderItsRoot) {
  // One root is given without a trailing slash and one with it; the expected paths below show that
  // neither gives a missing or doubled separator.
  DataFolders f = MakeDataFolders("/home/p/.local/share", "/opt/q/share/");
  const std::string* all[] = {
      &f.userDataRoot, &f.usersDir, &f.settingsDir,     &f.sharedDir,
      &f.logDir,       &f.tempDir,  &f.programDataRoot, &f.programSettingsDir,
      &f.saveDir,      &f.mediaDir, &f.booksDir,        &f.languageDir};
  for (const std::string* p : all) EXPECT_EQ(p->back(), '/') << *p;
  EXPECT_EQ(f.userDataRoot, "/home/p/.local/share/Tremsol/");
  EXPECT_EQ(f.usersDir, "/home/p/.local/share/Tremsol/Users/");
  EXPECT_EQ(f.booksDir, "/opt/q/share/Tremsol/Bib/");
  EXPECT_EQ(f.languageDir, "/opt/q/share/Tremsol/SetG/");
}

TEST(DataFolders, StartupCreatesExactlyItsFolders) {
  TempDir dir;
  DataFolders f = MakeDataFolders(dir.Path() + "a", dir.Path() + "p");
  CreateStartupFolders(f);
  std::vector<std::string> list;
  ListFolder(dir.Path(), "*", list, true, false, true);
  // The expected list holds nothing under the program root "p", so startup creates only folders
  // under the user root.
  std::string root = dir.Path() + "a/Tremsol";
  EXPECT_EQ(list, (std::vector<std::string>{dir.Path() + "a", root, root + "/Log",
                                            root + "/Log/ScreenLog", root + "/SetG",
                                            root + "/ShQst", root + "/Users"}));
}

TEST(DataFolders, StartupClosesAnOpenTreeToOtherUsersAndKeepsItWorking) {
  TempDir dir;
  const std::string root = dir.Path() + "a/Tremsol";
  const std::string file = dir.Write("a/Tremsol/Users/marie/LastuFile.ini", "[x]\r\n");
  ::chmod(root.c_str(), 0755);
  ::chmod(file.c_str(), 0644);
  const std::string left = dir.Write("a/Tremsol/Users/marie/.Sums.QsR.tmp77", "half");
  // Sets both access and modification time to one second after the epoch, so the leftover
  // temporary file is as old as a file can be when startup runs.
  const timespec times[2] = {{1, 0}, {1, 0}};
  ::utimensat(AT_FDCWD, left.c_str(), times, 0);

  CreateStartupFolders(MakeDataFolders(dir.Path() + "a", dir.Path() + "p"));
  struct stat st {};
  ASSERT_EQ(::stat(root.c_str(), &st), 0);
  // Masking with 0777 keeps only the permission bits: the root goes from 0755 to owner-only
  // access.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(dir.Read("a/Tremsol/Users/marie/LastuFile.ini"), "[x]\r\n");
  EXPECT_FALSE(PathExists(left));
}

// An existing folder is found whatever the case of the name asked for; a name with no folder gives
// a path built from that name as written.
TEST(DataFolders, UserFolderFindsAnExistingAccountWhateverTheCase) {
  TempDir dir;
  DataFolders f = MakeDataFolders(dir.Path(), dir.Path());
  EnsureFolder(f.usersDir + "Marie/");
  EXPECT_EQ(f.UserFolder("MARIE"), f.usersDir + "Marie/");
  EXPECT_EQ(f.UserFolder("Paul"), f.usersDir + "Paul/");
}

TEST(InstanceGuard, ASecondInstanceIsRefused) {
  TempDir dir;
  auto first = InstanceGuard::TryAcquire(dir.Path());
  ASSERT_TRUE(first);
  EXPECT_FALSE(InstanceGuard::TryAcquire(dir.Path()));
  // Destroying the guard releases the lock, so the next attempt succeeds.
  first.reset();
  EXPECT_TRUE(InstanceGuard::TryAcquire(dir.Path()));
}

TEST(InstanceGuard, AMissingLockFolderDoesNotStopTheProgram) {
  TempDir dir;
  EXPECT_TRUE(InstanceGuard::TryAcquire(dir.Path() + "no/such/folder"));
}

// The match is case-sensitive and only argv[1] counts; with argc 1 the array's second entry is
// never read.
TEST(TraceLog, SwitchIsTheExactFirstArgument) {
  const char* on[] = {"prog", "TLog"};
  const char* lower[] = {"prog", "tlog"};
  const char* second[] = {"prog", "x", "TLog"};
  EXPECT_TRUE(TraceLog::IsSwitchArgument(2, on));
  EXPECT_FALSE(TraceLog::IsSwitchArgument(2, lower));
  EXPECT_FALSE(TraceLog::IsSwitchArgument(3, second));
  EXPECT_FALSE(TraceLog::IsSwitchArgument(1, on));
}

// Before SwitchOn, traced lines are dropped and SaveTrace writes nothing and returns an empty
// path.
TEST(TraceLog, LinesAreKeptAndSavedOnlyWhileOn) {
  TempDir dir;
  DateTime now{2024, 3, 7, 14, 5, 9, 0};
  TraceLog log;
  log.Trace("ignored");
  EXPECT_EQ(log.SaveTrace(dir.Path(), now), "");
  EXPECT_TRUE(log.Lines().empty());

  log.SwitchOn();
  EXPECT_EQ(log.SaveTrace(dir.Path(), now), dir.Path() + "24-03-07_14-05-09.log");
  EXPECT_EQ(dir.Read("24-03-07_14-05-09.log"), "");  // on, nothing traced: an empty file
  log.Trace("Error: 0127617");
  log.Trace("Info: Del all!");
  log.SaveTrace(dir.Path(), now);
  EXPECT_EQ(dir.Read("24-03-07_14-05-09.log"), "Error: 0127617\r\nInfo: Del all!\r\n");
}

// A 34-character note keeps only its first 30 characters, and each '/' becomes '_' while dots
// stay, so the name cannot leave ScreenLog.
TEST(TraceLog, ScreenCaptureNames) {
  DateTime now{2024, 3, 7, 14, 5, 9, 0};
  EXPECT_EQ(ScreenCaptureFileName("/l/", now, ""), "/l/ScreenLog/24-03-07_14-05-09-.Jpg");
  EXPECT_EQ(ScreenCaptureFileName("/l/", now, "0123456789012345678901234567890123"),
            "/l/ScreenLog/24-03-07_14-05-09-012345678901234567890123456789.Jpg");
  EXPECT_EQ(ScreenCaptureFileName("/l/", now, "../../etc/x"),
            "/l/ScreenLog/24-03-07_14-05-09-.._.._etc_x.Jpg");
}

}  // namespace
}  // namespace quillo
