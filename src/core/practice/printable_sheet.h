// A practice sheet as it is handed out on paper: the book, level and name that head its pages,
// its question lines, the blocks of lines that stay together on one page, and the texts of the
// printed page in the active language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo {

struct Context;
class PracticeSession;
class TextLookup;

struct PrintableSheet {
  std::string bookTitle;                   // field 2 of line 3
  std::string levelName;                   // field 3 of line 3
  std::string sheetName;                   // the file's base name
  std::vector<std::string> questionLines;  // lines 7 onwards, as written
};

// Reads a practice sheet for printing (a result or revision file keeps its sheet's lines and
// prints the same way), plain or scrambled. Throws Error "Cannot read " + path when the file
// cannot be read, and Error path + " is not a practice sheet" when its header lines are missing
// or line 3 is not "#[" path "¦" book "¦" level "]".
PrintableSheet ReadPrintableSheet(const Context& ctx, std::string_view path);

// The sheet open in a practice session, exactly as it is on the screen.
PrintableSheet PrintableSheetOf(const PracticeSession& session);

// Lines [first, last) of the question lines that are printed on one page.
struct LineBlock {
  int first = 0;
  int last = 0;
  friend bool operator==(const LineBlock&, const LineBlock&) = default;
};

// The question lines in blocks, in order: each question line together with the heading lines
// ("#ChB$" …) directly before it, so that a title never stands alone at the foot of a page.
// Empty lines show nothing and join the block they stand in; headings at the end of the sheet
// form a block of their own.
std::vector<LineBlock> KeepTogetherBlocks(const std::vector<std::string>& lines);

// The words of the printed page.
struct PrintTexts {
  std::string name = "Name:";
  std::string date = "Date:";
  std::string book = "Book:";
  std::string level = "Level:";
  std::string page = "Page %1 of %2";  // %1 the page, %2 the number of pages
  std::string answerKey = "Answer key";
};

// The texts from section "Print" of the active language; the built-in English without one.
PrintTexts PrintTextsFor(const TextLookup& lookup);

// The page line: "%1" and "%2" of the pattern replaced by the page and the page count.
std::string PageLine(std::string_view pattern, int page, int pages);

}  // namespace quillo
