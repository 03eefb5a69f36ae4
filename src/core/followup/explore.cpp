// The explore window's book and sheet lists.
#include "followup/explore.h"

#include "books/book_text.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

namespace {

// Only the file names are kept, so each caller joins them to the folder it passed.
std::vector<std::string> SheetNames(std::string_view folder) {
  std::vector<std::string> paths;
  ListFolder(folder, "*.QST", paths, true, true, false);
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(FileNameOf(path));
  return names;
}

// The book name of a sheet: field 2 of its line 3 with every "#", "[" and "]" removed.
std::string BookNameOf(Context& ctx, const std::string& sheet) {
  // An unreadable sheet is traced and gives the empty name, which makes FillBooks fall back to
  // "er02: " plus the folder name.
  DerivedFile file;
  try {
    file = ReadDerivedFile(ctx, sheet);
  } catch (const std::exception& e) {
    ctx.trace.Trace("Error: sheet not readable: " + sheet + ": " + e.what());
    return "";
  }
  // A sheet with fewer than three lines has no book name.
  if (file.lines.size() < 3) return "";
  std::string line;
  for (char c : file.lines[2]) {
    if (c != '#' && c != '[' && c != ']') line.push_back(c);
  }
  return GetField(line, book_text::kSep, 2);
}

}  // namespace

// Each subfolder holding at least one sheet becomes one book, named from its first listed sheet; a
// missing folder gives no books and subfolders without sheets are skipped.
std::vector<ExploreBook> FillBooks(Context& ctx, std::string_view folder) {
  std::vector<ExploreBook> books;
  if (!FolderExists(folder)) return books;
  std::vector<std::string> subFolders;
  ListFolder(ResolveCase(folder), "*", subFolders, true, false, false);
  for (const std::string& sub : subFolders) {
    if (!FolderExists(sub)) continue;
    const std::vector<std::string> sheets = SheetNames(sub);
    if (sheets.empty()) continue;
    ExploreBook book;
    book.folder = WithSlash(sub);
    book.text = BookNameOf(ctx, book.folder + sheets.front());
    if (book.text.empty()) book.text = "er02: " + FileNameOf(sub);
    ctx.trace.Trace("InitFormfmRechQST-001-> sNomTitreLivre <- " + book.text);
    books.push_back(std::move(book));
  }
  return books;
}

// Names are shown without extension; newest is the index whose full path equals the path
// NewestOrOldest returns, and keeps its default when none matches.
ExploreSheets ListSheets(std::string_view bookFolder) {
  ExploreSheets sheets;
  if (!FolderExists(bookFolder)) return sheets;
  const std::string folder = WithSlash(ResolveCase(bookFolder));
  const std::vector<std::string> files = SheetNames(folder);
  for (const std::string& file : files) sheets.names.push_back(BaseName(file));
  const std::string newest = NewestOrOldest(1, folder, files);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (folder + files[i] == newest) sheets.newest = static_cast<int>(i);
  }
  return sheets;
}

bool ChooseSheet(Context& ctx, std::string_view user, std::string_view bookFolder,
                 std::string_view name) {
  const std::string sheet = WithSlash(bookFolder) + std::string(name) + ".QST";
  // An empty name, a name holding "/" or a missing file returns false and writes nothing, so the
  // chosen sheet always lies directly in the book folder.
  if (name.empty() || name.find('/') != std::string_view::npos || !FileExists(sheet)) return false;
  const std::string folder = WithSlash(ctx.folders.UserFolder(user));
  EnsureFolder(folder);
  // The resolved sheet path is stored under "Last Input", "Nom 2" in the user's account file; the
  // folder is created first so the write has a place to go.
  IniWriteString(folder + kAccountIni, "Last Input", "Nom 2", ResolveCase(sheet));
  return true;
}

const std::vector<ExploreBook>& ExplorePractices::Fill(std::string_view ownFolder) {
  // ownFolder_ is taken only on the first call; the list itself always comes from the shared
  // folder when shared_ is set, else from the folder passed now.
  if (ownFolder_.empty()) ownFolder_ = WithSlash(ownFolder);
  sharedFolder_ = ctx_.folders.sharedDir;
  books_ = FillBooks(ctx_, shared_ ? sharedFolder_ : std::string(WithSlash(ownFolder)));
  // The open book and its sheets are reset because their indexes referred to the previous list.
  openBook_ = -1;
  sheets_ = {};
  return books_;
}

const std::vector<ExploreBook>& ExplorePractices::SetShared(bool shared) {
  shared_ = shared;
  sharedFolder_ = ctx_.folders.sharedDir;
  books_ = FillBooks(ctx_, FolderInUse());
  openBook_ = -1;
  sheets_ = {};
  return books_;
}

// An index outside the book list leaves no book open, which makes ChooseSheet return false until a
// valid OpenBook.
const ExploreSheets& ExplorePractices::OpenBook(int k) {
  sheets_ = {};
  openBook_ = -1;
  if (k < 0 || k >= static_cast<int>(books_.size())) return sheets_;
  openBook_ = k;
  sheets_ = ListSheets(books_[static_cast<std::size_t>(k)].folder);
  return sheets_;
}

bool ExplorePractices::ChooseSheet(std::string_view user, int k) {
  // k indexes the sheets of the book last opened; with none open nothing is chosen.
  if (openBook_ < 0 || k < 0 || k >= static_cast<int>(sheets_.names.size())) return false;
  return quillo::ChooseSheet(ctx_, user, books_[static_cast<std::size_t>(openBook_)].folder,
                             sheets_.names[static_cast<std::size_t>(k)]);
}

// After Close, OpenBook fails on the empty list until Fill or SetShared loads books again.
void ExplorePractices::Close() {
  books_.clear();
  sheets_ = {};
  openBook_ = -1;
}

}  // namespace quillo
