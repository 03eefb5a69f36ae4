/*
 * Builds the header lines of a fresh practice sheet, the folder and file names derived from a book
 * or a generated file, and the line-by-line reading and writing of every book-derived file. Names
 * hang together through ChangeExtension, which gives the companion files of one base name.
 * BookPathFor walks back from a generated file to its book. ReadDerivedFile and WriteDerivedFile
 * share KeyDigitsFor, so the key file is loaded only for scrambled content.
 */
#include "books/sheet_files.h"

#include "books/book_text.h"
#include "books/scramble.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

using book_text::kSep;

std::string FreshStatusLine(int requestedTotal, SheetKind kind) {
  // For 20 questions of an ordinary sheet this gives "#[0/0/20/-1;s;0;0]". The -1 is the text
  // FaultsText gives when there are no faults yet.
  return "#[0/0/" + std::to_string(requestedTotal) + "/-1;" + KindText(kind) + ";0;0]";
}

std::vector<std::string> SheetHeaderLines(std::string_view bookHeader, int requestedTotal,
                                          SheetKind kind, std::string_view sheetPath,
                                          std::string_view bookTitle, std::string_view levelName) {
  // Six lines, matching kSheetHeaderLines.
  return {std::string(bookHeader),
          FreshStatusLine(requestedTotal, kind),
          "#[" + std::string(sheetPath) + kSep + std::string(bookTitle) + kSep +
              std::string(levelName) + "]",
          "#[]",
          "#[]",
          "#[  ]"};
}

// --- Folders and names -------------------------------------------------------------------------

std::string BookFolder(const DataFolders& folders, std::string_view user,
                       std::string_view bookPath) {
  return WithSlash(folders.UserFolder(user)) + "Qst/" + BaseName(bookPath) + "/";
}

std::string SelectionProgressFolder(std::string_view bookFolder) {
  return WithSlash(bookFolder) + "UL/";
}

std::string LevelProgressFolder(std::string_view bookFolder) {
  return WithSlash(bookFolder) + "BL/";
}

std::string SharedBookFolder(const DataFolders& folders, std::string_view bookPath) {
  return WithSlash(folders.sharedDir) + BaseName(bookPath) + "/";
}

std::string ChangeExtension(std::string_view path, std::string_view ext) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name: "a.b/c" becomes "a.b/c.SNI", while
  // "x/n.JOB" becomes "x/n.SNI".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::string(path) + std::string(ext);
  }
  return std::string(path.substr(0, dot)) + std::string(ext);
}

std::string StatePathOf(std::string_view path) { return ChangeExtension(path, ".SNI"); }
std::string SheetPathOf(std::string_view path) { return ChangeExtension(path, ".QST"); }
std::string JobPathOf(std::string_view path) { return ChangeExtension(path, ".JOB"); }
std::string ProfilePathOf(std::string_view path) { return ChangeExtension(path, ".SQF"); }

int DeleteNamedFiles(std::string_view path) {
  int removed = 0;
  for (const char* ext : {".QST", ".JOB", ".STP", ".SNI", ".SQF"}) {
    // Each of the five extensions is tried even after an earlier one fails.
    if (RemoveFile(ChangeExtension(path, ext))) ++removed;
  }
  return removed;
}

bool HasExtension(std::string_view path, std::string_view ext) {
  std::string name = FileNameOf(path);
  // The strict > means a name that is only the extension, such as ".STP", does not match.
  return name.size() > ext.size() &&
         EqualsNoCase1252(std::string_view(name).substr(name.size() - ext.size()), ext);
}

std::string BookPathFor(std::string_view booksDir, std::string_view filePath) {
  // The folders above the file, nearest first.
  std::vector<std::string> folders;
  std::string rest = GetFolderPart(filePath);
  // Each round strips the trailing slash and takes the last folder name: a folder part
  // "d/Qst/B/UL/" gives UL, B, Qst, d.
  while (!rest.empty() && rest != "/") {
    rest.pop_back();
    std::size_t slash = rest.rfind('/');
    folders.push_back(rest.substr(slash == std::string::npos ? 0 : slash + 1));
    rest = slash == std::string::npos ? "" : rest.substr(0, slash + 1);
  }
  auto isProgressFolder = [](const std::string& name) {
    return EqualsNoCase1252(name, "UL") || EqualsNoCase1252(name, "BL");
  };
  std::size_t index = 0;
  // A progress file or its state lies one folder below the book folder, as does a file in "UL/" or
  // "BL/" under "Qst/". For "d/Qst/B/UL/p.STP", index 1 gives "B"; a job in "d/Qst/B/" takes index
  // 0, also "B".
  if (HasExtension(filePath, ".STP") || HasExtension(filePath, ".SNI")) {
    index = 1;
  } else if (folders.size() > 2 && isProgressFolder(folders[0]) &&
             EqualsNoCase1252(folders[2], "Qst")) {
    index = 1;
  }
  // There is no book when no folder exists at that depth, or when the name is empty or points to
  // the same or the parent folder.
  if (index >= folders.size() || folders[index].empty() || folders[index] == "." ||
      folders[index] == "..") {
    return "";
  }
  return WithSlash(booksDir) + folders[index] + ".IDX";
}

// --- Book-derived files line by line ------------------------------------------------------------

std::string KeyDigitsFor(const Context& ctx, bool scrambled) {
  // A plain file never reads the key file.
  return scrambled ? LoadScrambleKey(ctx.folders.programSettingsDir) : "";
}

BookBasics ReadCurrentBook(const Context& ctx, std::string_view bookPath) {
  // The first read, with no key, only tells whether the book is scrambled; a scrambled book is
  // then read again with the installed key.
  BookBasics basics = ReadBookBasics(bookPath, "");
  if (basics.readable && basics.scrambled) {
    basics = ReadBookBasics(bookPath, KeyDigitsFor(ctx, true));
  }
  return basics;
}

DerivedFile ReadDerivedFile(const Context& ctx, std::string_view path) {
  DerivedFile file;
  std::string content;
  if (!ReadWholeFile(path, content)) return file;
  file.readable = true;
  std::vector<std::string> raw = SplitLines(content);
  // A file without a first line carries no book header: it is invalid and read as it stands.
  file.scrambled = !raw.empty() && !raw[0].empty() && IsScrambled(raw[0]);
  std::string key = KeyDigitsFor(ctx, file.scrambled);
  file.lines.reserve(raw.size());
  for (const std::string& line : raw) {
    // Every line, header included, is unscrambled with the one flag taken from the raw first line.
    file.lines.push_back(UnscrambleLine(line, file.scrambled, key));
  }
  return file;
}

void WriteDerivedFile(std::string_view path, const std::vector<std::string>& lines, bool scrambled,
                      std::string_view keyDigits) {
  std::string content;
  for (const std::string& line : lines) {
    // All lines are checked before anything is written, so a rejected line leaves both the target
    // and its folder untouched.
    if (line.find_first_of("\r\n") != std::string::npos) {
      throw Error("Cannot write " + std::string(path) + ": a line holds a line break");
    }
    content += ScrambleLine(line, scrambled, keyDigits);
    // The last line also gets its CR LF.
    content += "\r\n";
  }
  std::string folder = GetFolderPart(path);
  if (!folder.empty()) EnsureFolder(folder);
  WriteFileAtomic(path, content);
}

}  // namespace quillo
