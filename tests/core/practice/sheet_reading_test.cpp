// Tests of the sheet as text: drawn expressions written on one line, the text form of every kind
// of picture, and a rendered sheet read with its fields and pictures.
#include "practice/sheet_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/sheet_render.h"

namespace quillo {
namespace {

TEST(SheetReading, DrawnExpressionsOnOneLine) {
  struct Case {
    const char* description;
    const char* text;
  };
  const Case cases[] = {
      {"<<3>\\<4>>", "3/4"},
      {"<<<5>\\<8>>-<<2>\\<8>>=>", "5/8 - 2/8 ="},
      {"<<<3>\\<4>>x<<2>\\<5>>=>", "(3/4) x (2/5) ="},
      {"<<<1>\\<2>>+<<1>\\<3>>>", "1/2 + 1/3"},
      {"<2<1>\\<3>=>", "2 1/3 ="},          // a mixed number
      {"<<1>\\<<2>\\<3>>>", "1/(2/3)"},     // nested fractions
      {"<<<1>+<2>>\\<3>>", "(1 + 2)/3"},    // a sum over a number
      {"<sqrt(<<1>\\<2>>)>", "sqrt(1/2)"},  // a root over its operand
      {"<<2^3>+<1>>", "2^3 + 1"},           // a power
      {"<(<<3>\\<4>>)^2>", "(3/4)^2"},      // a bracket is not doubled
      {"[[3]\\[4]]", "3/4"},                // square brackets as groups
      {"< < 5 > \\ < 8 > >", "5/8"},        // spaces do not count
      {"<<3>\\<4>", "3/4"},                 // a group left open
      {"<<3>\\<4>>>>", "3/4"},              // closings without openings
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LinearExpression(c.description), c.text) << c.description;

  // Hostile nesting neither overflows the stack nor loses the digits.
  const std::string deep = std::string(100000, '<') + "7" + std::string(100000, '>');
  EXPECT_EQ(LinearExpression(deep), "7");
}

TEST(SheetReading, PictureTexts) {
  struct Case {
    PictureKind kind;
    const char* argument;
    const char* text;
  };
  const Case cases[] = {
      {PictureKind::DrawnFraction, " 2 \\9", "2/9"},
      {PictureKind::DrawnFraction, "12\\ 25 ", "12/25"},
      {PictureKind::DrawnFraction, "a+b\\c", "(a+b)/c"},
      {PictureKind::DrawnFraction, "7", "7"},
      {PictureKind::Figure, "<<<5>\\<8>>-<<2>\\<8>>=>", "5/8 - 2/8 ="},
      {PictureKind::Media, "Images01; Animals\\Farm\\cat.jpg", "[picture: cat]"},
      {PictureKind::Media, "Images01;dog.bmp", "[picture: dog]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureText({c.kind, c.argument, -1}), c.text) << c.argument;
  }
}

TEST(SheetReading, ARenderedSheetReadsWithItsFieldsAndPictures) {
  const std::vector<std::string> lines = {
      "#ChB$Fractions",
      "#DwF_2\\9$ + #DwF_3\\9$ = {5} / 9",
      "#DrawF_<<<5>\\<8>>-<<2>\\<8>>=>$ {3} / 8#Ch13$Next {x}",
  };
  RenderedSheet rendered = RenderQuestionLines(lines);
  EXPECT_EQ(SheetReadingText(rendered.sheet, false),
            "Fractions\n"
            "2/9 + 3/9 = [1] / 9\n"
            "5/8 - 2/8 = [2] / 8\n"
            "Next [3]");
  EXPECT_EQ(SheetReadingText(rendered.sheet, false, 1, 1), "2/9 + 3/9 = [1] / 9");
  EXPECT_EQ(SheetReadingText(rendered.log, true, 3), "Next [3]");
}

}  // namespace
}  // namespace quillo
