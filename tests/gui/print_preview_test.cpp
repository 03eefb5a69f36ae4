// Tests of printing from the windows: the print preview of a sheet with its key choice and its
// PDF button, a file that is not a sheet, and the practice window's Print button, which prints
// the open sheet for the logged-in pupil.
#include "gui/shell/print_preview.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QToolBar>

#include "core/practice/session_test_util.h"
#include "gui/practice/practice_window.h"
#include "gui/shell/desktop_services.h"
#include "gui_test_support.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "setup/login_state.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

const std::vector<std::string> kSums = {
    "#ChB$Add two numbers", "3 + 4 = {7}#EndLig$",
    "#FoPur_Capital:$ The capital of France is {Paris}.#EndLig$"};

// The PDF's text without spaces and line ends.
QString PdfText(const std::string& pdf) {
  // Runs the pdftotext tool with "-" as output, so the text arrives on standard output; if the
  // tool is absent or fails, the result is empty and every contains() check below fails.
  QProcess tool;
  tool.start("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"});
  tool.waitForFinished();
  // Dropping spaces and line ends lets checks such as "Name:Ann" and "3+4=7" pass however the PDF
  // lays the words out.
  return QString::fromUtf8(tool.readAllStandardOutput()).remove(' ').remove('\n');
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  // Each test gets its own fresh sheet file under the test folder.
  PrintPreviewTest() { sheetPath = t.dir.Write("sums.QST", test::SheetText(kSums, "sums.QST")); }
  // Declared before t because members are built in declaration order and t takes this status line.
  WidgetStatusLine status{60};
  test::TestContext t{status};
  std::string sheetPath;
};

TEST_F(PrintPreviewTest, TheKeyChoiceChangesThePagesAndThePdfHasThem) {
  SheetPrintPreview preview(t.ctx, ReadPrintableSheet(t.ctx, sheetPath), "Ann");
  EXPECT_EQ(preview.windowTitle(), "Print the sheet - sums");
  ASSERT_NE(preview.KeyChoice(), nullptr);
  EXPECT_NE(qobject_cast<QToolBar*>(preview.KeyChoice()->parentWidget()), nullptr);
  EXPECT_EQ(preview.KeyChoice()->count(), 3);
  preview.show();
  QPrintPreviewWidget* pages = preview.Preview();
  ASSERT_NE(pages, nullptr);
  // The combo's index maps to a key mode: index 1 appends a key page (two pages), index 2 prints
  // the key alone, and index 0 prints no answers, so "Paris" is missing.
  const struct {
    int choice;
    draw::AnswerKey key;
    int pages;
    bool answers;
  } cases[] = {{1, draw::AnswerKey::Appended, 2, true},
               {2, draw::AnswerKey::Only, 1, true},
               {0, draw::AnswerKey::None, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    preview.KeyChoice()->setCurrentIndex(c.choice);
    EXPECT_EQ(preview.Key(), c.key);
    // The preview is refreshed so that pageCount() reflects the new key choice.
    pages->updatePreview();
    EXPECT_EQ(pages->pageCount(), c.pages);
    // Each choice writes its own file, so an earlier PDF cannot satisfy a later check.
    const std::string pdf = t.dir.Path() + "out" + std::to_string(c.choice) + ".pdf";
    ASSERT_TRUE(preview.SaveAsPdf(QString::fromStdString(pdf)));
    const QString text = PdfText(pdf);
    // The pupil's name is printed in every key mode.
    EXPECT_TRUE(text.contains("Name:Ann")) << text.toStdString();
    EXPECT_EQ(text.contains("Paris"), c.answers) << text.toStdString();
  }
  preview.close();

  // Saving into a folder that does not exist fails and shows exactly one message naming the path.
  EXPECT_FALSE(preview.SaveAsPdf(QString::fromStdString(t.dir.Path() + "no/such/out.pdf")));
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "Cannot write " + t.dir.Path() + "no/such/out.pdf");
}

TEST_F(PrintPreviewTest, AFileThatIsNotASheetShowsItsErrorInsteadOfAPreview) {
  const std::string bad =
      t.dir.Write("bad.QST", std::string(test::kPlainHeader) + "\r\nnot a sheet\r\n");
  // The bad file gives false and an error message instead of opening a preview window.
  EXPECT_FALSE(ShowPrintPreview(t.ctx, bad, nullptr));
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].line1, bad + " is not a practice sheet");
}

TEST_F(PrintPreviewTest, ThePracticeWindowPrintsTheOpenSheetForThePupil) {
  t.login.currentUser = "Ann";
  const std::string user = t.ctx.folders.UserFolder("Ann");
  const std::string path = user + "Qst/Book/sums.QST";
  // Write takes a path relative to the test folder, so the folder's prefix is cut off the user
  // path.
  t.dir.Write(path.substr(t.dir.Path().size()), test::SheetText(kSums, path));
  IniWriteString(user + kAccountIni, "Last Input", "Nom 2", path);
  TfoCompo compo(t.ctx);
  // The status line is attached to the practice window's own panel.
  status.SetPanel(compo.StatusPanel());
  compo.PrepareForUser(QRect(40, 40, 820, 600));
  compo.show();
  compo.StartFromMenu();
  ASSERT_TRUE(compo.SheetOpen());

  auto* print = compo.findChild<QAbstractButton*>("BtHi_QstNavPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->isVisible());
  EXPECT_EQ(print->toolTip(), "Print the sheet (Ctrl+P)");  // with its key
  QString text;
  // Registered before the click because the preview is modal and click() only returns once the
  // handler has closed it; index 1 appends the key, so "3+4=7" is in the PDF.
  test::WhenModal([&](QWidget* modal) {
    auto* preview = qobject_cast<SheetPrintPreview*>(modal);
    ASSERT_NE(preview, nullptr);
    const std::string pdf = t.dir.Path() + "open.pdf";
    preview->KeyChoice()->setCurrentIndex(1);
    ASSERT_TRUE(preview->SaveAsPdf(QString::fromStdString(pdf)));
    text = PdfText(pdf);
    preview->close();
  });
  print->click();
  EXPECT_TRUE(text.contains("sums")) << text.toStdString();
  EXPECT_TRUE(text.contains("Name:Ann")) << text.toStdString();
  EXPECT_TRUE(text.contains("3+4=7")) << text.toStdString();
  // Printing leaves the practised sheet open.
  EXPECT_TRUE(compo.SheetOpen());

  // An anonymous pupil gets a line to write the name on.
  t.login.currentUser = kAnonymousName;
  // For the anonymous user the name is empty, so the printout keeps a blank line for the name.
  EXPECT_EQ(PupilName(t.ctx), "");
}

}  // namespace
}  // namespace quillo
