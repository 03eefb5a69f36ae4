/*
 * Reads book index files: title records cut at the field separator, the header's option code, the
 * trailer's two section offsets, single lines fetched at byte offsets, and the walk over the level
 * and title sections. A book is read whole, by its first bytes, or one window at an offset, and
 * each line is unscrambled with the flag taken from the raw second line. ScanLevel loads the whole
 * book into an OffsetLineReader and runs Walk from one offset. WalkToLevel chains ScanLevel calls
 * from the trailer's level offset down each part of a level code. LevelWideTitles starts from
 * companion ".EDX" offsets when it gets any, else from the title-section offset.
 */
#include "books/book_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "books/book_text.h"
#include "books/scramble.h"
#include "engine/text_toolkit.h"
#include "shell/file_utils.h"
#include "shell/trace_log.h"

namespace quillo {

using book_text::DigitsValue;
using book_text::kSep;

namespace {

// Walk reads a first line with at most ten separators as a level line, and a line with eleven or
// more as a title record.
constexpr int kRecordFields = 11;

// The first count lines of file content, split as the line readers split them.
std::vector<std::string> HeadLines(std::string_view content, std::size_t count) {
  // Only the first count*(kLineBlock+2) bytes are split, so a large file is not split whole; the
  // cut may leave a partial last line, and the resize keeps at most count lines.
  std::vector<std::string> lines = SplitLines(content.substr(0, count * (kLineBlock + 2)));
  if (lines.size() > count) lines.resize(count);
  return lines;
}

// The first bytes of a file (fewer when it is shorter); false when it cannot be read.
bool ReadFileHead(std::string_view path, std::size_t bytes, std::string& out) {
  // The buffer is sized to the request and shrunk to the bytes read; an empty file gives an empty
  // out and still returns true.
  out.assign(bytes, '\0');
  int fd = ::open(SystemPath(path).c_str(), O_RDONLY);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < bytes) {
    ssize_t n = ::read(fd, out.data() + got, bytes - got);
    // An interrupted read is retried; any other error or end of file stops with what was read so
    // far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return true;
}

// Text of an offset field with "." ignored; -1 when the rest is not a decimal number.
int64_t DottedOffset(std::string_view text, int64_t fallback) {
  // For example "12.345" gives 12345; when DigitsValue yields nothing, the caller's fallback is
  // returned.
  std::string digits;
  for (char c : text) {
    if (c != '.') digits += c;
  }
  std::optional<int64_t> v = DigitsValue(digits);
  return v ? *v : fallback;
}

// The decimal number after token, up to the next "¦"; -1 when missing.
int64_t OffsetAfter(std::string_view text, std::string_view token) {
  // For text "...<token>512¦..." the result is 512; a token with no separator after it, or
  // non-decimal text before that separator, gives -1.
  std::size_t at = text.find(token);
  if (at == std::string_view::npos) return -1;
  std::string_view rest = text.substr(at + token.size());
  std::size_t end = rest.find(kSep);
  if (end == std::string_view::npos) return -1;
  std::optional<int64_t> v = DigitsValue(rest.substr(0, end));
  return v ? *v : -1;
}

// True when the code of a level line continues with a further "." after the prefix.
bool IsDeeper(std::string_view line, std::string_view prefix) {
  // The search starts prefix.size() characters into the code, so with prefix "3." the code "3.2"
  // is not deeper and "3.2.1" is.
  std::string code = GetField(line, kSep, 1);
  return code.find('.', prefix.size()) != std::string::npos;
}

// The index walk over a book held in memory.
void Walk(OffsetLineReader& reader, const std::string& prefix, int64_t start, ScanMode mode,
          ScanResult& result) {
  // A start offset outside the content leaves the result at Nothing.
  LineAt line = reader.At(start);
  if (line.atEnd) return;
  // A record-shaped first line skips the level loop and enters the title loop at this same line.
  if (CountChar(line.text, kSep) <= kRecordFields - 1) {
    bool found = false;
    bool titles = false;
    for (; !line.atEnd; line = reader.At(line.next)) {
      const std::string& t = line.text;
      if (StartsWith(t, prefix)) {
        // Once entries are found, a deeper code ends the list, except under the top prefix "0",
        // where deeper lines are taken too.
        if (found && prefix != "0" && IsDeeper(t, prefix)) break;
        TtableStr2Col entry{GetField(t, kSep, 1), GetField(t, kSep, 2), GetField(t, kSep, 3)};
        // Erasing two characters turns a top-level key "0.3" into "3", the form WalkToLevel
        // compares against.
        if (StartsWith(entry.Key, "0")) entry.Key.erase(0, 2);
        result.levels.push_back(std::move(entry));
        found = true;
      } else if (found) {
        break;
      } else if (StartsWith(t, kLevelsEnd)) {
        titles = true;
        line = reader.At(line.next);
        break;
      }
    }
    if (found) {
      result.state = ScanState::Levels;
      return;
    }
    // The content ended with no match and no marker: the state stays Nothing.
    if (!titles) return;
  }
  for (; !line.atEnd; line = reader.At(line.next)) {
    // TakeAll keeps every line to the end of the file, the titles-end marker and non-matching
    // lines included.
    if (mode == ScanMode::TakeAll) {
      result.titleLines.push_back(std::move(line.text));
      continue;
    }
    if (StartsWith(line.text, kTitlesEnd)) break;
    if (StartsWith(line.text, prefix)) {
      result.titleLines.push_back(std::move(line.text));
    } else if (mode == ScanMode::Run && !result.titleLines.empty()) {
      break;
    }
  }
  if (!result.titleLines.empty()) result.state = ScanState::Titles;
}

// The text before the first CR LF of the window starting at data[0]; nothing without one.
std::optional<std::size_t> LineLengthInWindow(const char* data, std::size_t avail,
                                              std::size_t window) {
  // Only the first min(avail, window) bytes are searched, and a CR as the last byte does not
  // count. With window 2049, a 2047-byte line fits with its CR LF, but a 2048-byte line does not.
  std::size_t n = std::min(avail, window);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (data[i] == '\r' && data[i + 1] == '\n') return i;
  }
  return std::nullopt;
}

}  // namespace

// --- Title records ------------------------------------------------------------------------------

std::string RecordToLine(const TdBaseJob& r) {
  // Every field, the last included, gets a trailing separator, so a record line holds eleven
  // separators plus any that lie inside the fields.
  std::string line;
  for (const std::string* f :
       {&r.Code, &r.Title, &r.Example, &r.Quantity, &r.LineCount, &r.Location, &r.MergeGroup,
        &r.SpCode, &r.LevelKey, &r.Extra10, &r.Extra11}) {
    line += *f;
    line += kSep;
  }
  return line;
}

std::optional<TdBaseJob> LineToRecord(std::string_view line) {
  // Lines with more than eleven separators are accepted and the text after the eleventh is
  // dropped; the count check keeps each find below from returning npos.
  if (CountChar(line, kSep) < kRecordFields) return std::nullopt;
  TdBaseJob r;
  std::string* fields[] = {&r.Code,      &r.Title,    &r.Example,    &r.Quantity,
                           &r.LineCount, &r.Location, &r.MergeGroup, &r.SpCode,
                           &r.LevelKey,  &r.Extra10,  &r.Extra11};
  std::size_t start = 0;
  for (std::string* f : fields) {
    std::size_t end = line.find(kSep, start);
    *f = std::string(line.substr(start, end - start));
    start = end + 1;
  }
  return r;
}

std::vector<TdBaseJob> ReadTitleRecords(const std::vector<std::string>& lines) {
  std::vector<TdBaseJob> records;
  for (const std::string& line : lines) {
    std::optional<TdBaseJob> r = LineToRecord(line);
    // Reading stops at the first short line instead of skipping it, so later lines are never read.
    if (!r) break;
    records.push_back(std::move(*r));
  }
  return records;
}

int64_t LocationOffset(std::string_view location) {
  // "1234-x" gives 1234; without a "-" the whole text is parsed; when DigitsValue yields nothing
  // the result is -1.
  std::optional<int64_t> v = DigitsValue(location.substr(0, location.find('-')));
  return v ? *v : -1;
}

// --- Header and trailer -------------------------------------------------------------------------

BookOptions ReadBookOptions(std::string_view header) {
  BookOptions o;
  // An eight-character code "0102A123" gives practice1 "01", practice2 "02" and type 'A'; a code
  // of seven or fewer characters leaves typeLetter '\0', so HasAnswerBank is false.
  o.code = Trim(GetField(header, ';', 3));
  if (o.code.size() > 7) {
    o.positional = true;
    o.practice1 = o.code.substr(0, 2);
    o.practice2 = o.code.substr(2, 2);
    o.typeLetter = o.code[4];
  }
  return o;
}

bool HasAnswerBank(std::string_view header) { return ReadBookOptions(header).typeLetter == 'A'; }

bool UpdatesByCode(std::string_view header) {
  // A plain substring search over the whole header, not a test of one field.
  return header.find("UP.Y") != std::string_view::npos;
}

BookTrailer ParseBookTrailer(std::string_view trailer) {
  // Each offset falls back to -1 on its own.
  return {OffsetAfter(trailer, kLevelToken), OffsetAfter(trailer, kTitleToken)};
}

BookBasics ReadBookBasics(std::string_view bookPath, std::string_view keyDigits) {
  BookBasics b;
  std::string content;
  // An unreadable file leaves the defaults: readable false, scrambled true, both offsets -1.
  if (!ReadWholeFile(bookPath, content)) return b;
  b.readable = true;
  std::vector<std::string> head = HeadLines(content, 2);
  // Missing lines are padded with empty strings, so head[1] exists even for an empty file.
  head.resize(2);
  b.rawHeader = head[1];
  b.scrambled = IsScrambled(b.rawHeader);
  b.title = UnscrambleLine(head[0], b.scrambled, keyDigits);
  b.header = UnscrambleLine(b.rawHeader, b.scrambled, keyDigits);
  std::vector<std::string> lines = SplitLines(content);
  // The trailer is the last non-empty line, so trailing blank lines are skipped; with none, both
  // offsets stay -1.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->empty()) continue;
    b.trailer = ParseBookTrailer(UnscrambleLine(*it, b.scrambled, keyDigits));
    break;
  }
  return b;
}

// --- Level entries
// --------------------------------------------------------------------------------

int64_t LevelBackOffset(std::string_view info, int64_t levelSectionOffset) {
  // Info "1.200-3.400" gives back 1200 and enter 3400; without a "-" both functions give
  // levelSectionOffset.
  std::size_t dash = info.find('-');
  if (dash == std::string_view::npos) return levelSectionOffset;
  return DottedOffset(info.substr(0, dash), levelSectionOffset);
}

int64_t LevelEnterOffset(std::string_view info, int64_t levelSectionOffset) {
  std::size_t dash = info.find('-');
  if (dash == std::string_view::npos) return levelSectionOffset;
  return DottedOffset(info.substr(dash + 1), levelSectionOffset);
}

bool HasVocabularyColumns(std::string_view text) { return CountChar(text, ';') == 3; }

std::string VocabularyColumns(std::string_view text, int lookAt1, int tryLookAt2, int fillIn3) {
  // Language n takes field n+1, so English (3) adds the fourth column; a language of zero or below
  // adds nothing.
  std::string out = GetField(text, ";", 1);
  for (int language : {lookAt1, tryLookAt2, fillIn3}) {
    if (language > 0) out += " - " + GetField(text, ";", language + 1);
  }
  return Trim(out);
}

// --- Reading by offset
// ----------------------------------------------------------------------------

LineAt ReadLineAt(std::string_view path, int64_t offset, bool scrambled, std::string_view keyDigits,
                  std::size_t window) {
  LineAt r;
  r.next = offset;
  // A window under two bytes cannot hold a CR LF; like a negative offset, it returns atEnd with
  // next equal to offset.
  if (offset < 0 || window < 2) return r;
  int fd = ::open(SystemPath(path).c_str(), O_RDONLY);
  if (fd < 0) return r;
  std::string buf(window, '\0');
  std::size_t got = 0;
  while (got < window) {
    // pread reads at the absolute offset, and the loop fills the window or stops at end of file.
    ssize_t n = ::pread(fd, buf.data() + got, window - got,
                        static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // An offset at or past the end reads nothing, so atEnd stays true.
  if (got == 0) return r;
  r.atEnd = false;
  std::optional<std::size_t> len = LineLengthInWindow(buf.data(), got, window);
  if (len) {
    r.text = UnscrambleLine(std::string_view(buf.data(), *len), scrambled, keyDigits);
    r.next = offset + static_cast<int64_t>(*len) + 2;
  } else {
    // No CR LF in the window gives empty text and next = offset + 2, so a chain of reads steps
    // through an overlong line two bytes at a time.
    r.next = offset + 2;
  }
  return r;
}

// Clamping to at least 2 keeps window_ - 2 from wrapping below zero in At.
OffsetLineReader::OffsetLineReader(std::string content, bool scrambled, std::string keyDigits,
                                   std::size_t window)
    : content_(std::move(content)),
      scrambled_(scrambled),
      key_(std::move(keyDigits)),
      window_(window < 2 ? 2 : window) {}

std::size_t OffsetLineReader::NextCrLf(std::size_t from) {
  // No CR LF lies in [memoFrom_, memoAt_), so any from in that range finds the same one; with
  // memoAt_ npos, any from past memoFrom_ finds none.
  if (memoFrom_ != std::string::npos && from >= memoFrom_ &&
      (memoAt_ == std::string::npos || from <= memoAt_)) {
    return memoAt_;
  }
  std::size_t at = from;
  for (;;) {
    at = content_.find('\r', at);
    // A CR that is the last byte, or no CR at all, gives npos.
    if (at == std::string::npos || at + 1 >= content_.size()) {
      at = std::string::npos;
      break;
    }
    if (content_[at + 1] == '\n') break;
    // A lone CR is skipped and the search goes on after it.
    ++at;
  }
  memoFrom_ = from;
  memoAt_ = at;
  return at;
}

LineAt OffsetLineReader::At(int64_t offset) {
  LineAt r;
  r.next = offset;
  if (offset < 0 || offset >= Size()) return r;
  r.atEnd = false;
  auto from = static_cast<std::size_t>(offset);
  std::size_t crlf = NextCrLf(from);
  // The CR LF must begin within window_ - 2 bytes of from, the same limit as ReadLineAt; a longer
  // line gives empty text and +2.
  if (crlf != std::string::npos && crlf - from <= window_ - 2) {
    r.text = UnscrambleLine(std::string_view(content_).substr(from, crlf - from), scrambled_, key_);
    r.next = offset + static_cast<int64_t>(crlf - from) + 2;
  } else {
    r.next = offset + 2;
  }
  return r;
}

// --- The index walk
// -------------------------------------------------------------------------------

char ScanStateChar(ScanState state) {
  switch (state) {
    case ScanState::Levels: return '0';
    case ScanState::Titles: return '1';
    case ScanState::Nothing: break;
  }
  return 'N';
}

ScanResult ScanLevel(std::string_view bookPath, std::string_view prefix, int64_t startOffset,
                     ScanMode mode, std::string_view keyDigits, TraceLog& trace) {
  ScanResult result;
  // "0." and "0" both walk the top level; an empty prefix reads nothing and ends as Nothing with
  // the trace line.
  std::string p(prefix == "0." ? std::string_view("0") : prefix);
  std::string content;
  if (!p.empty() && ReadWholeFile(bookPath, content)) {
    std::vector<std::string> head = HeadLines(content, 2);
    // A one-line file is tested with an empty second line.
    bool scrambled = IsScrambled(head.size() > 1 ? head[1] : "");
    OffsetLineReader reader(std::move(content), scrambled, std::string(keyDigits));
    Walk(reader, p, startOffset, mode, result);
  }
  // The trace is written for every Nothing result, whatever the cause.
  if (result.state == ScanState::Nothing) trace.Trace(kNoDataTrace);
  return result;
}

std::optional<ScanResult> WalkToLevel(std::string_view bookPath, std::string_view levelCode,
                                      std::string_view keyDigits, TraceLog& trace) {
  BookBasics basics = ReadBookBasics(bookPath, keyDigits);
  // top is -1 when the trailer lacks its token; the scan then gives Nothing, and any non-empty
  // code ends as nothing.
  const int64_t top = basics.trailer.levelOffset;
  ScanResult result = ScanLevel(bookPath, "0", top, ScanMode::Run, keyDigits, trace);
  std::string code(levelCode);
  std::string walked;
  std::size_t pos = 0;
  // Code "3.2" first looks up "3" among the top entries and scans its children with prefix "3.";
  // it then looks up "3.2" there and scans with prefix "3.2.".
  while (pos < code.size()) {
    std::size_t dot = code.find('.', pos);
    if (dot == std::string::npos) dot = code.size();
    walked = code.substr(0, dot);
    pos = dot + 1;
    // A level that lists titles instead of sub-levels ends the walk when the code has further
    // parts.
    if (result.state != ScanState::Levels) return std::nullopt;
    const TtableStr2Col* entry = nullptr;
    for (const TtableStr2Col& e : result.levels) {
      if (e.Key == walked) {
        entry = &e;
        break;
      }
    }
    if (!entry) return std::nullopt;
    // An Info part that is not decimal makes LevelEnterOffset fall back to top.
    result = ScanLevel(bookPath, walked + ".", LevelEnterOffset(entry->Info, top), ScanMode::Run,
                       keyDigits, trace);
  }
  return result;
}

std::vector<std::string> LevelWideTitles(std::string_view bookPath, std::string_view levelCode,
                                         std::string_view keyDigits, TraceLog& trace, bool useEdx) {
  const std::string prefix = std::string(levelCode) + ".";
  std::vector<int64_t> offsets;
  if (useEdx) offsets = FindEdxOffsets(bookPath, prefix);
  std::vector<std::string> lines;
  // Section mode takes every title whose code starts with the prefix, so sub-level titles come
  // too.
  if (offsets.empty()) {
    int64_t section = ReadBookBasics(bookPath, keyDigits).trailer.titleOffset;
    return ScanLevel(bookPath, prefix, section, ScanMode::Section, keyDigits, trace).titleLines;
  }
  // Runs are joined in offset order, and each ScanLevel call rereads the whole book.
  for (int64_t offset : offsets) {
    ScanResult r = ScanLevel(bookPath, prefix, offset, ScanMode::Run, keyDigits, trace);
    lines.insert(lines.end(), r.titleLines.begin(), r.titleLines.end());
  }
  return lines;
}

// --- Companion offset index
// ------------------------------------------------------------------------

std::string EdxPathOf(std::string_view bookPath) {
  std::string folder = GetFolderPart(bookPath);
  std::string name = FileNameOf(bookPath);
  // Only the file name's last extension is removed; a name without a dot just gets ".EDX"
  // appended.
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return folder + name + ".EDX";
}

std::vector<int64_t> FindEdxOffsets(std::string_view bookPath, std::string_view prefix) {
  std::vector<int64_t> offsets;
  std::string content;
  // The first line must hold a decimal base between the first separator and the next "."; field 2
  // must hold "." then ":" with only digits, x or X between them.
  if (prefix.empty() || !ReadWholeFile(EdxPathOf(bookPath), content)) return offsets;
  std::vector<std::string> lines = SplitLines(content);
  if (lines.empty()) return offsets;
  const std::string& first = lines.front();
  std::size_t bar = first.find(kSep);
  if (bar == std::string::npos) return offsets;
  std::size_t dot = first.find('.', bar + 1);
  if (dot == std::string::npos) return offsets;
  std::optional<int64_t> base = DigitsValue(std::string_view(first).substr(bar + 1, dot - bar - 1));
  std::string field2 = GetField(first, kSep, 2);
  std::size_t fdot = field2.find('.');
  std::size_t colon = fdot == std::string::npos ? fdot : field2.find(':', fdot + 1);
  if (!base || colon == std::string::npos) return offsets;
  std::string check;
  for (char c : field2.substr(fdot + 1, colon - fdot - 1)) {
    if (c != 'x' && c != 'X') check += c;
  }
  if (!IsDigitsOnly(check)) return offsets;
  bool inRun = false;
  // Base 1000 and matching lines with field 2 values 10, 20, then a non-matching line, then 50
  // give 1010 and 1050.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::optional<int64_t> rel;
    if (StartsWith(lines[i], prefix)) rel = DigitsValue(GetField(lines[i], kSep, 2));
    // A matching line whose field 2 is not decimal also ends a run.
    if (rel && !inRun) offsets.push_back(*rel + *base);
    inRun = rel.has_value();
  }
  return offsets;
}

// --- Installed books -----------------------------------------------------------------------------

std::vector<TtableStr2Col> ListBooks(std::string_view booksDir, std::string_view keyDigits) {
  std::vector<std::string> paths;
  ListFolder(booksDir, "*.IDX", paths, true, true, false);
  std::vector<TtableStr2Col> books;
  for (const std::string& path : paths) {
    std::string content;
    // Only the first two line blocks are read, and unreadable files are skipped without notice.
    if (!ReadFileHead(path, 2 * (kLineBlock + 2), content)) continue;
    std::vector<std::string> head = HeadLines(content, 2);
    head.resize(2);
    std::string caption = UnscrambleLine(head[0], IsScrambled(head[1]), keyDigits);
    // A book with an empty caption is left out.
    if (caption.empty()) continue;
    books.push_back({path, caption, ""});
  }
  return books;
}

}  // namespace quillo
