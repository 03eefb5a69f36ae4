// A walk through the desktop program as a pupil makes it, saving a picture of the screen at each
// step: the login, the menu, sheets of each sample book with answers checked, the exit dialog and
// the result resumed. tour_support.h says how to run the tours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/practice/session_test_util.h"
#include "gui/practice/hint_box.h"
#include "gui/practice/letter_keyboard.h"
#include "gui/practice/practice_window.h"
#include "gui/practice/sentence_player.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "gui_test_support.h"
#include "setup/accounts.h"
#include "shell/ini_file.h"
#include "tour_support.h"

namespace quillo {
namespace {

// The follow-up window's choice to resume the result of that name.
FollowUpChoice ResumeChoice(const std::string& name) {
  FollowUpChoice choice;
  choice.code = kFollowUpResume;
  choice.resultName = name;
  return choice;
}

using test::Generate;
using test::Keys;
using test::OnMessageBox;
using test::OnModal;
using test::Tour;

TEST(ScreenshotTour, FromTheLoginToTheResultFoundAgain) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  Tour tour(folder);
  test::ProgramRun run;
  DesktopProgram& program = run.Program();
  TFoStartUp* login = program.LoginWindow();
  const std::string appData = run.Dir().Path() + "appdata";
  tour.Shot("01-login");

  TfoCompo* compo = program.PracticeWindow();
  const Context& ctx = program.Ctx();
  auto start = [&](const std::string& book, const QStringList& titles, const std::string& name) {
    const std::string sheet = ctx.folders.UserFolder("Anonymous") + "Qst/" + book + "/" + name;
    Generate(appData, book, titles, sheet);
    // The command line writes no job: the box says that no new questions can be made.
    OnMessageBox([&tour, book](QWidget* box) {
      if (book == "Arithmetic") tour.Shot("03a-no-job-for-new-questions");
      test::ClickChild(box, "BtOk");
    });
    compo->findChild<QAbstractButton*>("BtCa_QstStart")->click();
    EXPECT_TRUE(compo->SheetOpen()) << name;
  };
  auto leave = [&](const QString& shot) {
    OnModal("TForm6", [&, shot](QWidget* modal) {
      if (!shot.isEmpty()) tour.Shot(shot);
      test::ClickChild(modal, "BtOk");
    });
    compo->LeaveSheet();
  };
  auto rightClickAtCaret = [&](EditQR* view) {
    // Inside the field's two spaces, right of the caret.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                      view->cursorRect().center() + QPoint(5, 0));
  };

  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  {
    OnModal("TfoCompo", [&](QWidget*) {
      tour.Shot("02-menu");
      EditQR* view = compo->SheetView();
      const PracticeEditor& editor = compo->Session().Editor();
      auto expected = [&](int k) {
        return ToQt(editor.ExpectedAnswers()[static_cast<std::size_t>(k)].Expected);
      };

      start("Arithmetic", {"1.1.2:6", "1.2.2:5"}, "Sums.QST");
      tour.Shot("03-arithmetic");
      Keys(view, expected(0) + "\n");
      Keys(view, expected(1) + "1\n");  // wrong: red, and the caret stays
      tour.Shot("04-wrong-answer");
      QTest::keyClick(view, Qt::Key_Backspace);
      Keys(view, "\n" + expected(2) + "\n" + expected(3) + "\n");
      tour.Shot("05-answers-checked");
      leave("06-exit-dialog");

      start("Fractions", {"5.1:4", "1.2:4"}, "Drawn.QST");
      Keys(view, expected(0) + "\n" + expected(1) + "\n");
      tour.Shot("07-fractions-with-pictures");
      leave("");

      start("Vocabulary", {"1.1:6", "1.2:4"}, "Animals.QST");
      Keys(view, expected(0) + "\n");
      rightClickAtCaret(view);
      EXPECT_TRUE(view->WordHint()->isVisible());
      tour.Shot("08-vocabulary-with-hint");
      view->WordHint()->close();
      compo->findChild<QAbstractButton*>("BtHi_QstNavKeyBoard")->click();
      tour.Shot("09-letter-keyboard");
      view->Keyboard()->close();
      leave("");

      start("Sentences", {"1.1", "1.2"}, "AboutMe.QST");
      QTest::keyClick(view, Qt::Key_Down);
      tour.Shot("10-sentences-with-play-button");
      OnModal("TFoPlaySentence", [&](QWidget* player) {
        tour.Shot("11-sentence-player");
        test::ClickChild(player, "SpPlayEyes");
        // Without a sound device the player says so in a message box.
        OnMessageBox([&tour](QWidget* box) {
          tour.Shot("12b-no-sound-device");
          test::ClickChild(box, "BtOk");
        });
        test::ClickChild(player, "SpPlaySent");
        QTest::qWait(400);
        tour.Shot("12-sentence-playing");
        for (int i = 0; i < 60 && !compo->SentencePlayer()->View().CloseEnabled(); ++i)
          QTest::qWait(100);
        test::ClickChild(player, "SpPlayClose");
      });
      compo->findChild<QAbstractButton*>("Bt_OnePlay")->click();
      leave("");

      compo->StartFromFollowUp(ResumeChoice("Sums"));
      tour.Shot("13-result-found-again");
      leave("");
      tour.Shot("14-menu-again");
      compo->findChild<QAbstractButton*>("BT_QstQuit")->click();
    });
  }
  QTest::mouseClick(login->findChild<QPushButton*>("BtLogin"), Qt::LeftButton);
  tour.Shot("15-login-again");
}

}  // namespace
}  // namespace quillo
