/*
 * Runs all file access. Paths are Windows-1252 text with "/" separators and become UTF-8 only at
 * the system call, after ResolveCase has matched each missing component to an existing name
 * regardless of letter case. Whole-file writes go through AtomicFile: a locked temporary beside
 * the target is synced and renamed over it in Commit. Temporaries left by killed writers are known
 * by their name and by a lock nobody holds, and they are swept after each commit and at start-up.
 * Line helpers split on CR LF, CR or LF and join with CR LF.
 */
#include "shell/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "quillo_version.h"
#include "shell/codec.h"
#include "shell/error.h"
#include "shell/seams.h"

namespace quillo {
namespace {

// exists is false after any failing stat, and then folder and link stay false.
struct Stat {
  bool exists = false;
  bool folder = false;
  bool link = false;
  struct stat st {};
};

Stat StatSystem(const std::string& sysPath, bool followLinks = true) {
  Stat s;
  // Without following, lstat reports a link as a link, so folder is false even for a link to a
  // folder.
  int rc = followLinks ? ::stat(sysPath.c_str(), &s.st) : ::lstat(sysPath.c_str(), &s.st);
  if (rc == 0) {
    s.exists = true;
    s.folder = S_ISDIR(s.st.st_mode);
    s.link = S_ISLNK(s.st.st_mode);
  }
  return s;
}

// Names of a folder (Windows-1252), without "." and "..".
std::vector<std::string> FolderNames(const std::string& sysFolder) {
  std::vector<std::string> names;
  // An empty folder means the current one; a folder that cannot be opened gives an empty list.
  DIR* dir = ::opendir(sysFolder.empty() ? "." : sysFolder.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.push_back(Utf8ToCp1252(e->d_name));
  }
  ::closedir(dir);
  // Sorted by lowercase name, with ties broken by raw bytes, so "ABC" comes before "abc" and
  // case-insensitive lookups take a fixed first match.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = LowerCase1252(a), lb = LowerCase1252(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

// Splits a path at "/" into its components (empty ones dropped).
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // "/a//b/" gives {"a", "b"}; an empty path gives no parts.
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    if (end > pos) parts.emplace_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

// Recursive match ignoring letter case: "?" takes any one character and a run of "*" tries every
// split of the rest of the name, the end included, so "*.txt" matches "a.TXT".
bool MaskMatch(const char* n, const char* ne, const char* m, const char* me) {
  while (m < me) {
    if (*m == '*') {
      while (m < me && *m == '*') ++m;
      if (m == me) return true;
      for (const char* k = n; k <= ne; ++k) {
        if (MaskMatch(k, ne, m, me)) return true;
      }
      return false;
    }
    if (n == ne) return false;
    if (*m != '?' && LowerChar1252(*m) != LowerChar1252(*n)) return false;
    ++m;
    ++n;
  }
  return n == ne;
}

void DeleteTreeSystem(const std::string& sysFolder, std::string_view mask, bool recurse) {
  for (const std::string& name : FolderNames(sysFolder)) {
    std::string child = sysFolder + "/" + Cp1252ToUtf8(name);
    // lstat, so a link is never followed: a link to a folder is treated as a file, matched against
    // the mask and unlinked itself.
    Stat s = StatSystem(child, false);
    if (!s.exists) continue;
    if (s.folder) {
      if (recurse) {
        // rmdir succeeds only on an empty folder, so folders still holding non-matching files
        // stay; without recurse, subfolders are left alone.
        DeleteTreeSystem(child, mask, recurse);
        ::rmdir(child.c_str());
      }
      continue;
    }
    if (!MatchesMask(name, mask)) continue;
    // On failure the file is made writable and its folder writable and searchable, then the unlink
    // is tried once more.
    if (::unlink(child.c_str()) != 0) {
      ::chmod(child.c_str(), s.st.st_mode | S_IWUSR);
      ::chmod(sysFolder.c_str(), StatSystem(sysFolder).st.st_mode | S_IWUSR | S_IXUSR);
      ::unlink(child.c_str());
    }
  }
}

// folder is Windows-1252 without a trailing slash, and results are folder + "/" + name. Files are
// listed first (links followed), then subfolders (links not followed). With files false,
// subfolders are listed whatever the mask. With all false the walk stops at the first entry found.
void ListFolderSystem(const std::string& folder, std::string_view mask,
                      std::vector<std::string>& list, bool all, bool files, bool recurse) {
  std::string sysFolder = Cp1252ToUtf8(folder);
  std::vector<std::string> names = FolderNames(sysFolder);
  if (files) {
    for (const std::string& name : names) {
      Stat s = StatSystem(sysFolder + "/" + Cp1252ToUtf8(name));
      if (!s.exists || s.folder || !MatchesMask(name, mask)) continue;
      list.push_back(folder + "/" + name);
      if (!all && !list.empty()) return;
    }
  }
  for (const std::string& name : names) {
    Stat s = StatSystem(sysFolder + "/" + Cp1252ToUtf8(name), false);
    if (!s.exists || !s.folder) continue;
    if (!files) {
      list.push_back(folder + "/" + name);
      if (!all && !list.empty()) return;
    }
    if (recurse) {
      ListFolderSystem(folder + "/" + name, mask, list, all, files, recurse);
      if (!all && !list.empty()) return;
    }
  }
}

// Trailing slashes go, but "/" itself stays "/".
std::string StripSlash(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

}  // namespace

// --- Paths -------------------------------------------------------------------------------

std::string ResolveCase(std::string_view path) {
  if (path.empty()) return "";
  std::string sysExact = Cp1252ToUtf8(path);
  // A path that exists as written is returned unchanged, with no directory scan.
  if (StatSystem(sysExact, false).exists) return std::string(path);

  bool absolute = path.front() == '/';
  std::vector<std::string> parts = Components(path);
  std::string resolved = absolute ? "/" : "";
  bool stillExisting = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string chosen = part;
    // Once a component has no case-insensitive match, every later one is kept as given; "." and
    // ".." are never looked up. For example "/d/USERS/x.ini" with "/d/Users/X.INI" on disk
    // resolves to "/d/Users/X.INI".
    if (stillExisting && part != "." && part != "..") {
      std::string sysFolder = Cp1252ToUtf8(resolved.empty() ? "." : resolved);
      if (!StatSystem(Cp1252ToUtf8(resolved + part), false).exists) {
        stillExisting = false;
        for (const std::string& name : FolderNames(sysFolder)) {
          if (EqualsNoCase1252(name, part)) {
            chosen = name;
            stillExisting = true;
            break;
          }
        }
      }
    }
    resolved += chosen;
    if (i + 1 < parts.size()) resolved += '/';
  }
  // The trailing slash is restored, since Components drops it; repeated slashes come out single.
  if (path.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

std::string SystemPath(std::string_view path) { return Cp1252ToUtf8(ResolveCase(path)); }

// stat follows links, so a link to a file counts as a file; the same holds for the next two.
bool FileExists(std::string_view path) {
  Stat s = StatSystem(SystemPath(path));
  return s.exists && !s.folder;
}

bool FolderExists(std::string_view path) {
  Stat s = StatSystem(SystemPath(path));
  return s.exists && s.folder;
}

bool PathExists(std::string_view path) { return StatSystem(SystemPath(path)).exists; }

bool MatchesMask(std::string_view name, std::string_view mask) {
  // These masks accept every name, including names without a dot that MaskMatch would reject for
  // "*.*".
  if (mask.empty() || mask == "*" || mask == "*.*") return true;
  return MaskMatch(name.data(), name.data() + name.size(), mask.data(), mask.data() + mask.size());
}

std::string GetFolderPart(std::string_view path) {
  std::size_t pos = path.rfind('/');
  // The part up to and including the last "/", or "" when there is none.
  return pos == std::string_view::npos ? "" : std::string(path.substr(0, pos + 1));
}

std::string FileNameOf(std::string_view path) {
  std::size_t pos = path.rfind('/');
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

// An empty folder becomes "/".
std::string WithSlash(std::string_view folder) {
  std::string f(folder);
  if (f.empty() || f.back() != '/') f += '/';
  return f;
}

// Compares normalised components ignoring case: "." is dropped and ".." removes the previous part
// but never rises above the root. "/a/b/../c/x" is inside "/A/c" ({a, c, x} against {a, c}); the
// root itself is not inside itself, and a relative root counts the same as its absolute form.
bool IsInside(std::string_view path, std::string_view root) {
  auto normalise = [](std::string_view p) {
    std::vector<std::string> out;
    for (const std::string& part : Components(p)) {
      if (part == ".") continue;
      if (part == "..") {
        if (!out.empty()) out.pop_back();
        continue;
      }
      out.push_back(LowerCase1252(part));
    }
    return out;
  };
  if (path.empty() || path.front() != '/' || root.empty()) return false;
  std::vector<std::string> p = normalise(path), r = normalise(root);
  if (p.size() <= r.size()) return false;
  return std::equal(r.begin(), r.end(), p.begin());
}

// --- Folders and special folders ------------------------------------------------------------

std::string SpecialFolder(int kind) {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? Utf8ToCp1252(v) : "";
  };
  // Kind 1 comes from QUILLOMARK_PROGRAM_FILES, or else from the folder beside the executable's
  // folder plus "share": "/opt/q/bin/quillo" gives "/opt/q/share". Kind 2 comes from XDG_DATA_HOME
  // or HOME + "/.local/share". Kind 3 is fixed, and any other kind gives "". Results carry no
  // trailing slash, and the first two throw when no source is found.
  switch (kind) {
    case 1: {
      std::string pf = env("QUILLOMARK_PROGRAM_FILES");
      if (pf.empty()) {
        char buf[4096];
        // readlink writes no terminator, so one byte is kept free for the 0 set below.
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) {
          throw Error("SHGetPathFromIDList failed errror 97412: invalid pidl: 38");
        }
        buf[n] = 0;
        std::string exe = Utf8ToCp1252(buf);
        std::string bin = StripSlash(GetFolderPart(exe));
        pf = GetFolderPart(bin) + "share";
      }
      return StripSlash(pf);
    }
    case 2: {
      std::string data = env("XDG_DATA_HOME");
      if (data.empty()) {
        std::string home = env("HOME");
        if (home.empty()) throw Error("SHGetPathFromIDList failed errror 97412: invalid pidl: 26");
        data = StripSlash(home) + "/.local/share";
      }
      return StripSlash(data);
    }
    case 3: return "/usr/share";
    default: return "";
  }
}

bool EnsureFolder(std::string_view path, FileAccess access) {
  // Resolving case first reuses an existing folder spelt in another case instead of making a twin.
  std::string resolved = ResolveCase(path);
  std::vector<std::string> parts = Components(resolved);
  std::string current = !resolved.empty() && resolved.front() == '/' ? "/" : "";
  for (const std::string& part : parts) {
    current += part;
    std::string sys = Cp1252ToUtf8(current);
    Stat s = StatSystem(sys);
    if (!s.exists) {
      // Only new folders get the mode, further reduced by the umask; EEXIST is accepted for a
      // folder made at the same moment by another process.
      if (::mkdir(sys.c_str(), access == FileAccess::Private ? 0700 : 0777) != 0 &&
          errno != EEXIST) {
        throw Error("Error 987238:" + std::string(path) + " !");
      }
    } else if (!s.folder) {
      throw Error("Error 987238:" + std::string(path) + " !");
    }
    current += '/';
  }
  // Either returns true or throws.
  if (!FolderExists(resolved)) throw Error("Error 987238:" + std::string(path) + " !");
  return true;
}

void ListFolder(std::string_view folder, std::string_view mask, std::vector<std::string>& list,
                bool all, bool files, bool recurse) {
  // The slash is stripped so the results are joined with a single "/" and keep the resolved
  // spelling of the folder.
  ListFolderSystem(StripSlash(ResolveCase(folder)), mask, list, all, files, recurse);
}

void DeleteTree(std::string_view folder, std::string_view mask, bool recurse) {
  std::string sys = SystemPath(StripSlash(folder));
  Stat s = StatSystem(sys, false);
  // A missing path, a file or a link to a folder does nothing; the folder itself is never removed.
  if (!s.exists || !s.folder) return;
  DeleteTreeSystem(sys, mask, recurse);
}

// --- Files ---------------------------------------------------------------------------------

std::optional<DateTime> FileDate(std::string_view path) {
  // The modification time in local time, for folders too.
  Stat s = StatSystem(SystemPath(path));
  if (!s.exists) return std::nullopt;
  return LocalDateTime(s.st.st_mtime);
}

int64_t FileSizeOf(std::string_view path) {
  Stat s = StatSystem(SystemPath(path));
  // -1 for a missing path or a folder.
  if (!s.exists || s.folder) return -1;
  return static_cast<int64_t>(s.st.st_size);
}

std::string BaseName(std::string_view path) {
  std::string name = FileNameOf(path);
  // Only the last dot is cut: "a/b.tar.gz" gives "b.tar", and ".profile" gives "".
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

bool CopyFileOver(std::string_view source, std::string_view target) {
  std::string data;
  // Reads the whole source into memory; the target is then replaced atomically or left as it was.
  if (!ReadWholeFile(source, data)) return false;
  try {
    WriteFileAtomic(target, data);
  } catch (const Error&) {
    return false;
  }
  return true;
}

bool CreateEmptyFile(std::string_view path) {
  std::string sys = SystemPath(path);
  // O_EXCL: an existing file makes this fail and is never truncated.
  int fd = ::open(sys.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool RemoveFile(std::string_view path) {
  std::string sys = SystemPath(path);
  // lstat, so a link is removed itself, and folders are refused.
  Stat s = StatSystem(sys, false);
  if (!s.exists || s.folder) return false;
  return ::unlink(sys.c_str()) == 0;
}

bool MovePath(std::string_view from, std::string_view to) {
  // rename replaces an existing target and works only within one file system.
  return ::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0;
}

bool IsReadOnly(std::string_view path) {
  Stat s = StatSystem(SystemPath(path));
  // Only the owner's write bit is tested; a missing path is not read-only.
  return s.exists && (s.st.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly) {
  std::string sys = SystemPath(path);
  Stat s = StatSystem(sys);
  if (!s.exists) return false;
  // Read-only clears every write bit, while writable adds back only the owner's.
  mode_t mode =
      readOnly ? (s.st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (s.st.st_mode | S_IWUSR);
  return ::chmod(sys.c_str(), mode) == 0;
}

void ListFilesChecked(std::string_view folder, std::string_view mask,
                      std::vector<std::string>& list, MessageBox& msgBox) {
  std::string base = StripSlash(ResolveCase(folder));
  std::vector<std::string> found;
  // Files directly in the folder, not in its subfolders; the list receives bare names.
  ListFolderSystem(base, mask, found, true, true, false);
  for (const std::string& path : found) {
    // The length is counted in Windows-1252 bytes of the resolved path; such files are reported
    // and removed rather than listed.
    if (path.size() > kMaxPathLength) {
      msgBox.Warn("", "Error:u23744 [File to long] [" + std::to_string(kMaxPathLength) +
                          "]..is now deleted for file\n" + path);
      RemoveFile(path);
      continue;
    }
    list.push_back(FileNameOf(path));
  }
}

// Mode 1 picks the newest modification time and any other mode the oldest. A missing file stamps
// INT64_MIN, so it never wins "newest" but always wins "oldest". folder is joined as written, so
// it needs its trailing "/". With three equal times, b (index 1) replaces a and c (index 2) does
// not.
std::string NewestOrOldest(int mode, std::string_view folder,
                           const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string dir(folder);
  auto stamp = [&](const std::string& name) -> int64_t {
    Stat s = StatSystem(SystemPath(dir + name));
    return s.exists ? static_cast<int64_t>(s.st.st_mtime) : INT64_MIN;
  };
  std::string chosen = dir + names[0];
  int64_t chosenTime = stamp(names[0]);
  for (std::size_t i = 1; i < names.size(); ++i) {
    int64_t t = stamp(names[i]);
    bool later = t > chosenTime, earlier = t < chosenTime;
    // On equal times the next name wins when it stands at an odd position.
    bool take = mode == 1 ? later : earlier;
    if (t == chosenTime && i % 2 == 1) take = true;
    if (take) {
      chosen = dir + names[i];
      chosenTime = t;
    }
  }
  return chosen;
}

std::string NextFreeName(std::string_view path, std::string_view separator, int digits) {
  if (!PathExists(path)) return std::string(path);
  digits = std::clamp(digits, 1, 9);
  std::string name = FileNameOf(path);
  std::size_t dot = name.rfind('.');
  // Only a dot in the file name marks the extension. "d/log.txt" with "_" and 3 digits tries
  // "d/log_001.txt", then "d/log_002.txt"; "d.x/file" tries "d.x/file_001"; ".profile" yields
  // "_001.profile". Numbers longer than digits are not cut.
  std::size_t cut = dot == std::string::npos ? path.size() : path.size() - (name.size() - dot);
  std::string base(path.substr(0, cut)), ext(path.substr(cut));
  for (long n = 1;; ++n) {
    std::string number = std::to_string(n);
    if (number.size() < static_cast<std::size_t>(digits)) {
      number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    }
    std::string candidate = base + std::string(separator) + number + ext;
    if (!PathExists(candidate)) return candidate;
  }
}

// --- Whole files -----------------------------------------------------------------------------

bool ReadWholeFile(std::string_view path, std::string& out) {
  // Cleared first, so out is empty after any failure; folders are refused and EINTR reads are
  // retried.
  out.clear();
  std::string sys = SystemPath(path);
  int fd = ::open(sys.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace {

// A temporary file of an atomic write is older than this before anyone else removes it: its
// writer locks it right after creating it.
constexpr time_t kStaleSeconds = 2;

// "." + at least one character + ".tmp" + 1 to 9 digits.
bool IsTemporaryName(std::string_view name) {
  // The form AtomicFile gives its temporaries: ".a.ini.tmp123" qualifies. The minimum size of 7
  // and tmp >= 2 require one character between the leading dot and ".tmp"; rfind takes the last
  // ".tmp".
  if (name.size() < 7 || name[0] != '.') return false;
  const std::size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp < 2) return false;
  const std::string_view digits = name.substr(tmp + 4);
  return !digits.empty() && digits.size() <= 9 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes one temporary file when it is a regular file of ours that nobody holds locked and
// that is not brand new.
void RemoveIfStale(const std::string& sysPath) {
  // O_NOFOLLOW keeps a link from being opened and O_NONBLOCK keeps a FIFO from blocking the open.
  // Removal needs every test in turn: a regular file of the effective user, at least kStaleSeconds
  // old, a lock taken without waiting (so no writer holds it), and the path still naming the same
  // device and inode. Closing releases the lock.
  const int fd = ::open(sysPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  struct stat now {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      st.st_mtime + kStaleSeconds <= std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(sysPath.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
    ::unlink(sysPath.c_str());
  ::close(fd);
}

void RemoveStaleIn(const std::string& sysFolder, bool recurse, int depth) {
  DIR* dir = ::opendir(sysFolder.c_str());
  if (!dir) return;
  std::vector<std::string> folders;
  // Subfolders are gathered and visited after closedir, so only one folder handle is open at a
  // time.
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = sysFolder + "/" + name;
    if (IsTemporaryName(name)) {
      RemoveIfStale(path);
    } else if (recurse && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)) {
      Stat s = StatSystem(path, false);
      if (s.folder) folders.push_back(path);
    }
  }
  ::closedir(dir);
  // Data trees are shallow; the bound only keeps a hostile tree from exhausting the stack.
  if (depth < 64)
    for (const std::string& folder : folders) RemoveStaleIn(folder, recurse, depth + 1);
}

void SyncFolder(const std::string& sysFolder) {
  // Syncs the folder entry so the rename persists; an empty folder means ".".
  const int fd =
      ::open(sysFolder.empty() ? "." : sysFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the rename stands all the same
  ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(std::string_view target, FileAccess access)
    : target_(target), sysTarget_(SystemPath(target)), access_(access) {
  static thread_local std::mt19937_64 rng(std::random_device{}());
  // The temporary sits beside the target, so the rename stays within one file system, and it ends
  // in 1 to 9 digits, as IsTemporaryName expects. The generator is seeded once per thread.
  sysTemp_ = GetFolderPart(sysTarget_) + "." + FileNameOf(sysTarget_) + ".tmp" +
             std::to_string(rng() % 1000000000);
  // O_EXCL: a name already taken throws rather than being reused.
  fd_ = ::open(sysTemp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
               access == FileAccess::Private ? 0600 : 0666);
  if (fd_ < 0) {
    int err = errno;
    throw Error("Cannot write file " + target_ + " (" + std::strerror(err) + ")");
  }
  // Held until the file is renamed or removed: a lock nobody holds marks a killed writer.
  ::flock(fd_, LOCK_EX);
}

// Without a Commit the temporary is removed and the target is untouched.
AtomicFile::~AtomicFile() {
  if (fd_ < 0) return;
  ::unlink(sysTemp_.c_str());
  ::close(fd_);
}

void AtomicFile::Fail(const char* what) {
  // errno is saved first because the unlink and close below can change it; fd_ = -1 then leaves
  // the destructor nothing to do.
  int err = errno;
  if (fd_ >= 0) {
    ::unlink(sysTemp_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  throw Error("Cannot write file " + target_ + " (" + what + ": " + std::strerror(err) + ")");
}

void AtomicFile::Write(std::string_view data) {
  if (fd_ < 0) {
    errno = EBADF;
    Fail("write");
  }
  const char* p = data.data();
  std::size_t left = data.size();
  // Short writes continue from where they stopped, and EINTR is retried.
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void AtomicFile::Commit() {
  // A second Commit, or a Commit after a failure, throws here.
  if (fd_ < 0) {
    errno = EBADF;
    Fail("write");
  }
  // Data reaches the disk before the name switches, so the target never names a half-written file.
  if (::fsync(fd_) != 0) Fail("sync");
  // A file written over keeps its rights (a write-protected one its protection); private data
  // keeps only its owner's.
  struct stat st {};
  // An existing target's mode is copied, limited to the owner's bits for private data; a new file
  // keeps its creation mode. rename replaces the target path itself, so a link there becomes a
  // regular file.
  if (::stat(sysTarget_.c_str(), &st) == 0)
    ::fchmod(fd_, st.st_mode & (access_ == FileAccess::Private ? 0700 : 07777));
  if (::rename(sysTemp_.c_str(), sysTarget_.c_str()) != 0) Fail("rename");
  ::close(fd_);
  fd_ = -1;
  // After the rename the lock is released, the folder entry is synced, and the folder, without
  // subfolders, is swept of stale temporaries.
  const std::string folder = GetFolderPart(sysTarget_);
  SyncFolder(folder);
  RemoveStaleIn(folder.empty() ? "." : StripSlash(folder), false, 0);
}

void WriteFileAtomic(std::string_view path, std::string_view data, FileAccess access) {
  // If Write or Commit throws, the destructor removes the temporary.
  AtomicFile file(path, access);
  file.Write(data);
  file.Commit();
}

void RemoveStaleTemporaries(std::string_view folder, bool recurse) {
  RemoveStaleIn(StripSlash(SystemPath(folder)), recurse, 0);
}

// "a\r\nb\r\n" gives {"a", "b"} with no empty last line, "a\n\nb" gives {"a", "", "b"}, and empty
// content gives none. A line longer than kLineBlock is split into pieces of kLineBlock bytes.
std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  const std::size_t n = content.size();
  while (pos < n) {
    std::size_t end = pos;
    while (end < n && content[end] != '\n' && content[end] != '\r') ++end;
    std::string_view line = content.substr(pos, end - pos);
    if (line.size() <= kLineBlock) {
      lines.emplace_back(line);
    } else {
      for (std::size_t k = 0; k < line.size(); k += kLineBlock) {
        lines.emplace_back(line.substr(k, kLineBlock));
      }
    }
    if (end < n) {
      // CR LF is one break; a lone CR or LF is one too.
      if (content[end] == '\r' && end + 1 < n && content[end + 1] == '\n') ++end;
      ++end;
    }
    pos = end;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t total = 0;
  // Each line ends with CR LF, the last one too, so splitting and joining turn every break into CR
  // LF.
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// --- Text lines ------------------------------------------------------------------------------

std::string ReadLine(std::string_view path, int n) {
  // n counts from 1; a line past the end gives "".
  std::vector<std::string> lines = ReadLines(path, n, n);
  return lines.empty() ? "" : lines.front();
}

std::vector<std::string> ReadLines(std::string_view path, int from, int to) {
  std::string content;
  // An unreadable or missing file is created empty (an existing one is never truncated) and yields
  // no lines.
  if (!ReadWholeFile(path, content)) {
    CreateEmptyFile(path);
    return {};
  }
  std::vector<std::string> lines = SplitLines(content);
  std::vector<std::string> out;
  // from is raised to 1 and to is capped at the line count; from > to gives nothing.
  if (from < 1) from = 1;
  for (int i = from; i <= to && i <= static_cast<int>(lines.size()); ++i) {
    out.push_back(std::move(lines[static_cast<std::size_t>(i - 1)]));
  }
  return out;
}

std::string ReadLastLine(std::string_view path) {
  std::string content;
  if (!ReadWholeFile(path, content)) return "";
  std::vector<std::string> lines = SplitLines(content);
  // Trailing empty lines are skipped; when the last line was split, its last piece is returned.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->empty()) return *it;
  }
  return "";
}

bool AppendLine(std::string_view path, std::string_view text, bool truncate) {
  std::string content;
  // The whole file is rewritten atomically; a read failure counts as empty content.
  if (!truncate) ReadWholeFile(path, content);
  // The separator goes in only after existing content, so "a\r\n" plus "b" gives the lines "a", ""
  // and "b"; no break follows the new text.
  if (!content.empty()) content += "\r\n";
  content += text;
  try {
    WriteFileAtomic(path, content);
  } catch (const Error&) {
    return false;
  }
  return true;
}

// --- System and program information ---------------------------------------------------------

std::string ProgramVersion(std::string_view path) {
  // "-1" when no file is at path; otherwise the version text built into the program, whatever the
  // file is.
  if (!FileExists(path)) return "-1";
  return QUILLO_VERSION_TEXT;
}

std::string SystemLanguageName() {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* var : vars) {
    const char* v = std::getenv(var);
    // The first non-empty variable decides: LC_ALL "C" gives English even with a German LANG. Only
    // the lowercase prefix is tested.
    if (!v || !*v) continue;
    std::string lang = LowerCase1252(v);
    if (lang.rfind("de", 0) == 0) return "Deutsch";
    if (lang.rfind("fr", 0) == 0) return "Fran\347ais";
    return "English";
  }
  return "English";
}

}  // namespace quillo
