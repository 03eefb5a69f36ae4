// A walk through printing as a teacher makes it, saving a picture of the screen at each step: a
// sheet of drawn fractions open in the practice window, its print preview, the answer key chosen,
// and the practice going on after the preview closed. tour_support.h says how to run the tours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

#include "gui/practice/practice_window.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/print_preview.h"
#include "gui_test_support.h"
#include "support/temp_dir.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::OnMessageBox;
using test::OnModal;
using test::Tour;

TEST(ScreenshotTour, PrintingASheetWithItsAnswerKey) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  Tour tour(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  const std::string appData = run.Dir().Path() + "appdata";
  TfoCompo* compo = program.PracticeWindow();
  const Context& ctx = program.Ctx();

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  OnModal("TfoCompo", [&](QWidget*) {
    const std::string sheet = ctx.folders.UserFolder("Anonymous") + "Qst/Fractions/Drawn.QST";
    test::Generate(appData, "Fractions", {"5.1:6", "1.2:6"}, sheet);
    OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // no job beside it
    compo->findChild<QAbstractButton*>("BtCa_QstStart")->click();
    ASSERT_TRUE(compo->SheetOpen());
    tour.Shot("p1-sheet-with-print-button");

    OnModal("TfoPrintSheet", [&](QWidget* modal) {
      auto* preview = static_cast<SheetPrintPreview*>(modal);
      tour.Shot("p2-print-preview");
      preview->KeyChoice()->setCurrentIndex(1);
      preview->Preview()->setCurrentPage(2);
      tour.Shot("p3-answer-key-page");
      modal->close();
    });
    compo->findChild<QAbstractButton*>("BtHi_QstNavPrint")->click();
    EXPECT_TRUE(compo->SheetOpen());
    tour.Shot("p4-practice-goes-on");
    OnModal("TForm6", [](QWidget* exit) { test::ClickChild(exit, "BtOk"); });
    compo->LeaveSheet();
    compo->findChild<QAbstractButton*>("BT_QstQuit")->click();
  });
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);
}

}  // namespace
}  // namespace quillo
