// A walk through the follow-up and explore windows as a pupil makes it, saving a picture of the
// screen at each step: sheets picked in the explore window and left finished, unfinished and with
// faults, a progressive practice started and continued from the Progress page, the four states
// on the Inspect page, an unfinished sheet resumed, the score curve on the Statistik page, a
// finished result deleted with its revision taking its place, the teacher's table, and a sheet
// of the shared folder. tour_support.h says how to run the tours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "gui/followup/explore_window.h"
#include "gui/followup/followup_models.h"
#include "gui/followup/followup_window.h"
#include "gui/practice/practice_window.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "gui_test_support.h"
#include "settings/settings_store.h"
#include "shell/file_utils.h"
#include "support/temp_dir.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::OnMessageBox;
using test::OnModal;
using test::Tour;

// Double clicks the entry of a list widget that reads text.
void DoubleClickEntry(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty()) << text.toStdString();
  test::DoubleClickAt(list->viewport(), list->visualItemRect(items.front()).center());
}

// Double clicks the row of a follow-up list whose first column reads text.
void DoubleClickRow(QTableView* list, const QString& text) {
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    if (index.data().toString() != text) continue;
    test::DoubleClickAt(list->viewport(), list->visualRect(index).center());
    return;
  }
  ADD_FAILURE() << "no row " << text.toStdString();
}

void SelectRow(QTableView* list, const QString& text) {
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    if (index.data().toString() == text)
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }
}

TEST(ScreenshotTour, FollowUpAndExplore) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  Tour tour(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  const std::string appData = run.Dir().Path() + "appdata";
  TfoCompo* compo = program.PracticeWindow();
  Context& ctx = program.Ctx();
  const std::string user = ctx.folders.UserFolder("Anonymous");
  const std::string books = user + "Qst/Arithmetic/";

  auto click = [](QWidget* window, const char* name) {
    QAbstractButton* button = window->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
  };
  // "Start a practice sheet": with the advanced options the explore window comes first.
  auto startInExplore = [&](const QString& book, const QString& sheet, const QString& shot,
                            bool shared = false) {
    OnModal("TfoRechQst", [&, book, sheet, shot, shared](QWidget* modal) {
      auto* explore = static_cast<TfoRechQst*>(modal);
      if (shared) explore->SharedBox()->click();
      if (!shot.isEmpty()) tour.Shot(shot + "-books");
      DoubleClickEntry(explore->BookList(), book);
      if (!shot.isEmpty()) tour.Shot(shot + "-sheets");
      DoubleClickEntry(explore->SheetList(), sheet);
    });
    click(compo, "BtCa_QstStart");
    EXPECT_TRUE(compo->SheetOpen()) << sheet.toStdString();
  };
  // Answers the fields of the open sheet: right, except those listed, which are left wrong;
  // the first field is got wrong three times first when asked (so it goes to the revision).
  auto answer = [&](std::vector<int> wrong, bool revise = false, int upTo = -1) {
    // A pupil reads the sheet first (a sheet done in no time counts as not begun).
    QTest::qWait(1100);
    EditQR* view = compo->SheetView();
    const auto& expected = compo->Session().Editor().ExpectedAnswers();
    const int fields = upTo < 0 ? static_cast<int>(expected.size()) : upTo;
    for (int k = 0; k < fields; ++k) {
      if (k == 0 && revise) {
        for (const char* attempt : {"901", "902", "903"}) {
          test::Keys(view, QString(attempt) + "\n");
          for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Backspace);
        }
      }
      const bool isWrong = std::find(wrong.begin(), wrong.end(), k) != wrong.end();
      test::Keys(
          view,
          (isWrong ? QString("999") : ToQt(expected[static_cast<std::size_t>(k)].Expected)) + "\n");
      // A wrong answer keeps the caret: the pupil moves on by the button.
      if (isWrong) click(compo, "BtHi_QstNavNext");
    }
  };
  auto leave = [&] {
    OnModal("TForm6", [](QWidget* modal) { test::ClickChild(modal, "BtOk"); });
    compo->LeaveSheet();
    EXPECT_FALSE(compo->SheetOpen());
  };
  // "Practice sheets made": the action runs in the follow-up window.
  auto followUp = [&](std::function<void(TfoRechNameFileQst*)> action) {
    OnModal("TfoRechNameFileQst",
            [action](QWidget* modal) { action(static_cast<TfoRechNameFileQst*>(modal)); });
    click(compo, "BtCa_QstNotFinish");
  };

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  OnModal("TfoCompo", [&](QWidget*) {
    // The advanced options (the explore window, the Progress page) and the deletion of finished
    // practices by the pupil, in the settings in force after each sheet.
    ctx.settings.SetBool("RB_AdvancedGenYes", true);
    ctx.settings.SetBool("Cb_DelManuelOnlyFinish", true);
    WriteSettings(ctx, ctx.folders.settingsDir, kMasterIni);
    WriteSettings(ctx, user, kMasterIni);
    test::Generate(appData, "Arithmetic", {"1.1.2:4"}, books + "Sums.QST");
    test::Generate(appData, "Arithmetic", {"1.2.2:4"}, books + "Unfinished.QST");
    test::Generate(appData, "Arithmetic", {"1.1.2:4"}, books + "Faults.QST");
    test::CreatePlan(appData, "Arithmetic", "1", books + "BL/add.STP");
    // A sheet of the shared folder, and a sub-folder there without sheets.
    test::Generate(appData, "Arithmetic", {"1.2.2:3"}, ctx.folders.sharedDir + "Class/Shared.QST");
    EnsureFolder(ctx.folders.sharedDir + "Empty/");

    startInExplore("Arithmetic", "Sums", "fu-01-explore");
    answer({}, true);
    tour.Shot("fu-02-finished-sheet");
    leave();
    startInExplore("Arithmetic", "Unfinished", "");
    answer({}, false, 1);
    leave();
    startInExplore("Arithmetic", "Faults", "");
    answer({0, 2});
    tour.Shot("fu-03-sheet-with-faults");
    leave();

    // The progressive practice, started from the Progress page.
    followUp([&](TfoRechNameFileQst* window) {
      click(window, "Bt_StepPerf");
      tour.Shot("fu-04-progress-page");
      DoubleClickRow(window->ProgressList(), "add");
    });
    ASSERT_TRUE(compo->SheetOpen());
    EXPECT_EQ(compo->Session().Kind(), SheetKind::Progressive);
    tour.Shot("fu-05-progressive-sheet");
    answer({});
    leave();

    // The four states; the unfinished sheet resumed.
    followUp([&](TfoRechNameFileQst* window) {
      tour.Shot("fu-06-inspect-page");
      SelectRow(window->ResultList(), "Unfinished");
      tour.Shot("fu-07-inspect-newest-and-selected");
      DoubleClickRow(window->ResultList(), "Unfinished");
    });
    ASSERT_TRUE(compo->SheetOpen());
    EXPECT_EQ(compo->Session().ResultName(), "Unfinished");
    tour.Shot("fu-08-unfinished-resumed");
    leave();

    // The progression continued: its next sheet.
    followUp([&](TfoRechNameFileQst* window) {
      click(window, "Bt_StepPerf");
      tour.Shot("fu-09-progress-after-a-sheet");
      DoubleClickRow(window->ProgressList(), "add");
    });
    ASSERT_TRUE(compo->SheetOpen());
    EXPECT_EQ(compo->Session().ResultName(), "add #01");
    tour.Shot("fu-10-next-progressive-sheet");
    answer({1});
    leave();

    followUp([&](TfoRechNameFileQst* window) {
      click(window, "Bt_SheetStat");
      tour.Shot("fu-11-statistik-page");
      click(window, "Bt_ViewSheet");
      // A finished result deleted: its revision takes its place.
      SelectRow(window->ResultList(), "Sums");
      OnMessageBox([&](QWidget* box) {
        tour.Shot("fu-12-delete-question");
        test::ClickChild(box, "BtOk");
      });
      QTest::keyClick(window->ResultList(), Qt::Key_Delete);
      tour.Shot("fu-13-revise-in-its-place");
      // The teacher's table.
      OnModal("DlgFolUpExport", [&](QWidget* modal) {
        tour.Shot("fu-14-export-dialog");
        auto* dialog = static_cast<QFileDialog*>(modal);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(run.Dir().Path() + "class.csv"));
        OnMessageBox([&](QWidget* box) {
          tour.Shot("fu-15-exported");
          test::ClickChild(box, "BtOk");
        });
        QMetaObject::invokeMethod(dialog, "accept");
      });
      click(window, "Bt_FolUpExport");
      click(window, "Bt_ViewSor");
    });
    EXPECT_FALSE(compo->SheetOpen());
    EXPECT_TRUE(FileExists(run.Dir().Path() + "class.csv"));

    // A sheet of the shared folder.
    startInExplore("Arithmetic", "Shared", "fu-16-shared-folder", true);
    tour.Shot("fu-17-shared-sheet");
    leave();
    click(compo, "BT_QstQuit");
  });
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);
  tour.Shot("fu-18-login-again");
}

}  // namespace
}  // namespace quillo
