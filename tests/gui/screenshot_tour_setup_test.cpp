// A walk through the set-up window and the wizard as a teacher makes it, saving a picture of the
// screen at each step: every view and sub-view, every settings category, an account created,
// the language switched in the common view, the master password shown, a settings file that
// cannot be written, the logout stamp, and the four pages of the wizard re-labelled in German.
// tour_support.h says how to run the tours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "gui/setup/setup_window.h"
#include "gui/shell/desktop_program.h"
#include "gui/shell/login_window.h"
#include "gui_test_support.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::OnMessageBox;
using test::OnModal;
using test::ScopedEnv;
using test::Tour;

// Chooses the entry of a combo box as a click in its list does.
void Choose(QWidget* window, const char* name, const QString& text) {
  auto* box = window->findChild<QComboBox*>(name);
  ASSERT_NE(box, nullptr) << name;
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Types into a field (or the field of a combo box).
void Type(QWidget* window, const char* name, const QString& text) {
  QWidget* widget = window->findChild<QWidget*>(name);
  ASSERT_NE(widget, nullptr) << name;
  auto* box = qobject_cast<QComboBox*>(widget);
  QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(widget);
  ASSERT_NE(edit, nullptr) << name;
  edit->clear();
  QTest::keyClicks(edit, text);
}

TEST(ScreenshotTour, SetupWindowAndWizard) {
  const QString folder = test::TourFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLO_SCREENSHOT_DIR is not set";
  test::TempDir dir;
  const std::string appData = dir.Path() + "appdata";
  const std::string stage = QUILLO_STAGE_DIR;
  const ScopedEnv data("XDG_DATA_HOME", appData);
  const ScopedEnv programFiles("QUILLOMARK_PROGRAM_FILES", stage.substr(0, stage.rfind('/')));
  const ScopedEnv language("LANG", "en_GB.UTF-8");
  Tour tour(folder);

  DesktopProgram program;
  DesktopProgram::Options options;
  options.programFile = QCoreApplication::applicationFilePath().toStdString();
  ASSERT_TRUE(program.StartUp(options));
  Context& ctx = program.Ctx();
  // A pupil with a sheet of the arithmetic book and its practice profile, as the generate
  // dialog leaves them.
  OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });  // "User created !"
  ASSERT_TRUE(CreateAccount(ctx, "anonymous", "", ""));
  const std::string book = ctx.folders.UserFolder("Anonymous") + "Qst/Arithmetic/";
  test::Generate(appData, "Arithmetic", {"1.1.2:6"}, book + "Sums.QST");
  ReadSettings(ctx, ctx.folders.settingsDir, kMasterIni);
  ctx.settings.SetBool("Rb4_PerCor", true);
  WriteSettings(ctx, book, "Sums.SQF");

  program.Show();
  TFoStartUp* login = program.LoginWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(login));

  OnModal("TForm5", [&](QWidget* setup) {
    auto click = [setup](const char* name) { test::ClickChild(setup, name); };
    tour.Shot("setup-01-account-profile-delete");
    const char* categories[] = {"BtCa_TabA0ProfPoints", "BtCa_TabA2ProfQstGen",
                                "BtCa_TabA3ProfCorr",   "BtCa_TabA4ProfPerf",
                                "BtCa_TabA5ProfDisp",   "BtCa_TabA6ProfLangs"};
    const char* shots[] = {"setup-02-points",   "setup-03-generator", "setup-04-corrections",
                           "setup-05-progress", "setup-06-display",   "setup-07-langues"};
    for (int i = 0; i < 6; ++i) {
      click(categories[i]);
      tour.Shot(shots[i]);
    }
    // A teacher lets pupils continue only with enough points and turns off merging.
    click("BtCa_TabA4ProfPerf");
    click("CbTabPerf_AlwaysContinueEvByFail");
    click("CbTabPerf_EnableMerge");
    tour.Shot("setup-08-progress-edited");

    click("BtCa_TabAccUser");
    Type(setup, "Edit1", "Marie");
    Type(setup, "Edit2", "sonne5");
    Type(setup, "Edit3", "sonne5");
    tour.Shot("setup-09-user");
    OnMessageBox([&tour](QWidget* box) {
      tour.Shot("setup-10-user-created");
      test::ClickChild(box, "BtOk");
    });
    click("BtHi_PswUs");

    Choose(setup, "ComboBox3", "Anonymous");
    click("BtCa_TabAccSheet");
    auto* practices = setup->findChild<QListWidget*>("Lb_ShowUserQstSetup");
    ASSERT_EQ(practices->count(), 1);
    emit practices->itemDoubleClicked(practices->item(0));
    tour.Shot("setup-11-sheet-practice-profile");

    click("BtCa_TabA0MastSheet");
    Type(setup, "ComboBox1", "Class 4");
    tour.Shot("setup-12-exercices");

    click("BtCa_TabA0MastCom");
    click("BtCa_TabA5ProfDisp");
    tour.Shot("setup-13-common");
    Choose(setup, "cob_Lngs", QString::fromUtf8("Français"));
    tour.Shot("setup-14-common-in-french");
    Choose(setup, "cob_Lngs", "English");

    click("BtCa_TabA1MastSec");
    Type(setup, "Ed_SuperPsw", "Kreide2024");
    tour.Shot("setup-15-security-masked");
    click("CbTabGlo_ShowPsw");
    tour.Shot("setup-16-security-shown");
    click("CbTabGlo_ShowPsw");

    click("BtCa_TabA2MastAbo");
    tour.Shot("setup-17-about");

    // The global settings file is write-protected: saving is refused and the file stays.
    click("BtCa_TabA0MastCom");
    SetReadOnly(ctx.folders.settingsDir + kMasterIni, true);
    OnMessageBox([&tour](QWidget* box) {
      OnMessageBox([&tour](QWidget* refusal) {
        tour.Shot("setup-18-not-saved");
        test::ClickChild(refusal, "BtOk");
      });
      test::ClickChild(box, "BtOk");
    });
    click("BtHi_GlUsDefSave");
    SetReadOnly(ctx.folders.settingsDir + kMasterIni, false);

    OnMessageBox([&tour](QWidget* box) {
      tour.Shot("setup-19-logout-stamp");
      test::ClickChild(box, "BtOk");
    });
    click("BtCa_SetUpClose");
  });
  login->findChild<QAction*>("MnOption")->trigger();

  OnModal("TFoWizard", [&](QWidget* wizard) {
    tour.Shot("wizard-1-language");
    Choose(wizard, "CoB_WizLngs", "Deutsch");
    tour.Shot("wizard-1-language-german");
    const char* pages[] = {"wizard-2-interface", "wizard-3-phrase-book", "wizard-4-save"};
    for (const char* page : pages) {
      test::ClickChild(wizard, "BtCa_WizNext");
      tour.Shot(page);
    }
    test::ClickChild(wizard, "BtCa_WizSave");
  });
  login->findChild<QAction*>("MnOptWizard")->trigger();
  EXPECT_EQ(IniReadString(ctx.folders.settingsDir + kMasterIni, "IntDisplay", "CoB_Lngs", ""),
            "Deutsch");

  // The set-up window opened again speaks German.
  OnModal("TForm5", [&](QWidget* setup) {
    tour.Shot("setup-20-in-german");
    OnMessageBox([](QWidget* box) { test::ClickChild(box, "BtOk"); });
    test::ClickChild(setup, "BtCa_SetUpClose");
  });
  login->findChild<QAction*>("MnOption")->trigger();
}

}  // namespace
}  // namespace quillo
