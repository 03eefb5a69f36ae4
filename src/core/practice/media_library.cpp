/*
 * Finds entries of an installed media library (a data file plus an index file) and hands their
 * bytes back as text, a decoded picture or a temporary audio file. A reference names the library
 * and an entry path. InstalledLibrary resolves both files. LookupEntry then walks the index
 * through IndexReader, from the header to the folder table to that folder's entry list, to get the
 * entry's byte position and length. CopyRange or ReadDataRange takes those bytes out of the data
 * file. Index lines end in CR LF and are split into fields by kSep, and some stored kinds pass
 * through ByteTransformInPlace, an XOR that undoes itself.
 */
#include "practice/media_library.h"

#include <algorithm>
#include <fstream>

#include "books/scramble.h"
#include "engine/text_toolkit.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

// Field separator of every index line; a line without it is skipped by each index walk.
constexpr char kSep[] = "\xA6";

// Goes to the status bar only when the context has one; flash is passed through unchanged.
void Status(Context& ctx, std::string_view text, bool flash) {
  if (ctx.status) ctx.status->StatusMessage(std::string(text), flash);
}

// A warning box with an empty title; does nothing when the context has no message box.
void Show(Context& ctx, std::string_view text, const std::string& detail = "") {
  if (ctx.msgBox) ctx.msgBox->Warn("", std::string(text), detail);
}

// A decimal number of an index field (spaces around it allowed); -1 for anything else.
int64_t ParseNumber(std::string_view field) {
  const std::string t = Trim(field);
  // Capping at 18 digits keeps std::stoll below the int64 range, so it cannot throw; "12a", "" and
  // "-3" all give -1.
  if (t.empty() || t.size() > 18 || !IsDigitsOnly(t)) return -1;
  return std::stoll(t);
}

// Reads the lines of an index from byte positions, unscrambling them when the index is scrambled.
class IndexReader {
 public:
  // The stream is opened once and each LineAt seeks afresh, so lines can be read at any positions
  // in any order.
  explicit IndexReader(std::string_view path) : in_(SystemPath(path), std::ios::binary) {}
  bool Open() const { return in_.is_open(); }
  void SetScrambled(bool scrambled) {
    scrambled_ = scrambled;
    // The key is computed only when needed and kept for every later line.
    if (scrambled) key_ = MediaIndexKeyDigits();
  }
  bool Scrambled() const { return scrambled_; }

  // The line at pos: the bytes up to the first CR LF of a window of kIndexLineWindow bytes (all
  // of them when it holds none). False at the end of the file.
  bool LineAt(int64_t pos, std::string& text, int64_t& next) {
    char buffer[kIndexLineWindow];
    // A previous read that reached the end of the file leaves eof/fail set, and seekg would then
    // fail; clearing first makes each read independent.
    in_.clear();
    in_.seekg(pos);
    if (!in_) return false;
    in_.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (got == 0) return false;
    const std::string_view window(buffer, got);
    // A line longer than the window is cut at the window's end, and next then points into the
    // middle of that line.
    const std::size_t end = window.find("\r\n");
    if (end == std::string_view::npos) {
      text.assign(window);
      next = pos + static_cast<int64_t>(got);
    } else {
      text.assign(window.substr(0, end));
      // Skips the two CR LF bytes, e.g. pos 100 with the break at offset 7 gives text of 7 bytes
      // and next 109.
      next = pos + static_cast<int64_t>(end) + 2;
    }
    if (scrambled_) text = UnscrambleLine(text, true, key_);
    return true;
  }

 private:
  std::ifstream in_;
  bool scrambled_ = false;
  std::string key_;
};

// Opens the index and reads its header: the plain/scrambled decision and the folder table's
// position (-1 when the header gives none).
int64_t ReadHeader(IndexReader& reader) {
  std::string line;
  int64_t next = 0;
  if (!reader.LineAt(0, line, next)) return -1;
  // The first line is read raw (scrambling is still off): a header containing "#R" and the
  // separator marks a plain index; anything else is taken as scrambled.
  reader.SetScrambled(line.find("#R" + std::string(kSep)) == std::string::npos);
  // The raw header is unscrambled explicitly because SetScrambled affects only later LineAt calls.
  if (reader.Scrambled()) line = UnscrambleLine(line, true, MediaIndexKeyDigits());
  // Field 2 of the header is the folder table's position; a missing or non-numeric field gives -1,
  // which callers treat as no table.
  return ParseNumber(GetField(line, kSep, 2));
}

// The folder table's line for folder: the position of its entry list, -1 when none.
int64_t FindFolder(IndexReader& reader, int64_t pos, std::string_view folder) {
  std::string line;
  int64_t next = 0;
  // A table ends at its first empty line or at the end of the file; pos advances before the checks
  // so skipped lines are not reread.
  while (reader.LineAt(pos, line, next) && !line.empty()) {
    pos = next;
    if (line.find(kSep) == std::string::npos) continue;
    // The first line whose field 1 begins with the folder wins; its field 2 is the position of the
    // folder's entry list.
    if (StartsWith(GetField(line, kSep, 1), folder)) return ParseNumber(GetField(line, kSep, 2));
  }
  return -1;
}

MediaEntry EntryOfLine(const std::string& line, bool scrambled) {
  MediaEntry e;
  // Fields 3 and 4 are the entry's byte position and length in the data file, each -1 when not a
  // number.
  e.position = ParseNumber(GetField(line, kSep, 3));
  e.length = ParseNumber(GetField(line, kSep, 4));
  e.scrambled = scrambled;
  return e;
}

// Copies length bytes from position of source to target (replaced atomically), optionally
// through the byte transform; piece by piece, so the length never decides an allocation.
bool CopyRange(std::string_view source, int64_t position, int64_t length, std::string_view target,
               bool transform, FileAccess access) {
  const int64_t size = FileSizeOf(source);
  // The check is written as length > size - position so it cannot overflow, e.g. size 100,
  // position 90, length 20 fails because 20 > 10.
  if (size < 0 || position < 0 || length < 0 || position > size || length > size - position) {
    return false;
  }
  std::ifstream in(SystemPath(source), std::ios::binary);
  if (!in) return false;
  in.seekg(position);
  try {
    AtomicFile out(target, access);
    // A fixed 64 KiB buffer: a large length only means more pieces, never a larger allocation.
    std::string buffer(64 * 1024, '\0');
    uint64_t done = 0;
    while (done < static_cast<uint64_t>(length)) {
      const std::size_t piece = static_cast<std::size_t>(
          std::min<uint64_t>(buffer.size(), static_cast<uint64_t>(length) - done));
      in.read(buffer.data(), static_cast<std::streamsize>(piece));
      // A short read returns before Commit, so the target is not committed.
      if (static_cast<std::size_t>(in.gcount()) != piece) return false;
      // Passing done as the first index keeps the transform's 32-step pattern continuous across
      // pieces, so the result equals transforming the whole range at once.
      if (transform) ByteTransformInPlace(buffer.data(), piece, done);
      out.Write(std::string_view(buffer.data(), piece));
      done += piece;
    }
    out.Commit();
  } catch (const Error&) {
    return false;
  }
  return true;
}

std::string KindOf(std::string_view entryPath) {
  const std::size_t dot = entryPath.rfind('.');
  if (dot == std::string_view::npos) return "";
  // The text after the last dot, upper-cased, e.g. "pics\map.jpg" gives "JPG"; no dot gives "".
  return UpperCaseAscii(entryPath.substr(dot + 1));
}

// The data and index paths of an installed library, or nothing when the name is not a plain
// file name or either file is missing.
struct LibraryFiles {
  std::string data;
  std::string index;
};
std::optional<LibraryFiles> InstalledLibrary(std::string_view mediaDir, std::string_view name) {
  // Checking the name first keeps separators and "." or ".." out of the built paths.
  if (!IsPlainLibraryName(name)) return std::nullopt;
  LibraryFiles f{ResolveCase(LibraryDataPath(mediaDir, name)),
                 ResolveCase(LibraryIndexPath(mediaDir, name))};
  if (!FileExists(f.data) || !FileExists(f.index)) return std::nullopt;
  return f;
}

}  // namespace

// The digit key used to unscramble index lines, derived from kMediaIndexKeyText.
std::string MediaIndexKeyDigits() { return KeyDigitsFromText(kMediaIndexKeyText); }

void ByteTransformInPlace(char* data, std::size_t size, uint64_t firstIndex) {
  for (std::size_t k = 0; k < size; ++k) {
    // The key is shifted right by the byte's index modulo 32 and only its low 8 bits, inverted,
    // are used; e.g. bytes 0 and 32 get the same mask.
    const unsigned shift = static_cast<unsigned>((firstIndex + k) % 32);
    const auto mask = static_cast<unsigned char>(~(static_cast<uint32_t>(kMediaByteKey) >> shift));
    // XOR with a mask that depends only on the index, so applying the transform twice with the
    // same first index restores the bytes.
    data[k] = static_cast<char>(static_cast<unsigned char>(data[k]) ^ mask);
  }
}

std::string ByteTransform(std::string_view bytes) {
  std::string out(bytes);
  ByteTransformInPlace(out.data(), out.size());
  return out;
}

bool ByteTransformFile(std::string_view path) {
  const int64_t size = FileSizeOf(path);
  if (size < 0) return false;
  const std::string resolved = ResolveCase(path);
  // The whole file is run through CopyRange onto itself via the resolved path; since the transform
  // undoes itself, a second call restores the file.
  return CopyRange(resolved, 0, size, resolved, true, FileAccess::Shared);
}

bool StoredTransformed(std::string_view kind, bool scrambledLibrary) {
  // Audio entries are transformed in every library; text and pictures only in a scrambled one; any
  // other kind (RTF included) never.
  if (kind == "WAV" || kind == "MP3") return true;
  return scrambledLibrary && (kind == "TXT" || kind == "BMP" || kind == "JPG");
}

MediaReference ParseMediaReference(std::string_view reference) {
  MediaReference r;
  // "Lib;folder\name.wav" gives library "Lib", entry "folder\name.wav", kind "WAV" and folder
  // "folder"; without a semicolon the whole text is the library and the entry stays empty.
  const std::size_t semi = reference.find(';');
  r.library = Trim(reference.substr(0, semi));
  if (semi != std::string_view::npos) r.entry = Trim(reference.substr(semi + 1));
  r.kind = KindOf(r.entry);
  const std::size_t slash = r.entry.rfind('\\');
  if (slash != std::string::npos) r.folder = r.entry.substr(0, slash);
  return r;
}

bool IsPlainLibraryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    // Control characters are rejected along with both path separators.
    if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return false;
  }
  return true;
}

std::string LibraryDataPath(std::string_view mediaDir, std::string_view library) {
  return WithSlash(mediaDir) + std::string(library) + ".IBL";
}

std::string LibraryIndexPath(std::string_view mediaDir, std::string_view library) {
  return WithSlash(mediaDir) + std::string(library) + ".Iid";
}

std::optional<MediaEntry> LookupEntry(std::string_view indexPath, std::string_view entryPath,
                                      MessageBox* msgBox) {
  // Only a missing index file is reported to the user; every other failure below returns nothing
  // silently.
  if (!FileExists(indexPath)) {
    if (msgBox) msgBox->Warn("", std::string(kMediaNoIndexAccess), std::string(indexPath));
    return std::nullopt;
  }
  IndexReader reader(indexPath);
  if (!reader.Open() || entryPath.empty()) return std::nullopt;
  const int64_t table = ReadHeader(reader);
  if (table < 0) return std::nullopt;
  const std::size_t slash = entryPath.rfind('\\');
  // The folder is the entry path before its last backslash; an entry at the top level looks up an
  // empty folder name.
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : entryPath.substr(0, slash);
  int64_t pos = FindFolder(reader, table, folder);
  if (pos < 0) return std::nullopt;
  std::string line;
  int64_t next = 0;
  while (reader.LineAt(pos, line, next) && !line.empty()) {
    pos = next;
    if (line.find(kSep) == std::string::npos) continue;
    // Within the folder's list the first line whose field 1 begins with the full entry path is
    // taken.
    if (StartsWith(GetField(line, kSep, 1), entryPath)) {
      return EntryOfLine(line, reader.Scrambled());
    }
  }
  return std::nullopt;
}

std::vector<ListedEntry> ListEntries(std::string_view indexPath) {
  std::vector<ListedEntry> out;
  IndexReader reader(indexPath);
  if (!reader.Open()) return out;
  // The header's table position becomes the walk's start; -1 yields an empty list.
  int64_t pos = ReadHeader(reader);
  if (pos < 0) return out;
  std::string line;
  int64_t next = 0;
  // All list positions are collected before any list is read; a folder line with a non-numeric
  // position is dropped.
  std::vector<int64_t> lists;
  while (reader.LineAt(pos, line, next) && !line.empty()) {
    pos = next;
    if (line.find(kSep) == std::string::npos) continue;
    const int64_t list = ParseNumber(GetField(line, kSep, 2));
    if (list >= 0) lists.push_back(list);
  }
  for (int64_t at : lists) {
    // Each list ends at an empty line or the end of the file; entries are appended in folder order
    // and then in list order.
    while (reader.LineAt(at, line, next) && !line.empty()) {
      at = next;
      if (line.find(kSep) == std::string::npos) continue;
      out.push_back({GetField(line, kSep, 1), EntryOfLine(line, reader.Scrambled())});
    }
  }
  return out;
}

std::optional<std::string> ReadDataRange(std::string_view dataPath, int64_t position,
                                         int64_t length, int64_t maxBytes) {
  const int64_t size = FileSizeOf(dataPath);
  // maxBytes is checked before the string is allocated, so an index can never ask for more memory
  // than the caller allows.
  if (size < 0 || position < 0 || length < 0 || length > maxBytes || position > size ||
      length > size - position) {
    return std::nullopt;
  }
  std::ifstream in(SystemPath(dataPath), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(position);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // The range was checked against the file size, so a short read means the file changed or failed.
  in.read(bytes.data(), length);
  if (in.gcount() != length) return std::nullopt;
  return bytes;
}

void ExtractEntryTo(std::string_view mediaDir, std::string_view reference,
                    std::string_view target) {
  // Every failure is thrown as an Error whose text names the missing library, entry or range.
  const MediaReference ref = ParseMediaReference(reference);
  const std::optional<LibraryFiles> files = InstalledLibrary(mediaDir, ref.library);
  if (!files) {
    throw Error(std::string(kMediaNotInstalled) + " (" + ref.library + " in " +
                std::string(mediaDir) + ")");
  }
  const std::optional<MediaEntry> entry = LookupEntry(files->index, ref.entry);
  if (!entry) throw Error(std::string(kMediaWrongIndex) + " (no entry " + ref.entry + ")");
  // The range is rechecked against the data file here so that a bad index gives the empty-position
  // message rather than a write error.
  if (!entry->HasRange() || entry->length > FileSizeOf(files->data) ||
      entry->position > FileSizeOf(files->data) - entry->length) {
    throw Error(std::string(kMediaEmptyPosition) + " (" + ref.entry + ")");
  }
  if (!CopyRange(files->data, entry->position, entry->length, target,
                 StoredTransformed(ref.kind, entry->scrambled), FileAccess::Shared)) {
    throw Error("Cannot write " + std::string(target));
  }
}

std::string TempAudioPath(const Context& ctx, std::string_view kind) {
  // One fixed name per kind, so each audio fetch overwrites the previous file of that kind.
  return ctx.folders.tempDir + "Audio." + std::string(kind);
}

MediaFetch FetchMedia(Context& ctx, std::string_view reference) {
  MediaFetch result;
  const MediaReference ref = ParseMediaReference(reference);
  const std::optional<LibraryFiles> files = InstalledLibrary(ctx.folders.mediaDir, ref.library);
  if (!files) {
    // The library's absence goes to the status bar without a flash; a missing entry below flashes.
    Status(ctx, kMediaNotInstalled, false);
    return result;
  }
  const std::optional<MediaEntry> entry = LookupEntry(files->index, ref.entry, ctx.msgBox);
  if (!entry) {
    Status(ctx, kMediaWrongIndex, true);
    return result;
  }
  const std::string& kind = ref.kind;
  if (kind == "TXT" || kind == "RTF") {
    // An entry without a range skips the read and ends up with the same empty-position warning as
    // a failed read.
    std::optional<std::string> bytes =
        entry->HasRange()
            ? ReadDataRange(files->data, entry->position, entry->length, kMaxMediaInMemory)
            : std::nullopt;
    if (!bytes) {
      Show(ctx, kMediaEmptyPosition);
      return result;
    }
    // Text is delivered as raw bytes after undoing the transform; RTF is never transformed.
    if (StoredTransformed(kind, entry->scrambled))
      ByteTransformInPlace(bytes->data(), bytes->size());
    result.kind = MediaFetch::Kind::Text;
    result.text = std::move(*bytes);
  } else if (kind == "BMP" || kind == "JPG") {
    std::optional<std::string> bytes =
        entry->HasRange()
            ? ReadDataRange(files->data, entry->position, entry->length, kMaxMediaInMemory)
            : std::nullopt;
    if (!bytes) {
      // The picture warning also names the data file.
      Show(ctx, kMediaEmptyPicturePosition, files->data);
      return result;
    }
    if (StoredTransformed(kind, entry->scrambled))
      ByteTransformInPlace(bytes->data(), bytes->size());
    std::optional<Picture24> picture = kind == "JPG" ? DecodeJpeg(*bytes) : DecodeBmp(*bytes);
    // A picture that fails to decode returns the default result with no message.
    if (!picture) return result;
    result.kind = MediaFetch::Kind::Picture;
    result.picture = std::move(*picture);
  } else if (kind == "WAV" || kind == "MP3") {
    if (!entry->HasRange()) {
      Show(ctx, kMediaEmptyPosition);
      return result;
    }
    const std::string target = ResolveCase(TempAudioPath(ctx, kind));
    bool copied = false;
    try {
      copied = EnsureFolder(ctx.folders.tempDir) &&
               CopyRange(files->data, entry->position, entry->length, target, false,
                         FileAccess::Private);
    } catch (const Error&) {
      // EnsureFolder or CopyRange errors land here and are reported as the audio stream warning.
      copied = false;
    }
    if (!copied) {
      Show(ctx, kMediaAudioStream);
      return result;
    }
    result.kind = MediaFetch::Kind::Audio;
    result.audioPath = target;
  } else {
    // Any other kind is found in the index but fetches nothing.
    result.kind = MediaFetch::Kind::Nothing;
  }
  return result;
}

}  // namespace quillo
