/*
 * Builds the paper form of a practice sheet and the texts around it. The sheet comes either from a
 * sheet file, whose third line supplies the book and level, or from an open session as shown on
 * screen. KeepTogetherBlocks then splits the question lines of either source into page-sized
 * units. PrintTextsFor supplies the active language's words, and PageLine fills its page pattern
 * for each printed page.
 */
#include "practice/printable_sheet.h"

#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/practice_session.h"
#include "practice/result_files.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

constexpr std::string_view kPrintSection = "Print";

bool IsHeading(const std::string& line) { return StartsWith(line, kHeadingTag); }

}  // namespace

PrintableSheet ReadPrintableSheet(const Context& ctx, std::string_view path) {
  const DerivedFile file = ReadDerivedFile(ctx, path);
  // An unreadable file throws before any header check.
  if (!file.readable) throw Error("Cannot read " + std::string(path));
  const std::vector<std::string>& lines = file.lines;
  // Index 2 is the third line. A file shorter than the header counts as having no place line, as
  // does a line that Unwrapped cannot unwrap.
  const std::optional<std::string> place =
      lines.size() >= static_cast<std::size_t>(kSheetHeaderLines) ? Unwrapped(lines[2])
                                                                  : std::nullopt;
  // Two separators are needed so that fields 2 and 3 both exist.
  if (!place || CountChar(*place, '\xA6') < 2)
    throw Error(std::string(path) + " is not a practice sheet");
  PrintableSheet sheet;
  sheet.bookTitle = GetField(*place, "\xA6", 2);
  sheet.levelName = GetField(*place, "\xA6", 3);
  sheet.sheetName = BaseName(path);
  // The header check above guarantees begin() + kSheetHeaderLines is within the vector.
  sheet.questionLines.assign(lines.begin() + kSheetHeaderLines, lines.end());
  return sheet;
}

PrintableSheet PrintableSheetOf(const PracticeSession& session) {
  PrintableSheet sheet;
  sheet.bookTitle = session.BookName();
  sheet.levelName = session.LevelName();
  sheet.sheetName = BaseName(session.SheetPath());
  sheet.questionLines = session.Editor().QuestionLines();
  return sheet;
}

std::vector<LineBlock> KeepTogetherBlocks(const std::vector<std::string>& lines) {
  std::vector<LineBlock> blocks;
  const int count = static_cast<int>(lines.size());
  int first = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    // Example: for "#ChB$A", "", "q1", "q2", "#ChB$B" this gives {0,3} and {3,4}, and the loop
    // ends with first = 4.
    if (line.empty() || IsHeading(line)) continue;
    blocks.push_back({first, i + 1});
    first = i + 1;
  }
  // Every line was taken by a question; an empty list also returns here with no blocks.
  if (first == count) return blocks;
  // After the last question: empty lines join its block, headings make a block of their own.
  bool headings = false;
  for (int i = first; i < count; ++i)
    headings = headings || IsHeading(lines[static_cast<std::size_t>(i)]);
  // In the example the trailing heading becomes {4,5}. With "q1", "" the empty line widens {0,1}
  // to {0,2}. A sheet without any question line becomes one block over all its lines.
  if (headings || blocks.empty())
    blocks.push_back({first, count});
  else
    blocks.back().last = count;
  return blocks;
}

PrintTexts PrintTextsFor(const TextLookup& lookup) {
  PrintTexts texts;
  for (auto [field, key] : {std::pair{&texts.name, "Name"},
                            {&texts.date, "Date"},
                            {&texts.book, "Book"},
                            {&texts.level, "Level"},
                            {&texts.page, "Page"},
                            {&texts.answerKey, "AnswerKey"}}) {
    *field = lookup.Lookup(*field, kPrintSection, key);
  }
  return texts;
}

std::string PageLine(std::string_view pattern, int page, int pages) {
  std::string line(pattern);
  for (auto [mark, value] : {std::pair{"%1", page}, {"%2", pages}}) {
    const std::size_t at = line.find(mark);
    // Only the first "%1" and the first "%2" are replaced; a missing mark is skipped. Example:
    // "Page %1 of %2" with 3 and 7 gives "Page 3 of 7".
    if (at != std::string::npos) line.replace(at, 2, std::to_string(value));
  }
  return line;
}

}  // namespace quillo
