/*
 * Exercises the file helpers the shell relies on over a POSIX file system. Names are matched
 * against what exists regardless of letter case, and 1252 names and text cross the file system as
 * UTF-8. Lines are CRLF-separated and read in fixed blocks. Writes go through hidden temporary
 * files and default to owner-only rights. Each test works in its own TempDir, and some also change
 * the umask or environment variables.
 */
#include "shell/file_utils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/error.h"
#include "shell/seams.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

using test::TempDir;

TEST(FileUtils, ExistingNamesAreFoundWhateverTheirLetterCase) {
  TempDir dir;
  dir.Write("Users/Anna/Result.QsR", "x");
  // Each existing component of the path takes the spelling found on disk, whatever case was asked
  // for.
  EXPECT_EQ(ResolveCase(dir.Path() + "users/ANNA/result.qsr"),
            dir.Path() + "Users/Anna/Result.QsR");
  EXPECT_TRUE(FileExists(dir.Path() + "USERS/anna/RESULT.QSR"));
  EXPECT_TRUE(FolderExists(dir.Path() + "users/anna/"));
  // A new name keeps its own spelling inside the resolved folder.
  EXPECT_EQ(ResolveCase(dir.Path() + "users/anna/New.txt"), dir.Path() + "Users/Anna/New.txt");
  // FileExists is false for a folder, even when it is named without a trailing slash.
  EXPECT_FALSE(FileExists(dir.Path() + "users/anna"));
}

TEST(FileUtils, NonAsciiNamesCrossTheFileSystemAsUtf8) {
  TempDir dir;
  std::string name = dir.Path() + "\xC9l\xE8ve.txt";
  ASSERT_TRUE(AppendLine(name, "caf\xE9", true));
  // The name was created from 1252 bytes and is found again under other letter case, so case
  // folding reaches letters above 127.
  EXPECT_TRUE(FileExists(dir.Path() + "\xE9L\xC8VE.TXT"));
  EXPECT_EQ(ReadLine(name, 1), "caf\xE9");
  std::vector<std::string> list;
  // The flags ask for all matches, files rather than folders, and no descent into sub-folders.
  // Results are full paths spelled in the caller's 1252 bytes.
  ListFolder(dir.Path(), "*.txt", list, true, true, false);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], name);
}

TEST(FileUtils, MasksIgnoreLetterCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"x.qsr", "*.QsR", true}, {"a.QST", "*.qst", true}, {"a.QST", "*.STP", false},
      {"abc", "a?c", true},     {"abc", "a?", false},     {"Statistic.f01", "*", true},
      {"a.b.c", "*.c", true},   {"", "*", true},          {"ab", "*b*", true},
  };
  // '?' stands for exactly one character, so "a?" misses "abc". '*' also matches an empty name and
  // names containing several dots.
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << c.mask;
}

TEST(FileUtils, EnsureFolderCreatesParentsOrFailsWithItsError) {
  TempDir dir;
  EXPECT_TRUE(EnsureFolder(dir.Path() + "a/b/c/"));
  EXPECT_TRUE(FolderExists(dir.Path() + "a/b/c"));
  // An existing folder reached through other letter case counts as success.
  EXPECT_TRUE(EnsureFolder(dir.Path() + "A/B/"));  // existing, other letter case
  dir.Write("file", "x");
  std::string blocked = dir.Path() + "file/sub/";
  try {
    EnsureFolder(blocked);
    FAIL();
  } catch (const Error& e) {
    // The failure is thrown, not returned, and the message carries the path that could not be
    // made.
    EXPECT_EQ(std::string(e.what()), "Error 987238:" + blocked + " !");
  }
}

TEST(FileUtils, ListFolder) {
  TempDir dir;
  dir.Write("top/a.txt", "");
  dir.Write("top/b.dat", "");
  dir.Write("top/s1/c.txt", "");
  dir.Write("top/s1/deep/d.txt", "");
  dir.Write("top/s2/e.txt", "");
  EnsureFolder(dir.Path() + "top/s3/");
  std::string top = dir.Path() + "top";

  std::vector<std::string> list;
  ListFolder(top + "/", "*", list, false, false, false);
  // A trailing slash on the folder is not doubled in the results.
  EXPECT_EQ(list, std::vector<std::string>{top + "/s1"});  // "all" false stops at one entry

  list.clear();
  ListFolder(top, "*", list, true, false, true);  // every folder, parents first
  EXPECT_EQ(list,
            (std::vector<std::string>{top + "/s1", top + "/s1/deep", top + "/s2", top + "/s3"}));

  list.clear();
  // With files requested, only files matching the mask are listed, at every depth, and the folders
  // themselves are left out.
  ListFolder(top, "*.TXT", list, true, true, true);
  EXPECT_EQ(list, (std::vector<std::string>{top + "/a.txt", top + "/s1/c.txt",
                                            top + "/s1/deep/d.txt", top + "/s2/e.txt"}));

  list.clear();
  ListFolder(dir.Path() + "missing", "*", list, true, true, true);
  // A missing folder yields an empty list, not an error.
  EXPECT_TRUE(list.empty());
}

TEST(FileUtils, DeleteTreeRemovesMatchesAndEmptiedFolders) {
  TempDir dir;
  dir.Write("t/a.QsR", "");
  dir.Write("t/keep.txt", "");
  dir.Write("t/sub/b.qsr", "");
  dir.Write("t/sub/c.txt", "");
  SetReadOnly(dir.Path() + "t/a.QsR", true);
  // Without descent, only matches in the top folder go, read-only ones included. The match in sub/
  // survives.
  DeleteTree(dir.Path() + "t/", "*.qsr", false);
  EXPECT_FALSE(FileExists(dir.Path() + "t/a.QsR"));
  EXPECT_TRUE(FileExists(dir.Path() + "t/keep.txt"));
  EXPECT_TRUE(FileExists(dir.Path() + "t/sub/b.qsr"));

  DeleteTree(dir.Path() + "t/", "*", true);
  EXPECT_FALSE(FolderExists(dir.Path() + "t/sub"));
  EXPECT_FALSE(FileExists(dir.Path() + "t/keep.txt"));
}

TEST(FileUtils, DeleteTreeNeverFollowsALinkOutOfTheTree) {
  TempDir dir;
  dir.Write("outside/precious.txt", "keep me");
  EnsureFolder(dir.Path() + "tree/");
  ASSERT_EQ(::symlink((dir.Path() + "outside").c_str(), (dir.Path() + "tree/link").c_str()), 0);
  DeleteTree(dir.Path() + "tree/", "*", true);
  // Only the contents behind the link are checked; they must stay untouched.
  EXPECT_EQ(dir.Read("outside/precious.txt"), "keep me");
}

TEST(FileUtils, SmallFileOperations) {
  TempDir dir;
  std::string p = dir.Path() + "f.txt";
  // A missing file reports size -1 and has no date. CreateEmptyFile refuses to touch an existing
  // file and returns false.
  EXPECT_EQ(FileSizeOf(p), -1);
  EXPECT_FALSE(FileDate(p).has_value());
  EXPECT_TRUE(CreateEmptyFile(p));
  EXPECT_FALSE(CreateEmptyFile(p));
  EXPECT_EQ(FileSizeOf(p), 0);
  EXPECT_TRUE(FileDate(p).has_value());
  // Only the last extension is dropped, along with the folders.
  EXPECT_EQ(BaseName("/x/y/name.ext.QsR"), "name.ext");
  EXPECT_EQ(BaseName("/x/noext"), "noext");
  dir.Write("src.txt", "content");
  EXPECT_TRUE(CopyFileOver(dir.Path() + "src.txt", p));
  EXPECT_EQ(dir.Read("f.txt"), "content");
  EXPECT_FALSE(CopyFileOver(dir.Path() + "none.txt", p));
  EXPECT_EQ(dir.Read("f.txt"), "content");  // a failed copy leaves the target alone
}

TEST(FileUtils, NextFreeName) {
  TempDir dir;
  std::string a = dir.Path() + "a.txt";
  EXPECT_EQ(NextFreeName(a, "_", 2), a);
  dir.Write("a.txt", "");
  dir.Write("a_01.txt", "");
  // A free name is returned unchanged. Otherwise numbers start at 1, zero-padded to the given
  // width and joined with the separator, so a_01 being taken gives a_02.
  EXPECT_EQ(NextFreeName(a, "_", 2), dir.Path() + "a_02.txt");
  EXPECT_EQ(NextFreeName(a, " #", 1), dir.Path() + "a #1.txt");
  dir.Write("noext", "");
  // Without an extension the number goes at the very end.
  EXPECT_EQ(NextFreeName(dir.Path() + "noext", "-", 3), dir.Path() + "noext-001");
}

TEST(FileUtils, NewestOrOldest) {
  TempDir dir;
  dir.Write("old", "");
  dir.Write("new", "");
  dir.Write("mid", "");
  auto touch = [&](const char* name, time_t t) {
    struct timespec ts[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, (dir.Path() + name).c_str(), ts, 0);
  };
  touch("old", 1000000);
  touch("mid", 2000000);
  touch("new", 3000000);
  std::vector<std::string> names = {"mid", "new", "old"};
  // The first argument picks by modification time: 1 for the newest, 0 for the oldest. The result
  // is joined to the folder.
  EXPECT_EQ(NewestOrOldest(1, dir.Path(), names), dir.Path() + "new");
  EXPECT_EQ(NewestOrOldest(0, dir.Path(), names), dir.Path() + "old");
}

TEST(FileUtils, ListFilesCheckedDeletesOverlongPaths) {
  TempDir dir;
  ScriptedMessageBox box;
  // A deep folder, so that a file name of ordinary length makes a 361-character path.
  std::string sub = "f/" + std::string(200, 'd') + "/";
  std::string folder = dir.Path() + sub;
  EnsureFolder(folder);
  // This sizes the name so that folder plus name is exactly 361 characters.
  std::string longName(361 - folder.size(), 'n');
  std::string longPath = dir.Write(sub + longName, "");
  ASSERT_EQ(longPath.size(), 361u);
  ASSERT_TRUE(FileExists(longPath));
  // At 360 characters the path is within the limit and is kept.
  std::string shortName(360 - folder.size(), 's');
  dir.Write(sub + shortName, "");
  std::vector<std::string> list;
  ListFilesChecked(folder, "*", list, box);
  // Unlike ListFolder, this returns bare names. The overlong file is deleted and reported through
  // the message box exactly once.
  EXPECT_EQ(list, std::vector<std::string>{shortName});
  EXPECT_FALSE(FileExists(longPath));
  ASSERT_EQ(box.Shown().size(), 1u);
  EXPECT_EQ(box.Shown()[0].line1,
            "Error:u23744 [File to long] [360]..is now deleted for file\n" + longPath);
}

TEST(FileUtils, LineReaders) {
  TempDir dir;
  std::string p = dir.Write("l.txt", "one\r\ntwo\r\n");
  EXPECT_EQ(ReadLine(p, 1), "one");
  EXPECT_EQ(ReadLine(p, 2), "two");
  // Asking past the end gives an empty string.
  EXPECT_EQ(ReadLine(p, 3), "");
  // A range reaching past the end returns only the lines that exist.
  EXPECT_EQ(ReadLines(p, 1, 5), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(ReadLine(dir.Write("single", "only"), 1), "only");
  // Trailing empty lines are skipped when looking for the last line.
  EXPECT_EQ(ReadLastLine(dir.Write("last", "a\r\nlast line\r\n\r\n\r\n")), "last line");
  EXPECT_EQ(ReadLastLine(dir.Write("one", "x")), "x");
  // Unlike ReadLine below, ReadLastLine does not create a missing file.
  EXPECT_EQ(ReadLastLine(dir.Path() + "missing"), "");
  EXPECT_FALSE(FileExists(dir.Path() + "missing"));

  // Reading a missing file creates it empty.
  std::string created = dir.Path() + "created.txt";
  EXPECT_EQ(ReadLine(created, 1), "");
  EXPECT_TRUE(FileExists(created));
}

TEST(FileUtils, LinesLongerThanTheBlockComeInPieces) {
  TempDir dir;
  // This line splits into two full blocks and a 10-character tail, so "next" becomes the fourth
  // entry.
  std::string longLine(kLineBlock * 2 + 10, 'x');
  std::string p = dir.Write("long.txt", longLine + "\r\nnext");
  std::vector<std::string> lines = ReadLines(p, 1, 10);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), kLineBlock);
  EXPECT_EQ(lines[2].size(), 10u);
  EXPECT_EQ(lines[3], "next");
  // A line of exactly one block gives a single piece, with no empty piece after it.
  EXPECT_EQ(SplitLines(std::string(kLineBlock, 'y')).size(), 1u);
  // CR, LF and CRLF each end a line, with CRLF counted once. The blank line between them is kept.
  EXPECT_EQ(SplitLines("a\rb\nc\r\n\r\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST(FileUtils, AppendLineNeverEndsTheFileWithABreak) {
  TempDir dir;
  std::string p = dir.Path() + "a.txt";
  EXPECT_TRUE(AppendLine(p, "first", false));
  EXPECT_TRUE(AppendLine(p, "second", false));
  // The break is written before each appended line, not after it. Passing true truncates the file
  // first.
  EXPECT_EQ(dir.Read("a.txt"), "first\r\nsecond");
  EXPECT_TRUE(AppendLine(p, "fresh", true));
  EXPECT_EQ(dir.Read("a.txt"), "fresh");
  // A missing folder gives false rather than an exception.
  EXPECT_FALSE(AppendLine(dir.Path() + "no/such/folder/x.txt", "t", false));
}

TEST(FileUtils, AtomicWriteReplacesWholeOrNothing) {
  TempDir dir;
  std::string p = dir.Write("data.ini", "old");
  WriteFileAtomic(p, "new content");
  EXPECT_EQ(dir.Read("data.ini"), "new content");
  // The thrown message carries the path and the system's error text.
  EXPECT_EQ(test::ErrorOf([&] { WriteFileAtomic(dir.Path() + "none/x", "y"); }),
            "Cannot write file " + dir.Path() + "none/x (No such file or directory)");
  // No temporary file is left behind.
  std::vector<std::string> list;
  ListFolder(dir.Path(), "*", list, true, true, false);
  // Only the target is listed, so no temporary file survives either the success or the failure.
  EXPECT_EQ(list, std::vector<std::string>{p});
}

// lstat reports a link's own mode, and the mask keeps the permission and special bits. A failed
// call is recorded as a test failure and returns zero.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(FileUtils, WhatTheProgramWritesIsPrivateUnlessMadeForOthers) {
  TempDir dir;
  // A umask of 022 alone would give 0755 and 0644. Expecting 0700 and 0600 shows the helpers set
  // the rights themselves.
  const mode_t mask = ::umask(022);
  EnsureFolder(dir.Path() + "data/user");
  EXPECT_EQ(ModeOf(dir.Path() + "data"), 0700u);
  EXPECT_EQ(ModeOf(dir.Path() + "data/user"), 0700u);
  WriteFileAtomic(dir.Path() + "data/user/new.ini", "x");
  EXPECT_EQ(ModeOf(dir.Path() + "data/user/new.ini"), 0600u);
  ASSERT_TRUE(CreateEmptyFile(dir.Path() + "data/user/empty.txt"));
  EXPECT_EQ(ModeOf(dir.Path() + "data/user/empty.txt"), 0600u);
  // A file made before keeps only its owner's rights, a write-protected one its protection.
  const std::string old = dir.Write("data/user/old.ini", "old");
  ::chmod(old.c_str(), 0644);
  WriteFileAtomic(old, "new");
  // An existing 0644 file drops to owner rights. A 0444 file keeps its write protection as 0400,
  // yet its content is still replaced.
  EXPECT_EQ(ModeOf(old), 0600u);
  ::chmod(old.c_str(), 0444);
  WriteFileAtomic(old, "newer");
  EXPECT_EQ(ModeOf(old), 0400u);
  EXPECT_EQ(dir.Read("data/user/old.ini"), "newer");

  // Books and libraries for others: the usual rights, kept when written over.
  EnsureFolder(dir.Path() + "books/Bib", FileAccess::Shared);
  EXPECT_EQ(ModeOf(dir.Path() + "books/Bib"), 0755u);
  WriteFileAtomic(dir.Path() + "books/Bib/B.IDX", "b", FileAccess::Shared);
  EXPECT_EQ(ModeOf(dir.Path() + "books/Bib/B.IDX"), 0644u);
  ::chmod((dir.Path() + "books/Bib/B.IDX").c_str(), 0664);
  WriteFileAtomic(dir.Path() + "books/Bib/B.IDX", "c", FileAccess::Shared);
  // Shared access gives 0755 folders and 0644 new files, and keeps whatever rights an existing
  // file already had.
  EXPECT_EQ(ModeOf(dir.Path() + "books/Bib/B.IDX"), 0664u);
  ::umask(mask);
}

TEST(FileUtils, TemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
  TempDir dir;
  const std::string folder = dir.Path() + "user/";
  auto old = [&](const std::string& name) {
    const std::string path = dir.Write("user/" + name, "half");
    const timespec times[2] = {{1, 0}, {1, 0}};  // long ago
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path;
  };
  // Only names of the form dot, a name, ".tmp", then one to nine digits count as leftovers, and
  // only when old and not locked. The notOurs cases each break one of these parts.
  const std::string killed = old(".Sums.QsR.tmp123456789");
  const std::string killedToo = old(".Statistic.f01.tmp7");
  const std::string fresh = dir.Write("user/.Sums.QsR.tmp42", "being written");
  const std::string held = old(".Master.ini.tmp99");
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);  // a writer still at work
  const std::vector<std::string> notOurs = {
      old(".tmp5"),
      old("Sums.QsR.tmp5"),
      old(".Sums.QsR.tmp"),
      old(".Sums.QsR.tmp1234567890"),
      old(".Sums.QsR.tmp12a"),
      old("notes.txt"),
  };
  // Folders and links are not removed, even when their names match.
  EnsureFolder(folder + ".Folder.tmp3");
  ::symlink(killedToo.c_str(), (folder + ".Link.tmp4").c_str());
  const std::string nested = old("sub/.Deep.QST.tmp5");

  // The cleanup runs as part of a write, and only in the folder being written.
  WriteFileAtomic(folder + "Sums.QsR", "result");  // the next write in that folder
  EXPECT_FALSE(PathExists(killed));
  EXPECT_FALSE(PathExists(killedToo));
  EXPECT_TRUE(PathExists(fresh));
  EXPECT_TRUE(PathExists(held));
  for (const std::string& path : notOurs) EXPECT_TRUE(PathExists(path)) << path;
  EXPECT_TRUE(FolderExists(folder + ".Folder.tmp3"));
  struct stat st {};
  EXPECT_EQ(::lstat((folder + ".Link.tmp4").c_str(), &st), 0);
  EXPECT_TRUE(PathExists(nested));  // sub-folders wait for their own write, or start-up
  ::close(holder);

  // With true, sub-folders are scanned as well, and the held file goes once its lock is released.
  RemoveStaleTemporaries(dir.Path(), true);
  EXPECT_FALSE(PathExists(held));
  EXPECT_FALSE(PathExists(nested));
  EXPECT_EQ(dir.Read("user/Sums.QsR"), "result");
}

TEST(FileUtils, IsInsideRejectsEscapes) {
  struct Case {
    const char* path;
    bool inside;
  } cases[] = {
      {"/data/Tremsol/Users/a.QsR", true},
      {"/data/tremsol/users/x", true},
      {"/data/Tremsol/../etc/passwd", false},
      {"/data/Tremsol", false},
      {"relative/x", false},
      {"/data/TremsolX/y", false},
      {"/data/Tremsol/a/../../Tremsol/b", true},
  };
  // ".." is resolved and case ignored before comparing. The root itself, a sibling sharing its
  // prefix, and relative paths are all outside.
  for (const auto& c : cases) EXPECT_EQ(IsInside(c.path, "/data/Tremsol/"), c.inside) << c.path;
}

TEST(FileUtils, SpecialFoldersFollowTheEnvironment) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", (dir.Path() + "xdg/").c_str(), 1);
  ::setenv("QUILLOMARK_PROGRAM_FILES", (dir.Path() + "pf").c_str(), 1);
  // Code 2 reads XDG_DATA_HOME without its trailing slash and falls back to HOME/.local/share.
  // Code 1 reads the program-files variable, code 3 is fixed, and unknown codes give "".
  EXPECT_EQ(SpecialFolder(2), dir.Path() + "xdg");
  EXPECT_EQ(SpecialFolder(1), dir.Path() + "pf");
  EXPECT_EQ(SpecialFolder(3), "/usr/share");
  EXPECT_EQ(SpecialFolder(4), "");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/pupil", 1);
  EXPECT_EQ(SpecialFolder(2), "/home/pupil/.local/share");
  ::unsetenv("QUILLOMARK_PROGRAM_FILES");
}

TEST(FileUtils, SystemLanguageAndVersion) {
  struct Case {
    const char* lang;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", "Deutsch"}, {"fr_CH", "Fran\347ais"}, {"en_GB", "English"}, {"C", "English"}};
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  for (const auto& c : cases) {
    ::setenv("LANG", c.lang, 1);
    // With LC_ALL and LC_MESSAGES cleared, LANG decides. Only its language part counts, and C
    // falls back to English.
    EXPECT_EQ(SystemLanguageName(), c.name);
  }
  // A missing program gives "-1". An existing file always gives four dot-separated fields.
  EXPECT_EQ(ProgramVersion("/no/such/program"), "-1");
  TempDir dir;
  std::string version = ProgramVersion(dir.Write("prog", ""));
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3);
}

}  // namespace
}  // namespace quillo
