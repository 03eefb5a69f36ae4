// A walk through the Configurator's dialogs as a pupil makes it, in the desktop program: five
// titles added, 7 questions set on each with the question-count dialog, two merged with the
// letter "C" and sorted, the job saved under a name with the Query dialog, a sheet generated
// with "Theme" into the shared folder with a global profile beside it, the job loaded again by
// a double click, then "Random exercises" on a level, whose progression the practice window
// continues: its first three sheets passed, failed and passed, the progress state moving as they
// are left. The same walk runs as a test (DialogsProgram) and, with pictures of every step, as a
// screenshot tour (tour_support.h says how to run the tours).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "books/progress_files.h"
#include "books/sheet_files.h"
#include "gui/books/configurator_window.h"
#include "gui/followup/followup_window.h"
#include "gui/practice/practice_window.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "gui_test_support.h"
#include "settings/settings_store.h"
#include "shell/file_utils.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::OnMessageBox;
using test::OnModal;

// A picture of the screen when a tour is asked for.
class Pictures {
 public:
  explicit Pictures(QString folder) {
    if (!folder.isEmpty()) tour_.emplace(std::move(folder));
  }
  void Shot(const QString& name) {
    if (tour_) tour_->Shot(name);
  }

 private:
  std::optional<test::Tour> tour_;
};

void Click(QWidget* window, const char* name) { test::ClickChild(window, name); }

// The row of a view whose first column starts with the text.
QModelIndex RowOf(QAbstractItemView* view, const QString& text) {
  const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole,
                                                     text, 1, Qt::MatchStartsWith);
  EXPECT_FALSE(found.isEmpty()) << text.toStdString();
  return found.isEmpty() ? QModelIndex() : found.front();
}

void ClickRow(QAbstractItemView* view, const QString& text, Qt::KeyboardModifiers keys = {}) {
  const QModelIndex index = RowOf(view, text);
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
}

void DoubleClickRow(QAbstractItemView* view, const QString& text) {
  const QModelIndex index = RowOf(view, text);
  view->scrollTo(index);
  test::DoubleClickAt(view->viewport(), view->visualRect(index).center());
}

// Ticks every title shown and adds them to the job.
void AddAllTitles(TfoConftor* conf) {
  QTreeView* titles = conf->TitlesView();
  for (int row = 0; row < titles->model()->rowCount(); ++row) {
    const QModelIndex box = titles->model()->index(row, 0);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      titles->visualRect(titles->model()->index(row, 1)).center());
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  }
  Click(conf, "Bt_GenExerAdd");
}

// The [Pos] values the walk follows: "StartPos/MargeMin/DirUpDown/QsRFinishNextOK".
std::string Position(const std::string& statePath) {
  const ProgressState s = ReadProgressState(statePath);
  return std::to_string(s.StartPos) + "/" + std::to_string(s.MargeMin) + "/" +
         (s.DirUpDown ? "1" : "0") + "/" + (s.QsRFinishNextOK ? "1" : "0");
}

void WalkTheDialogsAndAProgression(const QString& folder) {
  Pictures pictures(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  Context& ctx = program.Ctx();
  TfoCompo* compo = program.PracticeWindow();
  TfoConftor* conf = program.Configurator();
  const std::string user = ctx.folders.UserFolder("Anonymous");
  const std::string books = user + "Qst/Arithmetic/";
  const std::string shared = ctx.folders.sharedDir + "Arithmetic/";
  const std::string plan = books + "BL/Arithmetic - Addition.STP";
  std::vector<std::string> positions;
  std::string passMark;

  // Answers every field of the open sheet, right or wrong, after a moment of reading.
  auto answerAll = [&](bool right) {
    QTest::qWait(1100);
    EditQR* view = compo->SheetView();
    for (const TG_EdRTrue& field : compo->Session().Editor().ExpectedAnswers()) {
      test::Keys(view, (right ? ToQt(field.Expected) : QString("999")) + "\n");
      if (!right) Click(compo, "BtHi_QstNavNext");
    }
  };
  auto leave = [&] {
    OnModal("TForm6", [](QWidget* exit) { test::ClickChild(exit, "BtOk"); });
    compo->LeaveSheet();
    positions.push_back(Position(StatePathOf(plan)));
  };
  // "Practice sheets made": the progression continued from the Progress page.
  auto continueProgression = [&](const QString& shot) {
    OnModal("TfoRechNameFileQst", [&, shot](QWidget* modal) {
      auto* window = static_cast<TfoRechNameFileQst*>(modal);
      Click(window, "Bt_StepPerf");
      pictures.Shot(shot);
      DoubleClickRow(window->ProgressList(), "Arithmetic - Addition");
    });
    Click(compo, "BtCa_QstNotFinish");
    ASSERT_TRUE(compo->SheetOpen());
    EXPECT_EQ(compo->Session().Kind(), SheetKind::Progressive);
  };

  auto configurator = [&](QWidget*) {
    // Five titles of "Addition": two of "Within 100", three of "Larger numbers".
    for (QToolButton* b : conf->BookButtons())
      if (b->toolTip() == "Arithmetic") QTest::mouseClick(b, Qt::LeftButton);
    DoubleClickRow(conf->ListView(), "Addition");
    DoubleClickRow(conf->ListView(), "Within 100");
    AddAllTitles(conf);
    Click(conf, "Bt_NewBook");
    DoubleClickRow(conf->ListView(), "Larger numbers");
    AddAllTitles(conf);
    QTreeView* job = conf->JobView();
    ASSERT_EQ(job->model()->rowCount(), 5);
    pictures.Shot("dl02-five-titles");

    // 7 questions on each.
    ClickRow(job, "Add tens and ones");
    QTest::keyClick(job, Qt::Key_A, Qt::ControlModifier);
    test::WhenModal([&](QWidget* ask) {
      QLineEdit* field = ask->findChild<QSpinBox*>("Edit1")->findChild<QLineEdit*>();
      field->selectAll();
      QTest::keyClicks(field, "7");
      pictures.Shot("dl03-count-dialog");
      Click(ask, "BitBtn1");
    });
    Click(conf, "Bt_NoExer");
    for (const JobRow& row : conf->State().job) EXPECT_EQ(row.record.Quantity, "7");
    EXPECT_EQ(conf->State().shownTotal, 35);

    // Two rows merged with "C", sorted to the end.
    ClickRow(job, "Add tens and ones");
    ClickRow(job, "Add hundreds", Qt::ControlModifier);
    test::WhenModal([&](QWidget* ask) {
      QLineEdit* letter = ask->findChild<QSpinBox*>("Edit1")->findChild<QLineEdit*>();
      letter->selectAll();
      QTest::keyClicks(letter, "c");
      pictures.Shot("dl04-merge-dialog");
      Click(ask, "BitBtn1");
    });
    Click(conf, "Bt_MergExer");
    pictures.Shot("dl05-merged-and-sorted");
    const std::vector<JobRow>& rows = conf->State().job;
    EXPECT_EQ(rows[3].record.Title + "=" + rows[3].record.MergeGroup, "Add tens and ones=C");
    EXPECT_EQ(rows[4].record.Title + "=" + rows[4].record.MergeGroup, "Add hundreds=C");

    // The job saved as "Week 1" with the Query dialog.
    test::WhenModal([&](QWidget* ask) {
      auto* name = ask->findChild<QLineEdit*>("Edit1");
      name->clear();
      QTest::keyClicks(name, "Week 1");
      pictures.Shot("dl06-query-dialog");
      Click(ask, "SpeedButton1");
    });
    Click(conf, "BtSp_Query");
    EXPECT_TRUE(FileExists(books + "Week 1.JOB"));

    // "Theme" into the shared folder, with the global profile "Class" beside the sheet.
    OnModal("TfoSaveQst", [&](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>("Edit1");
      name->clear();
      QTest::keyClicks(name, "Class work");
      Click(dialog, "cbSvQstPrac_shareDir");
      Click(dialog, "CbSaveQst_FileProf");
      pictures.Shot("dl07-generate-theme");
      OnMessageBox([&](QWidget* box) {
        pictures.Shot("dl08-edit-the-practice");
        test::ClickChild(box, "BtCancel");
      });
      Click(dialog, "Bt_GenSheet");
    });
    Click(conf, "Bt_StartGen");
    EXPECT_TRUE(FileExists(shared + "Class work.QST"));
    EXPECT_TRUE(FileExists(shared + "Class work.SQF"));
    EXPECT_TRUE(conf->findChild<QAbstractButton*>("Bt_PrintSheet")->isEnabled());
    pictures.Shot("dl09-generated-ready-to-print");

    // The job list emptied, and "Week 1" loaded again by a double click.
    OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // delete all?
    job->clearSelection();
    Click(conf, "Bt_DelExer");
    ASSERT_EQ(job->model()->rowCount(), 0);
    test::WhenModal([&](QWidget* ask) {
      auto* list = ask->findChild<QListWidget*>("ListBox1");
      DoubleClickRow(list, "Week 1");
      pictures.Shot("dl10-job-loaded-again");
      ask->close();
    });
    Click(conf, "BtSp_Query");
    EXPECT_EQ(job->model()->rowCount(), 5);
    EXPECT_EQ(JobName(conf->State()), "Week 1");

    // "Random exercises" on the level "Addition", with the profile "Class".
    Click(conf, "Bt_NewBook");
    Click(conf, "Bt_NewBook");
    ClickRow(conf->ListView(), "Addition");
    OnModal("TfoSaveQst", [&](QWidget* dialog) {
      auto* pages = dialog->findChild<QTabWidget*>("PageControl1");
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
      Click(dialog, "rbSvQstProg_BookLevel");
      Click(dialog, "CbSaveQst_FileProf");
      QTest::qWait(500);  // the level flashes
      pictures.Shot("dl11-generate-random-exercises");
      OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // practise it now
      Click(dialog, "Bt_GenSheet");
    });
    Click(conf, "Bt_StartGen");
  };

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  OnModal("TfoCompo", [&](QWidget*) {
    // The advanced options with the trace (the Query button), and the global profile "Class":
    // a progressive sheet with faults is failed.
    ctx.trace.SwitchOn();
    ctx.settings.SetBool("RB_AdvancedGenYes", true);
    WriteSettings(ctx, ctx.folders.settingsDir, kMasterIni);
    ctx.settings.SetBool("Cb_AlwaysContinueEvByFail", false);
    WriteSettings(ctx, ctx.folders.settingsDir, "Class.INI");
    ctx.settings.SetBool("Cb_AlwaysContinueEvByFail", true);
    pictures.Shot("dl01-menu");

    OnModal("TfoConftor", configurator);
    Click(compo, "BtCa_QstGoToGen");
    ASSERT_TRUE(compo->SheetOpen());
    EXPECT_EQ(compo->Session().Kind(), SheetKind::Progressive);
    EXPECT_EQ(compo->Session().SheetPath(), ChangeExtension(plan, ".QST"));
    passMark = compo->StatusPanel()->text().toStdString();
    positions.push_back(Position(StatePathOf(plan)));
    pictures.Shot("dl12-first-progressive-sheet");
    answerAll(true);
    pictures.Shot("dl13-first-sheet-passed");
    leave();

    continueProgression("dl14-progress-page");
    pictures.Shot("dl15-second-sheet");
    answerAll(false);
    pictures.Shot("dl16-second-sheet-failed");
    leave();

    continueProgression("dl17-progress-page-after-a-failure");
    pictures.Shot("dl18-third-sheet");
    answerAll(true);
    leave();
    Click(compo, "BT_QstQuit");
  });
  QTest::mouseClick(program.LoginWindow()->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);

  EXPECT_TRUE(FileExists(plan));
  EXPECT_TRUE(FileExists(ChangeExtension(plan, ".SQF")));
  EXPECT_EQ(passMark.rfind("To pass you must have ", 0), 0u) << passMark;
  // Opened: not started. Passed: one title on, one step towards the merged sheet. Failed: one
  // title back, the step undone. Passed again.
  EXPECT_EQ(positions, (std::vector<std::string>{"-1/0/1/1", "1/1/1/1", "0/0/0/1", "1/1/1/1"}));
}

TEST(DialogsProgram, FromTheDialogsToAProgressionPractisedInThePracticeWindow) {
  WalkTheDialogsAndAProgression({});
}

TEST(ScreenshotTour, TheConfiguratorDialogsAndAProgression) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  WalkTheDialogsAndAProgression(folder);
}

}  // namespace
}  // namespace quillo
