// Tests of a sheet read for printing: its header fields, the refusal of files that are not
// sheets, the blocks of lines kept on one page, and the printed page's texts.
#include "practice/printable_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/text_lookup.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

using Strings = std::vector<std::string>;

// The fixture's file name without its extension becomes the sheet name, and the question lines
// keep their markup as read: a heading line starting "#ChB$" first and a line ending "#EndLig$"
// last, six in all.
TEST(PrintableSheet, ReadsTheHeaderAndTheQuestionLines) {
  test::TestContext t;
  const PrintableSheet sheet =
      ReadPrintableSheet(t.ctx, std::string(QUILLO_FIXTURES_DIR) + "/practice/sums.QST");
  EXPECT_EQ(sheet.bookTitle, "Arithmetic");
  EXPECT_EQ(sheet.levelName, "Additions");
  EXPECT_EQ(sheet.sheetName, "sums");
  ASSERT_EQ(sheet.questionLines.size(), 6u);
  EXPECT_EQ(sheet.questionLines[0], "#ChB$Add two numbers");
  EXPECT_EQ(sheet.questionLines[5], "Write {3} and {4}.#EndLig$");
}

TEST(PrintableSheet, RefusesWhatIsNotASheet) {
  test::TestContext t;
  const std::string missing = t.dir.Path() + "missing.QST";
  // A file that cannot be opened gets its own message, "Cannot read" with the path, apart from the
  // refusal that files which exist but fail the checks get below.
  EXPECT_EQ(test::ErrorOf([&] { ReadPrintableSheet(t.ctx, missing); }), "Cannot read " + missing);
  // Each text has a header but breaks the expected line layout somewhere: nothing at all, too few
  // lines, a plain third line, or a bracketed third line of the wrong form.
  const Strings notSheets = {
      "",                                             // empty
      "Ver.A 1.0;B;0;UP.Y\r\n#[0/0/1/-1;s;0;0]\r\n",  // header cut short
      "Ver.A 1.0;B;0;UP.Y\r\n#[0/0/1/-1;s;0;0]\r\nplain\r\n#[]\r\n#[]\r\n#[  ]\r\n",  // line 3
      "Ver.A 1.0;B;0;UP.Y\r\n#[0/0/1/-1;s;0;0]\r\n#[only path]\r\n#[]\r\n#[]\r\n#[  ]\r\n",
  };
  for (const std::string& content : notSheets) {
    SCOPED_TRACE(content);
    // Every case rewrites the same file name, so each check reads only the content of that case.
    const std::string path = t.dir.Write("bad.QST", content);
    EXPECT_EQ(test::ErrorOf([&] { ReadPrintableSheet(t.ctx, path); }),
              path + " is not a practice sheet");
  }
}

TEST(PrintableSheet, KeepsHeadingsWithTheirQuestion) {
  struct Case {
    Strings lines;
    std::vector<LineBlock> blocks;
  };
  const Case cases[] = {
      {{}, {}},
      {{"q1", "q2"}, {{0, 1}, {1, 2}}},
      {{"#ChB$Title", "q1", "q2"}, {{0, 2}, {2, 3}}},
      {{"q1", "#ChB$A", "#ChB$B", "q2"}, {{0, 1}, {1, 4}}},
      // Empty lines show nothing: they ride with the question after them, or the last one.
      {{"q1", "", "q2", ""}, {{0, 1}, {1, 4}}},
      {{"", ""}, {{0, 2}}},
      // A heading with no question after it stands alone.
      {{"q1", "#ChB$Last", ""}, {{0, 1}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    const std::vector<LineBlock> blocks = KeepTogetherBlocks(c.lines);
    ASSERT_EQ(blocks.size(), c.blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].first, c.blocks[i].first) << i;
      EXPECT_EQ(blocks[i].last, c.blocks[i].last) << i;
    }
  }
}

TEST(PrintableSheet, PageTextsFollowTheActiveLanguage) {
  // The page number replaces %1 and the page count replaces %2 wherever they stand in the text, so
  // "%2/%1" gives the count first; a text without them stays as it is.
  EXPECT_EQ(PageLine("Page %1 of %2", 2, 5), "Page 2 of 5");
  EXPECT_EQ(PageLine("%2/%1", 3, 4), "4/3");
  EXPECT_EQ(PageLine("Page", 1, 1), "Page");

  // A lookup with no language files loaded still gives the English texts.
  EXPECT_EQ(PrintTextsFor(TextLookup()).date, "Date:");
  TextLookup lookup(std::string(QUILLO_STAGE_DIR) + "/SetG/");
  // The languages must be read from the staged folder before one can be made active.
  ASSERT_TRUE(lookup.RefreshLanguages());
  const struct {
    const char* language;
    const char* date;
    const char* page;
  } cases[] = {{"English", "Date:", "Page %1 of %2"},
               {"Deutsch", "Datum:", "Seite %1 von %2"},
               {"Fran\347ais", "Date :", "Page %1 sur %2"}};
  for (const auto& c : cases) {
    lookup.SetActiveLanguage(c.language);
    const PrintTexts texts = PrintTextsFor(lookup);
    EXPECT_EQ(texts.date, c.date) << c.language;
    EXPECT_EQ(texts.page, c.page) << c.language;
  }
}

}  // namespace
}  // namespace quillo
