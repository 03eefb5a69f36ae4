/*
 * Compiles a line-oriented UTF-8 source text into a book, and prints a book back as such a source.
 * SourceReader reads the text in one pass into a Source tree of levels, titles and exercise lines,
 * converting each line to Windows-1252 and throwing a BookSourceError that names the source line;
 * its Finish step then settles each title's quantity and line count. BuildBook checks the header,
 * and LayOutBook places the exercise lines, the level section and the title records while counting
 * byte offsets. The lines are then scrambled or left plain and joined into the idx text, with the
 * edx offset index beside it. WriteBuiltBook stores both files, and DumpBook runs BookPrinter over
 * an existing book.
 */
#include "books/book_builder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "books/book_files.h"
#include "books/book_layout.h"
#include "books/book_text.h"
#include "books/scramble.h"
#include "engine/template_functions.h"
#include "engine/text_toolkit.h"
#include "shell/codec.h"
#include "shell/file_utils.h"
#include "shell/seams.h"
#include "shell/trace_log.h"

namespace quillo {

using book_text::DigitsValue;
using book_text::kSep;

namespace {

// Upper bound for quantity and linecount values, enforced by Count.
constexpr int kMaxNumber = 999999;

// Only G1 and GD1: for these codes DefaultQuantity is fixed at 3, and Finish allows a line count
// above the exercise lines when it equals the quantity.
bool UsesOneLine(std::string_view spCode) { return spCode == "G1" || spCode == "GD1"; }

// Whether some field of an exercise line, taken as a template, has inline functions that never
// come to an end (tried once with fixed draws; other template errors belong to generation).
bool HasEndlessTemplate(std::string_view line) {
  StdRandomSource random;
  // A fixed seed gives every trial of the same line the same draws, so a source either always
  // builds or always fails here.
  random.FixSeed(1);
  for (const std::string& field : SplitAll(kSep, line)) {
    if (field.find('_') == std::string::npos) continue;
    try {
      ExpandInlineFunctions(PrepareTemplateText(field, random), random);
    } catch (const TemplateNoEndError&) {
      // The first endless field decides; the fields after it are not tried.
      return true;
    } catch (const Error&) {
    }
  }
  return false;
}

bool IsKnownSpCode(std::string_view code) {
  // The empty code is accepted, so a title without an spcode field passes; the list matches the
  // one in the TitleField error message.
  for (std::string_view known : {"", "LO1", "LO2", "PQ1", "VO1", "STB", "G1n", "G1", "GD1"}) {
    if (code == known) return true;
  }
  return false;
}

// --- Reading the source
// ---------------------------------------------------------------------------

struct SrcTitle {
  // Source line of the title, used for its errors in Finish.
  int line = 0;
  std::string code;
  TdBaseJob rec;
  // Left empty when not given, so Finish can tell a given value from a default and point its error
  // at quantityLine rather than the title line.
  std::optional<int> quantity;
  int quantityLine = 0;
  std::optional<int> lineCount;
  int lineCountLine = 0;
  // Used only to refuse a field given twice for the same title.
  std::map<std::string, int> given;  // field name -> source line
  // Pairs of source line and exercise line text; the text always has kSep at both ends for "> "
  // lines, and is as written for ">>" lines.
  std::vector<std::pair<int, std::string>> lines;
};

// A level ends up with either children or titles: Directive refuses sub-levels under a level with
// titles, and titles always go to the most recently declared level.
struct SrcLevel {
  int line = 0;
  std::string code;
  std::string caption;
  // Index into Source::levels, -1 for a top-level code such as "2".
  int parent = -1;
  std::vector<int> children;
  std::vector<SrcTitle> titles;
};

// Each *Line field stays 0 while its field is absent, which is how Finish detects a missing
// "book:" or "header:".
struct Source {
  std::string book;
  int bookLine = 0;
  std::string header;
  int headerLine = 0;
  bool scramble = false;
  int scrambleLine = 0;
  std::vector<SrcLevel> levels;
  // Indexes of the top-level levels, in declaration order.
  std::vector<int> roots;
};

// Reads in a single pass: each line is handled against the state left by the previous ones
// (current_ and inTitle_), so declaration order matters.
class SourceReader {
 public:
  explicit SourceReader(std::string_view name) : name_(name) {}

  [[noreturn]] void Fail(int line, const std::string& message) const {
    // Every source error goes through here, carrying the source name and a line number.
    throw BookSourceError(name_, line, message);
  }

  Source Read(std::string_view text);

 private:
  std::string ToCp1252(std::string_view utf8, int line) const;
  void Directive(const std::string& name, const std::string& arg, const std::string& value,
                 int line);
  void TitleField(const std::string& name, const std::string& value, int line);
  void ExerciseLine(std::string text, int line);
  void Finish();

  std::string name_;
  Source src_;
  // Level code to index in src_.levels; lets a parent be looked up by the code of its child.
  std::map<std::string, int> levelIndex_;
  // Title code to source line across the whole book, so an explicit code colliding with an
  // automatic one is also refused.
  std::map<std::string, int> titleCodes_;
  std::map<std::string, int> topFields_;
  int current_ = -1;  // the level titles go to
  // True from a title until the next level line; gates title fields and exercise lines.
  bool inTitle_ = false;
};

// The code point of one UTF-8 sequence, nothing when it is not valid UTF-8.
std::optional<char32_t> DecodeOne(std::string_view s) {
  auto b0 = static_cast<unsigned char>(s[0]);
  // Sequence length from the lead byte. Worked example: C3 A9 gives len 2, cp 0x03, then (0x03 <<
  // 6) | 0x29 = 0xE9.
  std::size_t len = b0 < 0x80             ? 1
                    : (b0 & 0xE0) == 0xC0 ? 2
                    : (b0 & 0xF0) == 0xE0 ? 3
                    : (b0 & 0xF8) == 0xF0 ? 4
                                          : 0;
  // A sequence cut short at the end of the text fails here, because its size is below len.
  if (len == 0 || len != s.size()) return std::nullopt;
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

std::string SourceReader::ToCp1252(std::string_view utf8, int line) const {
  std::string out;
  std::size_t i = 0;
  // Converts one character at a time so an error can name the offending character; a stray
  // continuation byte counts as length 1 and then fails as invalid UTF-8.
  while (i < utf8.size()) {
    auto b0 = static_cast<unsigned char>(utf8[i]);
    std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
    std::string_view one = utf8.substr(i, len);
    std::string converted;
    if (!Utf8ToCp1252(one, converted)) {
      std::optional<char32_t> cp = DecodeOne(one);
      if (!cp) Fail(line, "the text is not valid UTF-8");
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*cp));
      // Valid UTF-8 with no Windows-1252 form, reported by code point, e.g. "U+4E2D".
      Fail(line, std::string("the character ") + code + " cannot be written in Windows-1252");
    }
    out += converted;
    // Advancing by one.size() rather than len keeps i within the text when the last sequence is
    // truncated.
    i += one.size();
  }
  return out;
}

std::string TrimSpaces(std::string_view s) {
  // Only spaces and tabs count; an all-blank string gives "".
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  std::size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// A level code: numbers from 1 without leading zeros, joined by ".".
bool IsLevelCode(std::string_view code) {
  // Examples: "2" and "2.10" pass, "2.01" and "0" fail on the leading zero, and a part of ten
  // digits fails on length.
  std::size_t pos = 0;
  while (true) {
    std::size_t dot = code.find('.', pos);
    std::string_view part = code.substr(pos, dot == std::string_view::npos ? dot : dot - pos);
    if (!IsDigitsOnly(part) || part[0] == '0' || part.size() > 9) return false;
    if (dot == std::string_view::npos) return true;
    pos = dot + 1;
  }
}

std::optional<int> Count(std::string_view text) {
  std::optional<int64_t> v = DigitsValue(text);
  // Accepts 1 to kMaxNumber; "0", "1000000" and non-digit text give nothing.
  if (!v || *v < 1 || *v > kMaxNumber) return std::nullopt;
  return static_cast<int>(*v);
}

Source SourceReader::Read(std::string_view text) {
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counts every physical line, skipped ones included, so error numbers match the line numbers
    // shown in an editor.
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::size_t first = raw.find_first_not_of(" \t");
    // Blank lines and lines whose first non-blank character is '#' are comments.
    if (first == std::string_view::npos || raw[first] == '#') continue;
    if (raw.find('\r') != std::string_view::npos) Fail(lineNo, "a carriage return inside a line");
    // Leading blanks are dropped before conversion, so line is never empty here and line[0] can be
    // read.
    std::string line = ToCp1252(raw.substr(first), lineNo);
    // "> t" is a template and becomes kSep + t + kSep, e.g. "> abc" gives kSep "abc" kSep; ">>"
    // gives the whole line as written, separators included. One space after the marker is dropped.
    if (line[0] == '>') {
      bool whole = line.size() > 1 && line[1] == '>';
      std::string rest = line.substr(whole ? 2 : 1);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (!whole) {
        if (rest.find(kSep) != std::string::npos) {
          Fail(lineNo, "a template cannot hold \"\xA6\" (write the whole line with \">>\")");
        }
        if (rest.empty()) Fail(lineNo, "an exercise line needs a template");
        rest = std::string(1, kSep) + rest + kSep;
      } else if (rest.empty()) {
        Fail(lineNo, "an exercise line cannot be empty");
      }
      ExerciseLine(std::move(rest), lineNo);
      continue;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      Fail(lineNo,
           "expected \"name: value\", a level, a title or an exercise line (\"> template\")");
    }
    // "name arg: value", split at the first colon only. For "Level 2.1: Caption" the name is
    // "level", the arg "2.1" and the value "Caption"; colons after the first stay in the value.
    std::string head = TrimSpaces(line.substr(0, colon));
    std::string value = TrimSpaces(line.substr(colon + 1));
    std::size_t space = head.find_first_of(" \t");
    std::string name = LowerAscii(head.substr(0, space));
    std::string arg = space == std::string::npos ? "" : TrimSpaces(head.substr(space));
    // Fields are written into records joined by kSep, so a value must not hold it.
    if (value.find(kSep) != std::string::npos) {
      Fail(lineNo, "a field cannot hold \"\xA6\"");
    }
    if (!arg.empty() && name != "level" && name != "title") {
      Fail(lineNo, "unknown field \"" + head + "\"");
    }
    Directive(name, arg, value, lineNo);
  }
  Finish();
  return std::move(src_);
}

void SourceReader::Directive(const std::string& name, const std::string& arg,
                             const std::string& value, int line) {
  if (name == "book" || name == "header" || name == "scramble") {
    // book, header and scramble may each appear once; the error reports the line of the first
    // occurrence.
    auto [it, fresh] = topFields_.emplace(name, line);
    if (!fresh) {
      Fail(line,
           "\"" + name + "\" is given twice (first on line " + std::to_string(it->second) + ")");
    }
    if (name == "book") {
      src_.book = value;
      src_.bookLine = line;
    } else if (name == "header") {
      src_.header = value;
      src_.headerLine = line;
    } else {
      std::string v = LowerAscii(value);
      if (v != "yes" && v != "no") Fail(line, "scramble must be \"yes\" or \"no\"");
      src_.scramble = v == "yes";
      src_.scrambleLine = line;
    }
    return;
  }
  if (name == "level") {
    if (arg.empty()) Fail(line, "a level needs its code, as in \"level 2.1: Caption\"");
    if (!IsLevelCode(arg)) {
      Fail(line, "level code \"" + arg + "\" must be numbers from 1 joined by \".\" (1, 2, 2.1)");
    }
    if (auto it = levelIndex_.find(arg); it != levelIndex_.end()) {
      Fail(line, "level " + arg + " is declared twice (first on line " +
                     std::to_string(src_.levels[it->second].line) + ")");
    }
    if (value.empty()) Fail(line, "level " + arg + " has no caption");
    SrcLevel level;
    level.line = line;
    level.code = arg;
    level.caption = value;
    // The code up to the last dot is the parent code, e.g. "2.1.3" needs "2.1", which must already
    // be declared.
    std::size_t dot = arg.rfind('.');
    int index = static_cast<int>(src_.levels.size());
    if (dot == std::string::npos) {
      src_.roots.push_back(index);
    } else {
      std::string parentCode = arg.substr(0, dot);
      auto parent = levelIndex_.find(parentCode);
      if (parent == levelIndex_.end()) {
        Fail(line, "level " + arg + " comes before its parent level " + parentCode);
      }
      SrcLevel& p = src_.levels[parent->second];
      if (!p.titles.empty()) {
        Fail(line, "level " + parentCode + " holds titles and cannot hold sub-levels too");
      }
      level.parent = parent->second;
      p.children.push_back(index);
    }
    levelIndex_[arg] = index;
    src_.levels.push_back(std::move(level));
    // A new level becomes the target of later titles, and clearing inTitle_ refuses title fields
    // until a title line comes.
    current_ = index;
    inTitle_ = false;
    return;
  }
  if (name == "title") {
    if (current_ < 0) Fail(line, "a title must follow a level");
    SrcLevel& level = src_.levels[current_];
    if (value.empty()) Fail(line, "a title needs its text");
    std::string code;
    if (!arg.empty()) {
      std::string prefix = level.code + ".";
      // An explicit code must extend the current level's code, e.g. "title 3.7" under level 3;
      // "3.x" or "4.1" fail.
      std::string number = StartsWith(arg, prefix) ? arg.substr(prefix.size()) : "";
      if (!IsDigitsOnly(number) || number.size() > 9) {
        Fail(line, "title code \"" + arg + "\" must be the level code " + level.code +
                       " followed by \".\" and a number");
      }
      code = arg;
    } else {
      // Without a code, the number follows the previous title's last part: first title 3.1, and
      // after an explicit 3.5 the next gets 3.6.
      int next = 1;
      if (!level.titles.empty()) {
        const std::string& prev = level.titles.back().code;
        std::optional<int64_t> n = DigitsValue(prev.substr(prev.rfind('.') + 1));
        next = static_cast<int>(n.value_or(0) + 1);
      }
      code = level.code + "." + std::to_string(next);
    }
    if (auto it = titleCodes_.find(code); it != titleCodes_.end()) {
      Fail(line, "title code " + code + " is used twice (first on line " +
                     std::to_string(it->second) + ")");
    }
    titleCodes_[code] = line;
    SrcTitle title;
    title.line = line;
    title.code = code;
    title.rec.Code = code;
    title.rec.Title = value;
    level.titles.push_back(std::move(title));
    inTitle_ = true;
    return;
  }
  // Every other known name is a field of the current title; anything else is unknown.
  static const char* const kTitleFields[] = {"example", "quantity", "linecount", "merge",
                                             "spcode",  "levelkey", "extra10",   "extra11"};
  for (const char* field : kTitleFields) {
    if (name == field) {
      TitleField(name, value, line);
      return;
    }
  }
  Fail(line, "unknown field \"" + name + "\"");
}

void SourceReader::TitleField(const std::string& name, const std::string& value, int line) {
  if (!inTitle_) Fail(line, "\"" + name + "\" belongs to a title");
  // Fields apply to the most recent title of the current level, the one inTitle_ refers to.
  SrcTitle& t = src_.levels[current_].titles.back();
  if (!t.given.emplace(name, line).second) {
    Fail(line, "\"" + name + "\" is given twice for this title");
  }
  if (name == "example") {
    t.rec.Example = value;
  } else if (name == "quantity" || name == "linecount") {
    std::optional<int> n = Count(value);
    if (!n) Fail(line, name + " must be a whole number from 1 to " + std::to_string(kMaxNumber));
    if (name == "quantity") {
      t.quantity = n;
      t.quantityLine = line;
    } else {
      t.lineCount = n;
      t.lineCountLine = line;
    }
  } else if (name == "merge") {
    // Empty, or one letter A to Z.
    if (!value.empty() && (value.size() != 1 || value[0] < 'A' || value[0] > 'Z')) {
      Fail(line, "merge must be one letter from A to Z");
    }
    t.rec.MergeGroup = value;
  } else if (name == "spcode") {
    if (!IsKnownSpCode(value)) {
      Fail(line, "unknown spcode \"" + value +
                     "\" (use LO1, LO2, PQ1, VO1, STB, G1n, G1 or GD1, or leave it empty)");
    }
    t.rec.SpCode = value;
  } else if (name == "levelkey") {
    std::string_view digits = value;
    // An optional leading minus, then up to nine digits; an empty value is allowed and kept as
    // text.
    if (StartsWith(digits, "-")) digits.remove_prefix(1);
    if (!value.empty() && (!IsDigitsOnly(digits) || digits.size() > 9)) {
      Fail(line, "levelkey must be a whole number");
    }
    t.rec.LevelKey = value;
  } else if (name == "extra10") {
    t.rec.Extra10 = value;
  } else {
    t.rec.Extra11 = value;
  }
}

void SourceReader::ExerciseLine(std::string text, int line) {
  if (!inTitle_) Fail(line, "an exercise line belongs to a title");
  // Checked as the line is read, so the error points at the exercise line itself.
  if (HasEndlessTemplate(text))
    Fail(line,
         "the template functions of this line never come to an end (a \"_NAME(\" "
         "without its \")\"?)");
  src_.levels[current_].titles.back().lines.emplace_back(line, std::move(text));
}

void SourceReader::Finish() {
  if (src_.bookLine == 0) Fail(1, "the source has no \"book:\" line (the book's title)");
  if (src_.book.empty()) Fail(src_.bookLine, "the book's title is empty");
  if (src_.headerLine == 0) Fail(1, "the source has no \"header:\" line");
  if (src_.header.empty()) Fail(src_.headerLine, "the header is empty");
  if (src_.levels.empty()) Fail(1, "the source has no level");
  for (SrcLevel& level : src_.levels) {
    // A level whose caption starts with '-' may stay empty; Directive guarantees a caption is
    // never empty, so caption[0] can be read.
    if (level.children.empty() && level.titles.empty() && level.caption[0] != '-') {
      Fail(level.line, "level " + level.code + " has neither sub-levels nor titles");
    }
    for (SrcTitle& t : level.titles) {
      const int lines = static_cast<int>(t.lines.size());
      if (lines == 0) Fail(t.line, "title \"" + t.rec.Title + "\" has no exercise lines");
      // Worked example: a plain title with 5 lines and neither field gives quantity 3 and count 5.
      // A G1 title with 1 line gives quantity 3 and count max(1, 3) = 3, allowed below because it
      // equals the quantity.
      int quantity = t.quantity.value_or(DefaultQuantity(t.rec.SpCode, lines));
      int count = t.lineCount.value_or(DefaultLineCount(t.rec.SpCode, lines, quantity));
      if (quantity > count) {
        Fail(t.quantity ? t.quantityLine : t.line,
             "quantity " + std::to_string(quantity) + " is more than the line count " +
                 std::to_string(count) + ": this title would give no questions");
      }
      // Example: a G1 title with 1 line and an explicit linecount of 4 fails, since 4 is not the
      // quantity 3.
      if (count > lines && !(UsesOneLine(t.rec.SpCode) && quantity == count)) {
        Fail(t.lineCount ? t.lineCountLine : t.line,
             "linecount " + std::to_string(count) + " is more than the " + std::to_string(lines) +
                 " exercise lines of this title: generation would read the lines of the next "
                 "title" +
                 (UsesOneLine(t.rec.SpCode) ? " (for G1 and GD1 it may only be more when it "
                                              "equals the quantity)"
                                            : ""));
      }
      t.rec.Quantity = std::to_string(quantity);
      t.rec.LineCount = std::to_string(count);
    }
  }
}

// --- Laying out the book
// --------------------------------------------------------------------------

struct OutLine {
  std::string text;
  // 0 for lines that come from no source line (end tokens and the trailer).
  int sourceLine;
};

std::string Num(int64_t v) { return std::to_string(v); }

}  // namespace

// The message reads "file:line: message"; the parts stay available separately as well.
BookSourceError::BookSourceError(std::string file, int line, std::string message)
    : Error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}

int DefaultQuantity(std::string_view spCode, int exerciseLines) {
  // Examples: 2 lines give 2 and 7 lines give 3; max keeps the value at 1 even for 0 lines.
  return UsesOneLine(spCode) ? 3 : std::max(1, std::min(3, exerciseLines));
}

int DefaultLineCount(std::string_view spCode, int exerciseLines, int quantity) {
  return UsesOneLine(spCode) ? std::max(exerciseLines, quantity) : exerciseLines;
}

namespace {

// Refuses a header that would not read back as the book it is built as.
void CheckHeader(const SourceReader& reader, const Source& src, bool scrambled,
                 std::string_view keyDigits) {
  // Three checks: a plain header must not look scrambled, an option code counts only when
  // positional, and a scrambled header must still be seen as scrambled.
  if (!scrambled && IsScrambled(src.header)) {
    reader.Fail(src.headerLine,
                "the header of a plain book must contain \"er.A\" and not \"er.C\" (start it "
                "with \"Ver.A\")");
  }
  if (BookOptions o = ReadBookOptions(src.header); !o.code.empty() && !o.positional) {
    reader.Fail(src.headerLine, "the option code \"" + o.code +
                                    "\" (header field 3) counts only with at least 8 characters");
  }
  // The header is scrambled as BuildBook will scramble it, then tested as a reader would test it.
  if (scrambled && !IsScrambled(ScrambleLine(src.header, true, keyDigits))) {
    reader.Fail(src.headerLine,
                "scrambled, this header would read as plain; change a character of it");
  }
}

// The book's lines in file order with the source lines they come from, and its offset index.
struct BookLines {
  std::vector<OutLine> lines;
  // Each entry is a title code, kSep, its record's offset relative to titleOffset, and kSep.
  std::vector<std::string> edx;  // the offset index's lines after its first
  int64_t titleOffset = 0;
  int titles = 0;
};

// Lays the book out: book title, header, the exercise lines of every title (their Location
// set), the level section and the title records, each with the offsets it points to.
BookLines LayOutBook(Source& src) {
  // OrderLevels gets each level's children by index. treeOrder orders the exercise lines and title
  // records, and groups orders the level section.
  const LevelOrder order = OrderLevels(src.roots, [&src] {
    std::vector<std::vector<int>> children;
    for (const SrcLevel& level : src.levels) children.push_back(level.children);
    return children;
  }());

  BookLines book;
  int64_t pos = 0;
  auto add = [&](std::string text, int sourceLine) {
    // Every line counts two extra bytes for the CR LF that BuildBook appends, so pos is the offset
    // of the next line. Example: a 3-byte book title at 0 puts the header at 5.
    pos += static_cast<int64_t>(text.size()) + 2;
    book.lines.push_back({std::move(text), sourceLine});
  };
  add(src.book, src.bookLine);
  add(src.header, src.headerLine);
  for (int i : order.treeOrder) {
    for (SrcTitle& t : src.levels[i].titles) {
      const int64_t start = pos;
      for (auto& [line, text] : t.lines) add(text, line);
      // Start and end offsets of the title's lines, e.g. "5-40"; BookPrinter reads the lines back
      // up to the end offset.
      t.rec.Location = Num(start) + "-" + Num(pos);
      ++book.titles;
    }
  }
  const int64_t levelOffset = pos;

  LevelSectionInput section;
  section.start = levelOffset;
  for (const SrcLevel& l : src.levels) {
    // Top-level codes get a "0." prefix, so level 2 heads as "0.2"; the offset info from
    // SettleLevelOffsets is appended at the add loop below.
    section.heads.push_back((l.parent < 0 ? "0." : "") + l.code + kSep + l.caption + kSep);
    // Record lengths are measured after every Location above is set, per level in declaration
    // order.
    std::vector<int64_t>& lengths = section.recordLengths.emplace_back();
    for (const SrcTitle& t : l.titles)
      lengths.push_back(static_cast<int64_t>(RecordToLine(t.rec).size()));
  }
  const LevelSectionOffsets offsets = SettleLevelOffsets(order, section);
  book.titleOffset = offsets.titleOffset;

  for (const std::vector<int>& group : order.groups) {
    for (int i : group) add(section.heads[i] + offsets.info[i], src.levels[i].line);
  }
  add(std::string(kLevelsEnd), 0);
  // r walks the flat recordOffsets in treeOrder, the same order the records are added here.
  std::size_t r = 0;
  for (int i : order.treeOrder) {
    for (const SrcTitle& t : src.levels[i].titles) {
      book.edx.push_back(t.code + kSep + Num(offsets.recordOffsets[r++] - offsets.titleOffset) +
                         kSep);
      add(RecordToLine(t.rec), t.line);
    }
  }
  add(std::string(kTitlesEnd), 0);
  // The trailer, as the last line, holds the level-section and title offsets; BookPrinter refuses
  // a book whose trailer lacks the level offset.
  add(std::string(kLevelToken) + Num(levelOffset) + kSep + std::string(kTitleToken) +
          Num(offsets.titleOffset) + kSep,
      0);
  return book;
}

}  // namespace

BuiltBook BuildBook(std::string_view source, std::string_view sourceName,
                    std::string_view keyDigits, const BookBuildOptions& options) {
  SourceReader reader(sourceName);
  Source src = reader.Read(source);
  // Scrambling comes from either the source's scramble field or the build options.
  const bool scrambled = src.scramble || options.scramble;
  if (scrambled && keyDigits.empty()) throw Error("A scrambled book needs the scramble key");
  CheckHeader(reader, src, scrambled, keyDigits);
  const BookLines book = LayOutBook(src);

  BuiltBook built;
  built.scrambled = scrambled;
  built.levels = static_cast<int>(src.levels.size());
  built.titles = book.titles;
  for (const OutLine& line : book.lines) {
    // Each line is checked before scrambling, and the error points at its source line (0 for
    // generated lines).
    if (line.text.size() > kMaxBookLine) {
      reader.Fail(line.sourceLine, "this makes a book line of " + Num(line.text.size()) +
                                       " bytes; a book line holds at most " + Num(kMaxBookLine));
    }
    built.idx += ScrambleLine(line.text, scrambled, keyDigits);
    built.idx += "\r\n";
  }
  // The edx head: "EDX", kSep, the title offset, ".", the idx size, ":" and kSep; e.g. 120 and 400
  // give "120.400:" between the separators.
  built.edx = "EDX" + std::string(1, kSep) + Num(book.titleOffset) + "." + Num(built.idx.size()) +
              ":" + kSep + "\r\n";
  for (const std::string& line : book.edx) built.edx += line + "\r\n";
  return built;
}

void WriteBuiltBook(std::string_view idxPath, const BuiltBook& book, bool withEdx) {
  std::string folder = GetFolderPart(idxPath);
  if (!folder.empty()) EnsureFolder(folder, FileAccess::Shared);
  WriteFileAtomic(idxPath, book.idx, FileAccess::Shared);
  std::string edxPath = EdxPathOf(idxPath);
  if (withEdx) {
    WriteFileAtomic(edxPath, book.edx, FileAccess::Shared);
  } else if (FileExists(edxPath)) {
    RemoveFile(edxPath);
  }
}

// --- Printing a book as source
// ----------------------------------------------------------------------

namespace {

// Print reads the book's basics, opens an OffsetLineReader over the whole file, and walks the
// level section from the trailer's offset, appending source text to out_.
class BookPrinter {
 public:
  BookPrinter(std::string_view path, std::string_view key, TraceLog& trace)
      : path_(path), key_(key), trace_(trace) {}

  std::string Print() {
    BookBasics basics = ReadBookBasics(path_, key_);
    if (!basics.readable) throw Error("Cannot read book " + path_);
    if (basics.trailer.levelOffset < 0) {
      throw Error("Not a book: its last line has no level-section offset (\"#R\xA6=\"): " + path_);
    }
    std::string content;
    ReadWholeFile(path_, content);
    reader_.emplace(std::move(content), basics.scrambled, key_);
    levelOffset_ = basics.trailer.levelOffset;
    out_ += "book: " + basics.title + "\n";
    out_ += "header: " + basics.header + "\n";
    out_ += std::string("scramble: ") + (basics.scrambled ? "yes" : "no") + "\n";
    Levels("0", levelOffset_, 0);
    // Builds out_ in Windows-1252 and converts once at the end, so the result is UTF-8 that
    // SourceReader can read.
    return Cp1252ToUtf8(out_);
  }

 private:
  void Levels(const std::string& prefix, int64_t offset, int depth) {
    // Bounds the recursion for a level section that is very deep or points back into itself.
    if (depth > 32) return;
    ScanResult r = ScanLevel(path_, prefix, offset, ScanMode::Run, key_, trace_);
    if (r.state == ScanState::Levels) {
      for (const TtableStr2Col& e : r.levels) {
        out_ += "\nlevel " + e.Key + ": " + e.Caption + "\n";
        // Children are scanned with prefix "Key.", e.g. "2." for level 2.
        Levels(e.Key + ".", LevelEnterOffset(e.Info, levelOffset_), depth + 1);
      }
    } else if (r.state == ScanState::Titles) {
      // Removes the trailing dot from the prefix. expected tracks the code an unnumbered title
      // would get, so Title prints a code only when it differs: titles 4.1 and 4.3 print as
      // "title" and "title 4.3".
      std::string level = prefix.substr(0, prefix.size() - 1);
      std::string expected = level + ".1";
      for (const TdBaseJob& t : ReadTitleRecords(r.titleLines)) {
        Title(t, expected);
        std::optional<int64_t> n = DigitsValue(t.Code.substr(t.Code.rfind('.') + 1));
        expected = level + "." + Num(n.value_or(0) + 1);
      }
    }
  }

  void Title(const TdBaseJob& t, const std::string& expectedCode) {
    out_ += "\ntitle";
    if (t.Code != expectedCode) out_ += " " + t.Code;
    out_ += ": " + t.Title + "\n";
    std::vector<std::string> lines = ExerciseLines(t);
    auto field = [&](const char* name, const std::string& value, bool always = false) {
      if (always || !value.empty()) out_ += std::string("  ") + name + ": " + value + "\n";
    };
    field("example", t.Example);
    field("quantity", t.Quantity, true);
    std::optional<int64_t> quantity = DigitsValue(t.Quantity);
    // linecount is omitted when it equals the default for the number of lines actually read, which
    // reading the source back reproduces.
    bool defaultCount =
        quantity && t.LineCount == Num(DefaultLineCount(t.SpCode, static_cast<int>(lines.size()),
                                                        static_cast<int>(*quantity)));
    if (!defaultCount) field("linecount", t.LineCount, true);
    field("merge", t.MergeGroup);
    field("spcode", t.SpCode);
    field("levelkey", t.LevelKey);
    field("extra10", t.Extra10);
    field("extra11", t.Extra11);
    for (const std::string& line : lines) {
      const std::string inner = line.size() >= 2 ? line.substr(1, line.size() - 2) : "";
      // A line with kSep at both ends and none inside prints as "> inner"; any other prints whole
      // as ">> line", matching how Read wraps the two forms.
      bool plain = line.size() > 2 && line.front() == kSep && line.back() == kSep &&
                   inner.find(kSep) == std::string::npos;
      out_ += plain ? "  > " + inner + "\n" : "  >> " + line + "\n";
    }
  }

  // The exercise lines from the Location offset up to its end offset (the text after "-"), or,
  // when that is not an offset past the start, LineCount lines.
  std::vector<std::string> ExerciseLines(const TdBaseJob& t) {
    std::vector<std::string> lines;
    int64_t offset = LocationOffset(t.Location);
    // A Location with no offset yields no lines.
    if (offset < 0) return lines;
    std::size_t dash = t.Location.find('-');
    std::optional<int64_t> end;
    if (dash != std::string::npos) end = DigitsValue(t.Location.substr(dash + 1));
    // An end at or before the start is ignored, and LineCount lines are read instead.
    if (end && *end <= offset) end.reset();
    // With an end offset the end stops the loop; otherwise LineCount, clamped to 1 to 100000 and 1
    // when unreadable, sets the count.
    std::size_t limit = end ? 100000
                            : static_cast<std::size_t>(std::clamp<int64_t>(
                                  DigitsValue(t.LineCount).value_or(1), 1, 100000));
    while (lines.size() < limit) {
      if (end && offset >= *end) break;
      LineAt line = reader_->At(offset);
      if (line.atEnd) break;
      lines.push_back(std::move(line.text));
      offset = line.next;
    }
    return lines;
  }

  std::string path_;
  std::string key_;
  TraceLog& trace_;
  std::optional<OffsetLineReader> reader_;
  int64_t levelOffset_ = -1;
  std::string out_;
};

}  // namespace

std::string DumpBook(std::string_view bookPath, std::string_view keyDigits, TraceLog& trace) {
  // The returned text is UTF-8 source that BuildBook can read.
  return BookPrinter(bookPath, keyDigits, trace).Print();
}

}  // namespace quillo
