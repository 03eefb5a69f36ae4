// The Configurator in the desktop program: from the practice window's menu to a generated sheet
// that the practice window opens, and a job of an older version of its book brought up to date
// through the progress window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "books/job_files.h"
#include "books/sheet_files.h"
#include "core/books/sheet_test_support.h"
#include "gui/books/configurator_window.h"
#include "gui/practice/practice_window.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/progress_window.h"
#include "gui_test_support.h"
#include "shell/file_utils.h"
#include "tour_support.h"

namespace quillo {
namespace {

// Counts the times a window is shown.
class ShowCounter : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

TEST(ConfiguratorProgram, GeneratesASheetThePracticeWindowOpensAndMigratesOldJobs) {
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  const std::string stage = QUILLO_STAGE_DIR;
  TfoCompo* compo = program.PracticeWindow();
  TfoConftor* conf = program.Configurator();
  Context& ctx = program.Ctx();
  ShowCounter progressShown;
  dynamic_cast<TProgressForm&>(ctx.progress).installEventFilter(&progressShown);
  const std::string arithmetic = stage + "/Bib/Arithmetic.IDX";
  bool compoHidden = false;
  bool opened = false;
  std::string oldJob, versionBox;
  std::size_t migratedRows = 0;

  test::OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  test::OnModal("TfoCompo", [&](QWidget*) {
    // A job of version 0.9 of the book: the first visit brings it up to date.
    const std::string folder = ctx.folders.UserFolder("Anonymous") + "Qst/Arithmetic/";
    oldJob = folder + "Old.JOB";
    WriteJob(oldJob, {oldJob, "Arithmetic", "Mixe", "Ver.A 0.9;Arithmetic;00000000;UP.Y"},
             test::Pick(test::AllTitles(arithmetic, ""), {"1.1.1", "1.1.2", "9.9.9"}), false, "");
    test::OnModal("TfoConftor", [&](QWidget*) {
      compoHidden = !compo->isVisible();
      EXPECT_EQ(conf->geometry().topLeft(), compo->geometry().topLeft());
      test::OnMessageBox([&](QWidget* box) {
        versionBox = box->findChild<QLabel*>("LbLine1")->text().toStdString();
        test::ClickChild(box, "BtOk");
      });
      conf->ChooseBook(0);  // Arithmetic, the first book
      migratedRows = conf->State().job.size();
      conf->EnterLine(0);  // Addition
      conf->EnterLine(0);  // Within 10 and 20
      conf->State().titles[0].Checked = true;
      conf->AddOrGenerate();
      test::OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // practise it?
      test::ClickChild(conf, "Bt_StartGen");
    });
    compo->findChild<QAbstractButton*>("BtCa_QstGoToGen")->click();
    opened = compo->SheetOpen();
    EXPECT_TRUE(compo->isVisible());
    if (opened) {
      test::OnModal("TForm6", [](QWidget* exit) { test::ClickChild(exit, "BtOk"); });
      compo->LeaveSheet();
    }
    compo->findChild<QAbstractButton*>("BT_QstQuit")->click();
  });
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);

  EXPECT_TRUE(compoHidden);
  EXPECT_EQ(versionBox, "New version detected!");  // English.lng
  EXPECT_EQ(progressShown.shown, 1);
  EXPECT_EQ(migratedRows, 2u);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(FileExists(ctx.folders.UserFolder("Anonymous") + "Qst/Arithmetic/Old.QST"));
}

}  // namespace
}  // namespace quillo
