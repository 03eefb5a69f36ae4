// A walk through the Configurator as a pupil makes it, saving a picture of the screen at each
// step: from the practice window's menu to the book buttons, into a level of the Arithmetic book,
// three titles ticked and added, four questions set on one, two merged, the sheet generated and
// opened in the practice window, practised, and the job found again on the next visit.
// tour_support.h says how to run the tours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "gui/books/configurator_window.h"
#include "gui/practice/practice_window.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "gui_test_support.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::Keys;
using test::OnMessageBox;
using test::OnModal;
using test::Tour;

// The line of the list whose caption begins with the text, double-clicked.
void EnterListLine(TfoConftor* conf, const QString& caption) {
  QListView* list = conf->ListView();
  for (int i = 0; i < list->model()->rowCount(); ++i) {
    const QModelIndex index = list->model()->index(i, 0);
    if (index.data().toString().startsWith(caption)) {
      list->scrollTo(index);
      const QPoint at = list->visualRect(index).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      return;
    }
  }
  ADD_FAILURE() << "no line " << caption.toStdString();
}

// A click on the row of a report view (on its second column), with the keyboard modifiers.
void ClickRow(QTreeView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
  const QModelIndex index = view->model()->index(row, 1);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

TEST(ScreenshotTour, TheConfiguratorFromTheBookToThePractisedSheet) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  Tour tour(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  TfoCompo* compo = program.PracticeWindow();
  TfoConftor* conf = program.Configurator();
  bool practised = false;
  std::size_t rowsFoundAgain = 0;

  auto firstVisit = [&](QWidget*) {
    tour.Shot("c02-book-buttons");
    QToolButton* arithmetic = nullptr;
    for (QToolButton* b : conf->BookButtons())
      if (b->toolTip() == "Arithmetic") arithmetic = b;
    ASSERT_NE(arithmetic, nullptr);
    QTest::mouseClick(arithmetic, Qt::LeftButton);
    tour.Shot("c03-levels-of-the-book");
    EnterListLine(conf, "Addition");
    tour.Shot("c04-sub-levels");
    EnterListLine(conf, "Larger numbers");
    QTreeView* titles = conf->TitlesView();
    ASSERT_EQ(titles->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) ClickRow(titles, row);
    // Six questions a title, then four on the first.
    test::ClickChild(conf, "Bt_TrackPlus");
    test::ClickChild(conf, "Bt_TrackPlus");
    tour.Shot("c05-three-titles-ticked");
    test::ClickChild(conf, "Bt_GenExerAdd");
    tour.Shot("c06-added-to-the-job");

    // Four questions on the first row.
    QTreeView* job = conf->JobView();
    ClickRow(job, 0);
    test::WhenModal([&](QWidget* ask) {
      ask->findChild<QSpinBox*>()->setValue(4);
      tour.Shot("c07-how-many-questions");
      ask->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    test::ClickChild(conf, "Bt_NoExer");
    // The first two merged.
    ClickRow(job, 1, Qt::ControlModifier);
    test::WhenModal([](QWidget* ask) { test::ClickChild(ask, "BitBtn1"); });  // the letter "A"
    test::ClickChild(conf, "Bt_MergExer");
    tour.Shot("c08-four-questions-and-merged");

    OnMessageBox([&](QWidget* box) {
      tour.Shot("c09-edit-the-practice");
      test::ClickChild(box, "BtOk");
    });
    test::ClickChild(conf, "Bt_StartGen");
  };

  auto secondVisit = [&](QWidget*) {
    for (QToolButton* b : conf->BookButtons())
      if (b->toolTip() == "Arithmetic") QTest::mouseClick(b, Qt::LeftButton);
    rowsFoundAgain = conf->State().job.size();
    tour.Shot("c12-the-job-found-again");
    test::ClickChild(conf, "Bt_GenSor");
  };

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  OnModal("TfoCompo", [&](QWidget*) {
    tour.Shot("c01-menu");
    OnModal("TfoConftor", firstVisit);
    compo->findChild<QAbstractButton*>("BtCa_QstGoToGen")->click();
    practised = compo->SheetOpen();
    if (practised) {
      tour.Shot("c10-the-new-sheet");
      const PracticeEditor& editor = compo->Session().Editor();
      EditQR* view = compo->SheetView();
      for (std::size_t k = 0; k < editor.ExpectedAnswers().size() && k < 3; ++k)
        Keys(view, ToQt(editor.ExpectedAnswers()[k].Expected) + "\n");
      tour.Shot("c11-practising");
      OnModal("TForm6", [](QWidget* exit) { test::ClickChild(exit, "BtOk"); });
      compo->LeaveSheet();
    }
    OnModal("TfoConftor", secondVisit);
    compo->findChild<QAbstractButton*>("BtCa_QstGoToGen")->click();
    compo->findChild<QAbstractButton*>("BT_QstQuit")->click();
  });
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);
  EXPECT_TRUE(practised);
  EXPECT_EQ(rowsFoundAgain, 3u);
}

}  // namespace
}  // namespace quillo
