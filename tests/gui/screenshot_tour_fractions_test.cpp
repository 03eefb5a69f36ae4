// A walk through the Fractions book as a pupil makes it: a sheet of small stacked fractions and a
// sheet of drawn expressions, each with answers typed, checked and left. tour_support.h says how
// to run the tours; run it once more with QT_SCALE_FACTOR=2 to see the pictures on a high-density
// screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "gui/practice/practice_window.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "gui_test_support.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::Generate;
using test::Keys;
using test::OnMessageBox;
using test::OnModal;
using test::Tour;

TEST(ScreenshotTour, FractionsAndDrawnExpressions) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  Tour tour(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  const std::string appData = run.Dir().Path() + "appdata";

  TfoCompo* compo = program.PracticeWindow();
  const Context& ctx = program.Ctx();
  auto start = [&](const QStringList& titles, const std::string& name) {
    Generate(appData, "Fractions", titles,
             ctx.folders.UserFolder("Anonymous") + "Qst/Fractions/" + name);
    // The command line writes no job: the box says that no new questions can be made.
    OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });
    compo->findChild<QAbstractButton*>("BtCa_QstStart")->click();
    EXPECT_TRUE(compo->SheetOpen()) << name;
  };
  auto leave = [&] {
    OnModal("TForm6", [](QWidget* modal) { test::ClickChild(modal, "BtOk"); });
    compo->LeaveSheet();
  };

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  OnModal("TfoCompo", [&](QWidget*) {
    EditQR* view = compo->SheetView();
    const PracticeEditor& editor = compo->Session().Editor();
    auto expected = [&](int k) {
      return ToQt(editor.ExpectedAnswers()[static_cast<std::size_t>(k)].Expected);
    };

    // Whole titles: a title drawn from one line makes all its questions from that line.
    start({"2.1", "2.4"}, "Stacked.QST");
    Keys(view, expected(0) + "\n" + expected(1) + "\n" + expected(2) + "\n");
    tour.Shot("fractions-01-stacked");
    leave();

    start({"5.1", "5.2"}, "Drawn.QST");
    Keys(view, expected(0) + "\n" + expected(1) + "1\n");  // the second one wrong
    tour.Shot("fractions-02-drawn");
    leave();
    compo->findChild<QAbstractButton*>("BT_QstQuit")->click();
  });
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);
}

}  // namespace
}  // namespace quillo
