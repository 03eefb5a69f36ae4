// Tests of the printed sheet, read back from the PDF with poppler's tools: the text of every
// question and, in the key, every expected answer in order; questions kept whole on a page; the
// header, page numbers and paper sizes; drawn pictures as drawings (no bitmap in the file) and
// media pictures with their own pixels.
#include "draw/sheet_print.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/line_symbols.h"
#include "practice/media_builder.h"
#include "shell/file_utils.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace quillo::draw {
namespace {

using Strings = std::vector<std::string>;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The pages' texts (pdftotext separates pages by form feeds).
Strings PageTexts(const std::string& pdf) {
  Strings pages;
  std::stringstream all(Output("pdftotext -enc UTF-8 '" + pdf + "' -"));
  std::string page;
  while (std::getline(all, page, '\f')) pages.push_back(page);
  if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
    pages.pop_back();
  return pages;
}

std::string Joined(const Strings& pages, std::size_t from = 0) {
  std::string all;
  for (std::size_t i = from; i < pages.size(); ++i) all += pages[i] + "\f";
  return all;
}

// The text without spaces and line ends, the ligatures the fonts set written out.
std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  for (auto [ligature, letters] : {std::pair{"\uFB01", "fi"}, {"\uFB02", "fl"}}) {
    for (std::size_t at; (at = text.find(ligature)) != std::string::npos;)
      text.replace(at, std::string(ligature).size(), letters);
  }
  return text;
}

// Whether the texts follow one another in the text; spaces and line ends are left out of both,
// since the PDF keeps the characters' positions rather than the spaces between them.
bool InOrder(const std::string& pageText, const Strings& parts) {
  const std::string text = WithoutSpaces(pageText);
  std::size_t at = 0;
  for (const std::string& spaced : parts) {
    const std::string part = WithoutSpaces(spaced);
    at = text.find(part, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "\"" << part << "\" missing or out of order in:\n" << text;
      return false;
    }
    at += part.size();
  }
  return true;
}

class SheetPrintTest : public ::testing::Test {
 protected:
  std::string Print(const Strings& lines, const PrintOptions& options = {},
                    QPageSize size = QPageSize(QPageSize::A4)) {
    PrintableSheet sheet;
    sheet.bookTitle = "Arithmetic";
    sheet.levelName = "Additions";
    sheet.sheetName = "Week 3";
    sheet.questionLines = lines;
    const std::string pdf = t.dir.Path() + "sheet" + std::to_string(++count_) + ".pdf";
    pages_ = PrintSheetToPdf(t.ctx, sheet, QString::fromStdString(pdf), size, options);
    return pdf;
  }

  test::TestContext t;
  int pages_ = 0;

 private:
  int count_ = 0;
};

const Strings kSheet = {
    "#ChB$Sums",
    "3 + 4 = {seven}#EndLig$",
    "#FoPur_Hint:$ 10 + 5 = { fifteen }#EndLig$",
    "#ChB$Words",
    "The capital of France is {Paris}, of Italy {Rome}.#EndLig$",
};

TEST_F(SheetPrintTest, WorksheetHoldsEveryQuestionAndTheKeyEveryAnswerInOrder) {
  const Strings worksheet = PageTexts(Print(kSheet));
  ASSERT_EQ(worksheet.size(), 1u);
  EXPECT_TRUE(InOrder(worksheet[0], {"Week 3", "Arithmetic", "Additions", "Name:", "Date:", "Sums",
                                     "3 + 4 =", "Hint:", "10 + 5 =", "Words",
                                     "The capital of France is", "of Italy", "Page 1 of 1"}));
  for (const char* answer : {"seven", "fifteen", "Paris", "Rome"})
    EXPECT_EQ(worksheet[0].find(answer), std::string::npos) << answer;

  PrintOptions key;
  key.key = AnswerKey::Appended;
  key.pupil = "Zo\xE9";  // Windows-1252
  const Strings both = PageTexts(Print(kSheet, key));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(pages_, 2);
  EXPECT_TRUE(InOrder(both[0], {"Name:", "Zo\u00E9", "Date:", "3 + 4 ="}));
  EXPECT_EQ(both[0].find("seven"), std::string::npos);
  EXPECT_TRUE(InOrder(both[1], {"Answer key", "3 + 4 =", "seven", "10 + 5 =", "fifteen",
                                "The capital of France is", "Paris", "of Italy", "Rome"}));

  key.key = AnswerKey::Only;
  const Strings only = PageTexts(Print(kSheet, key));
  ASSERT_EQ(only.size(), 1u);
  EXPECT_TRUE(InOrder(only[0], {"Answer key", "seven", "fifteen", "Paris", "Rome"}));
}

TEST_F(SheetPrintTest, AQuestionNeverRunsOverTwoPages) {
  Strings lines = {"#ChB$Long sheet"};
  for (int i = 1; i <= 60; ++i) {
    const std::string n = std::to_string(i);
    lines.push_back("Question " + n + " starts#Ch13$goes on#Ch13$and ends q" + n + " = {" + n +
                    "}#EndLig$");
  }
  const Strings pages = PageTexts(Print(lines));
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages_, static_cast<int>(pages.size()));
  int seen = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_NE(
        pages[p].find("Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())),
        std::string::npos);
    for (int i = 1; i <= 60; ++i) {
      const std::string n = std::to_string(i);
      const bool starts = pages[p].find("Question " + n + " starts") != std::string::npos;
      const bool ends = pages[p].find("and ends q" + n + " =") != std::string::npos;
      EXPECT_EQ(starts, ends) << "question " << n;
      seen += starts;
    }
  }
  EXPECT_EQ(seen, 60);
  // The heading stays with the first question, the name line is on the first page only.
  EXPECT_TRUE(InOrder(pages[0], {"Name:", "Long sheet", "Question 1 starts"}));
  EXPECT_EQ(Joined(pages, 1).find("Name:"), std::string::npos);
}

TEST_F(SheetPrintTest, AQuestionTallerThanAPageIsCutBetweenItsLines) {
  std::string tall = "Tall";
  for (int i = 1; i <= 150; ++i)
    tall += "#Ch13$row " + std::to_string(i) + " = {" + std::to_string(i) + "}";
  // A line without a single space is wrapped anywhere rather than cut off at the margin.
  const std::string wide(1500, 'w');
  const Strings pages = PageTexts(Print({"Before {1}", tall, wide, "After {2}"}));
  ASSERT_GE(pages.size(), 3u);
  Strings rows = {"Before", "Tall"};
  for (int i = 1; i <= 150; ++i) rows.push_back("row " + std::to_string(i) + " =");
  rows.push_back("After");
  const std::string all = Joined(pages);
  EXPECT_TRUE(InOrder(all, rows));
  // Every letter of the wide line is printed, and the one of each "row".
  EXPECT_EQ(std::count(all.begin(), all.end(), 'w'), 1500 + 150);
}

TEST_F(SheetPrintTest, A4AndLetter) {
  const struct {
    QPageSize size;
    const char* expected;
  } cases[] = {{QPageSize(QPageSize::A4), "595 x 842 pts (A4)"},
               {QPageSize(QPageSize::Letter), "612 x 792 pts (letter)"}};
  for (const auto& c : cases) {
    const std::string info = Output("pdfinfo '" + Print(kSheet, {}, c.size) + "'");
    EXPECT_NE(info.find(c.expected), std::string::npos) << info;
  }
  EXPECT_TRUE(PaperSize("a4").has_value());
  EXPECT_EQ(PaperSize("LETTER")->id(), QPageSize::Letter);
  EXPECT_FALSE(PaperSize("A5").has_value());
}

TEST_F(SheetPrintTest, DrawnPicturesAreDrawingsAndMediaPicturesKeepTheirPixels) {
  // The symbol file for the root sign, and a library with one picture and one sound.
  std::string symbols;
  ASSERT_TRUE(ReadWholeFile(std::string(QUILLO_STAGE_DIR) + "/SetG/PsLigSym.DAT", symbols));
  t.dir.Write("program/Tremsol/SetG/PsLigSym.DAT", symbols);
  QImage dot(40, 30, QImage::Format_RGB888);
  dot.fill(Qt::red);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(dot.save(&buffer, "BMP"));
  WriteMediaLibrary(
      t.ctx.folders.mediaDir + "Pics",
      BuildMediaLibrary(
          {{"Pic\\dot.bmp", bmp.toStdString()}, {"Pic\\ring.wav", std::string(64, 'x')}}, true));
  ASSERT_EQ(SymbolFilePath(t.ctx.folders), t.dir.Path() + "program/Tremsol/SetG/PsLigSym.DAT");

  const std::string drawn =
      Print({"Half of #DwF_3\\4$ is {3/8}", "#DrawF_<sqrt(<<81>\\<9>>)>$ = {3}"});
  const std::string images = Output("pdfimages -list '" + drawn + "'");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // the header only
  // The drawings' digits are text in the file, beside the question's words.
  EXPECT_TRUE(InOrder(PageTexts(drawn)[0], {"Half of", "is", "="}));
  EXPECT_TRUE(InOrder(PageTexts(drawn)[0], {"81", "9"}));
  EXPECT_TRUE(t.msgBox.Shown().empty());

  const std::string media =
      Print({"Look: #InsImg_Pics;Pic\\dot.bmp$ {red}", "Listen: #InsImg_Pics;Pic\\ring.wav$ {ring}",
             "Missing: #InsImg_Pics;Pic\\none.bmp$ {x}"});
  const std::string listed = Output("pdfimages -list '" + media + "'");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << listed;
  EXPECT_NE(listed.find("   40    30  rgb"), std::string::npos) << listed;
  EXPECT_TRUE(InOrder(PageTexts(media)[0], {"Look:", "Listen:", "Missing:"}));
  EXPECT_FALSE(FileExists(t.ctx.folders.tempDir + "Audio.WAV"));
}

TEST_F(SheetPrintTest, AnUnwritableFileIsAnErrorAndLeavesNothingBehind) {
  const std::string pdf = t.dir.Path() + "no/such/folder/sheet.pdf";
  PrintableSheet sheet;
  sheet.questionLines = kSheet;
  EXPECT_EQ(test::ErrorOf([&] {
              PrintSheetToPdf(t.ctx, sheet, QString::fromStdString(pdf), QPageSize(QPageSize::A4),
                              {});
            }),
            "Cannot write " + pdf);
  // An empty sheet still prints its header on one page.
  sheet.questionLines.clear();
  const std::string empty = t.dir.Path() + "empty.pdf";
  EXPECT_EQ(
      PrintSheetToPdf(t.ctx, sheet, QString::fromStdString(empty), QPageSize(QPageSize::A4), {}),
      1);
  EXPECT_TRUE(InOrder(PageTexts(empty)[0], {"Name:", "Page 1 of 1"}));
}

}  // namespace
}  // namespace quillo::draw
