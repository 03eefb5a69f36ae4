// Tests of the Configurator's dialogs on their window: the question-count and merge fields with
// what they refuse, the Query dialog saving, loading and deleting jobs, the Generate dialog's
// pages and modes with the name field's filter, the shared folder, the practice profile, the
// refusals shown and deleting a listed sheet; the print button after a sheet was generated; and
// the dialogs' texts in another language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "books/sheet_files.h"
#include "configurator_fixture.h"
#include "gui/books/count_dialog.h"
#include "gui/books/generate_dialog.h"
#include "gui/books/merge_dialog.h"
#include "gui/books/query_dialog.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui_test_support.h"
#include "language/text_lookup.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

// The Configurator with its four dialogs in its hooks, as the desktop program makes them.
class DialogsTest : public test::ConfiguratorWindowTest {
 protected:
  DialogsTest() {
    store.SetBool("RB_AdvancedGenYes", true);
    ConfiguratorHooks hooks;
    hooks.askQuestionCount = [this](int start) { return count.Ask(start); };
    hooks.askMerge = [this] { return merge.Ask(); };
    hooks.askJobName = [this] { return query.Ask(); };
    hooks.showGenerate = [this](bool randomPage) { generate.ShowFor(randomPage); };
    generate.SetJobNameQuery(hooks.askJobName);
    conf.SetHooks(hooks);
    folder = t.ctx.folders.UserFolder("Ann") + "Qst/Sample/";
  }
  // The dialogs go before the Configurator, which must not ask them any more.
  ~DialogsTest() override { conf.SetHooks({}); }
  // The line edit of a spin box.
  static QLineEdit* EditOf(QSpinBox* box) { return box->findChild<QLineEdit*>(); }

  TfoChQstAskNo count{t.ctx, &conf};
  TfoMergeQst merge{t.ctx, &conf};
  TfoSaveJob query{t.ctx, conf, &conf};
  TfoSaveQst generate{t.ctx, conf, &conf};
  std::string folder;
};

TEST_F(DialogsTest, TheQuestionCountField) {
  Open();
  AddAllOfLevel11();
  // The focused row's quantity is offered; typing keeps digits without a leading "0", up to 12.
  std::string typed;
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Number of questions.");
    EXPECT_TRUE(count.Field()->isEnabled());
    EXPECT_FALSE(count.Question()->font().italic());
    EXPECT_EQ(count.Field()->value(), 3);
    EXPECT_EQ(count.Field()->maximum(), 12);
    QLineEdit* edit = EditOf(count.Field());
    edit->clear();
    QTest::keyClicks(edit, "0x7");  // "0" and "x" refused
    typed += edit->text().toStdString() + " ";
    QTest::keyClicks(edit, "3");  // 73 is too many
    typed += edit->text().toStdString() + " ";
    edit->clear();
    QTest::keyClicks(edit, "12");
    typed += edit->text().toStdString();
    test::ClickChild(modal, "BitBtn1");
  });
  conf.JobView()->setCurrentIndex(conf.JobView()->model()->index(0, 0));
  conf.JobView()->selectionModel()->select(
      conf.JobView()->model()->index(0, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Button("Bt_NoExer")->click();
  EXPECT_EQ(typed, "7 7 12");
  // "Add two numbers" has three lines: 3 of them, the number asked of a plain title at most.
  EXPECT_EQ(conf.State().job[0].record.Quantity, "3");
  EXPECT_EQ(conf.State().job[1].record.Quantity, "4");  // not selected

  // No row with the focus: the field is disabled and the question italic; Cancel changes nothing.
  test::WhenModal([&](QWidget* modal) {
    EXPECT_FALSE(count.Field()->isEnabled());
    EXPECT_TRUE(count.Question()->font().italic());
    test::ClickChild(modal, "BitBtn2");
  });
  EXPECT_EQ(count.Ask(0), std::nullopt);
}

TEST_F(DialogsTest, TheMergeLetter) {
  std::optional<MergeChoice> choice;
  std::string shown;
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Merge");
    QLineEdit* edit = EditOf(merge.Letter());
    shown += edit->text().toStdString();  // "A"
    edit->selectAll();
    QTest::keyClicks(edit, "c");
    shown += edit->text().toStdString();  // "C"
    QTest::keyClicks(edit, "7");
    shown += edit->text().toStdString();  // still "C"
    QTest::keyClick(edit, Qt::Key_Up);
    shown += edit->text().toStdString();  // "D"
    merge.ClearGroup()->click();
    shown += "[" + edit->text().toStdString() + "]";
    EXPECT_FALSE(merge.Letter()->isEnabled());
    EXPECT_FALSE(merge.AutoSort()->isEnabled());
    EXPECT_EQ(merge.Choice().letter, "");
    merge.ClearGroup()->click();  // the letter comes back
    shown += edit->text().toStdString();
    merge.AutoSort()->click();
    test::ClickChild(modal, "BitBtn1");
  });
  choice = merge.Ask();
  EXPECT_EQ(shown, "ACCD[]D");
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->letter, "D");
  EXPECT_FALSE(choice->autoSort);

  // Through the Configurator: two rows get "C" and the list is sorted by letter.
  Open();
  AddAllOfLevel11();
  QTreeView* view = conf.JobView();
  view->selectionModel()->select(view->model()->index(2, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  test::WhenModal([&](QWidget* modal) {
    merge.Letter()->setValue(2);
    if (!merge.AutoSort()->isChecked()) merge.AutoSort()->click();
    test::ClickChild(modal, "BitBtn1");
  });
  Button("Bt_MergExer")->click();
  EXPECT_EQ(conf.State().job[2].record.Title, "Fixed sums");
  EXPECT_EQ(conf.State().job[2].record.MergeGroup, "C");
}

TEST_F(DialogsTest, TheQueryDialogSavesLoadsAndDeletesJobs) {
  Open();
  AddAllOfLevel11();
  // A refused key says so; the name is saved on SpeedButton1.
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Query");
    EXPECT_EQ(query.List()->count(), 0);
    query.NameField()->clear();
    QTest::keyClicks(query.NameField(), "Week/1");
    EXPECT_EQ(query.NameField()->text(), "Week1");
    EXPECT_EQ(t.msgBox.Shown().back().line1, "0..9 ; A..Z");
    test::ClickChild(modal, "SpeedButton1");
  });
  Button("BtSp_Query")->click();
  EXPECT_TRUE(FileExists(folder + "Week1.JOB"));
  EXPECT_EQ(JobName(conf.State()), "Week1");
  EXPECT_EQ(conf.State().levelName, "Mixe");

  // Another job; then the first loaded again by a double click, and the other deleted.
  conf.State().job.pop_back();
  ASSERT_TRUE(SaveJob(t.ctx, conf.State(), "Short"));
  conf.Refresh();
  test::WhenModal([&](QWidget* modal) {
    ASSERT_EQ(query.List()->count(), 2);
    EXPECT_EQ(query.List()->item(0)->foreground().color(), kTotalBlue);  // "Short", the current
    EXPECT_NE(query.List()->item(1)->foreground().color(), kTotalBlue);
    EXPECT_EQ(query.NameField()->text(), "Short");
    query.LoadJobAt(1);
    EXPECT_EQ(conf.State().job.size(), 3u);
    EXPECT_EQ(query.NameField()->text(), "Week1");
    query.List()->setCurrentRow(0);
    test::ClickChild(modal, "SpeedButton2");
    EXPECT_EQ(query.List()->count(), 1);
    modal->close();
  });
  Button("BtSp_Query")->click();
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Do you want to delete ?");
  EXPECT_FALSE(FileExists(folder + "Short.JOB"));
  EXPECT_TRUE(FileExists(folder + "Week1.JOB"));
}

TEST_F(DialogsTest, TheGenerateDialogMakesASheetInTheSharedFolderWithAProfile) {
  WriteFileAtomic(t.ctx.folders.settingsDir + "Class.INI", "[CompQst]\r\nUpDo_NoLevelSmile=1\r\n");
  WriteFileAtomic(t.ctx.folders.settingsDir + "Master.INI", "[CompQst]\r\n");
  Open();
  AddAllOfLevel11();
  conf.State().levelName = "Before";
  bool framed = false;
  std::string clipboard = "-";
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Generate");
    EXPECT_EQ(generate.Pages()->currentIndex(), 0);
    EXPECT_TRUE(generate.ModeButton(GenerateMode::Theme)->isChecked());
    framed = conf.JobView()->styleSheet().contains("solid");
    EXPECT_EQ(FromQt(generate.NameField()->text()), "Test book \x96 Calcul & W\xF6rter");
    // The global profiles without "Master"; the list only while "File profile" is on.
    ASSERT_EQ(generate.ProfileList()->count(), 1);
    EXPECT_EQ(generate.ProfileList()->itemText(0), "Class");
    EXPECT_FALSE(generate.ProfileList()->isEnabled());
    generate.ProfileBox()->click();
    EXPECT_TRUE(generate.ProfileList()->isEnabled());
    // The name: a refused key says "Not allowed !", the clipboard keys are swallowed.
    QLineEdit* name = generate.NameField();
    name->clear();
    QTest::keyClicks(name, "Class:");
    EXPECT_EQ(t.msgBox.Shown().back().title, "Generate");
    EXPECT_EQ(t.msgBox.Shown().back().line1, "Not allowed !");
    QApplication::clipboard()->setText("../../evil");
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    clipboard = QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(name->text(), "Class");
    EXPECT_EQ(name->contextMenuPolicy(), Qt::NoContextMenu);
    // "Share folder": "Progress themes" cannot be chosen.
    generate.SharedBox()->click();
    EXPECT_FALSE(generate.ModeButton(GenerateMode::ProgressThemes)->isEnabled());
    test::ClickChild(modal, "Bt_GenSheet");
  });
  QSignalSpy closed(&conf, &QDialog::accepted);
  Button("Bt_StartGen")->click();
  EXPECT_TRUE(framed);
  EXPECT_EQ(clipboard, "");
  EXPECT_TRUE(conf.JobView()->styleSheet().isEmpty());  // the frame goes with the dialog
  const std::string shared = t.ctx.folders.sharedDir + "Sample/";
  EXPECT_TRUE(FileExists(shared + "Class.QST"));
  EXPECT_EQ(t.dir.Read(shared.substr(t.dir.Path().size()) + "Class.SQF"),
            "[CompQst]\r\nUpDo_NoLevelSmile=1\r\n");
  EXPECT_TRUE(FileExists(folder + "Class.JOB"));
  EXPECT_EQ(conf.State().levelName, "Before");  // restored on closing
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Would you like to edit the practice ?");
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(OutcomeOf(conf.State()).generated, ConfiguratorOutcome::Generated::Ordinary);
}

TEST_F(DialogsTest, TheGenerateDialogShowsItsRefusalsAndWritesNothing) {
  Open();
  AddAllOfLevel11();
  std::vector<std::string> shown;
  test::WhenModal([&](QWidget* modal) {
    // "Progress themes" with three rows.
    generate.ModeButton(GenerateMode::ProgressThemes)->click();
    test::ClickChild(modal, "Bt_GenSheet");
    shown.push_back(t.msgBox.Shown().back().title + ": " + t.msgBox.Shown().back().line1);
    // An empty name.
    generate.ModeButton(GenerateMode::Theme)->click();
    generate.NameField()->setText("  ");
    const std::size_t boxes = t.msgBox.Shown().size();
    test::ClickChild(modal, "Bt_GenSheet");
    EXPECT_EQ(t.msgBox.Shown().size(), boxes);
    EXPECT_TRUE(modal->isVisible());
    // Over 100 questions: the Configurator's total turns blue.
    conf.State().job[0].record.Quantity = "99";
    generate.NameField()->setText("Big");
    test::ClickChild(modal, "Bt_GenSheet");
    EXPECT_EQ(conf.State().totalColour, TotalColour::Blue);
    conf.State().job[0].record.Quantity = "3";
    // The random pages need a selected level: the level of the titles shown is selected.
    generate.Pages()->setCurrentIndex(1);
    EXPECT_EQ(generate.Mode(), GenerateMode::RandomThemes);
    EXPECT_FALSE(generate.NameField()->isEnabled());
    EXPECT_EQ(FromQt(generate.NameField()->text()),
              "Test book \x96 Calcul & W\xF6rter - Additions");
    modal->close();
  });
  Button("Bt_StartGen")->click();
  EXPECT_EQ(shown, std::vector<std::string>{"Generator: Please select more lines min: 6"});
  EXPECT_EQ(conf.State().generated, GeneratedKind::Nothing);
  std::vector<std::string> files;
  ListFolder(t.ctx.folders.UserFolder("Ann") + "Qst/", "*", files, true, true, true);
  EXPECT_TRUE(files.empty());

  // In the book's list without a selected level, the random page says so and turns to "Theme".
  conf.BooksOrBack();
  conf.BooksOrBack();
  conf.State().selectedEntry = -1;
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(generate.Mode(), GenerateMode::Theme);
    EXPECT_EQ(generate.Pages()->currentIndex(), 0);
    modal->close();
  });
  Button("Bt_GenExerAdd")->click();
  EXPECT_EQ(t.msgBox.Shown().back().title, "Generator");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Please select before a valide Book !");
}

TEST_F(DialogsTest, RandomExercisesFromTheLevelListAndDeletingAListedSheet) {
  Open();
  conf.ChooseBook(Line(book));
  // A click on the level makes it the selected one.
  QListView* levels = conf.ListView();
  QTest::mouseClick(levels->viewport(), Qt::LeftButton, {},
                    levels->visualRect(levels->model()->index(Line("1"), 0)).center());
  EXPECT_EQ(conf.State().selectedEntry, Line("1"));
  bool flashing = false;
  test::WhenModal([&](QWidget* modal) {
    EXPECT_EQ(generate.Pages()->currentIndex(), 1);
    EXPECT_EQ(generate.Mode(), GenerateMode::RandomThemes);
    QTest::qWait(600);  // the selected level flashes
    flashing =
        conf.ListView()->palette().color(QPalette::Inactive, QPalette::Highlight) ==
            kFlashHighlight ||
        conf.ListView()->palette().color(QPalette::Active, QPalette::Highlight) == kFlashHighlight;
    generate.ModeButton(GenerateMode::RandomExercises)->click();
    test::ClickChild(modal, "Bt_GenSheet");
  });
  t.msgBox.QueueAnswer(kMsgCancel);  // not practised now
  Button("Bt_GenExerAdd")->click();
  EXPECT_TRUE(flashing);
  const std::string plan = folder + "BL/Test book \x96 Calcul & W\xF6rter - Arithmetic.STP";
  EXPECT_TRUE(FileExists(plan));
  EXPECT_TRUE(FileExists(StatePathOf(plan)));
  EXPECT_EQ(conf.State().job.size(), 4u);  // the plan is in the job list
  EXPECT_EQ(conf.ListView()->palette().color(QPalette::Active, QPalette::Highlight),
            conf.palette().color(QPalette::Active, QPalette::Highlight));

  // A sheet generated, then deleted from the list of "Theme" with its files.
  ASSERT_TRUE(SaveJob(t.ctx, conf.State(), "Old"));
  WriteFileAtomic(folder + "Old.QST", "x");
  WriteFileAtomic(folder + "Old.SQF", "x");
  test::WhenModal([&](QWidget* modal) {
    ASSERT_EQ(generate.List()->count(), 1);
    generate.List()->setCurrentRow(0);
    EXPECT_TRUE(generate.DeleteButton()->isEnabled());
    test::ClickChild(modal, "Bt_GenDel");
    EXPECT_EQ(generate.List()->count(), 0);
    modal->close();
  });
  Button("Bt_StartGen")->click();
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Do you want to delete ?");
  EXPECT_EQ(t.msgBox.Shown().back().line2, "Old");
  for (const char* ext : {".QST", ".JOB", ".SQF"}) EXPECT_FALSE(FileExists(folder + "Old" + ext));

  // Without the setting, Bt_GenDel stays disabled.
  store.SetBool("Cb_DelPractStat", false);
  WriteFileAtomic(folder + "Kept.QST", "x");
  test::WhenModal([&](QWidget* modal) {
    generate.List()->setCurrentRow(0);
    EXPECT_FALSE(generate.DeleteButton()->isEnabled());
    modal->close();
  });
  Button("Bt_StartGen")->click();
  EXPECT_TRUE(FileExists(folder + "Kept.QST"));
}

TEST_F(DialogsTest, ThePrintButtonFollowsTheSheetGenerated) {
  store.SetBool("RB_AdvancedGenNo", true);
  Open();
  AddAllOfLevel11();
  EXPECT_FALSE(Button("Bt_PrintSheet")->isEnabled());
  t.msgBox.QueueAnswer(kMsgCancel);  // stay in the Configurator
  Button("Bt_StartGen")->click();
  ASSERT_TRUE(Button("Bt_PrintSheet")->isEnabled());
  QString previewed;
  test::WhenModal([&](QWidget* modal) {
    previewed = modal->metaObject()->className();
    modal->close();
  });
  Button("Bt_PrintSheet")->click();
  EXPECT_EQ(previewed, "quillo::SheetPrintPreview");
  Button("Bt_DelExer")->click();  // the generated line goes with a change of the job
  EXPECT_FALSE(Button("Bt_PrintSheet")->isEnabled());
}

TEST_F(DialogsTest, TheDialogsSpeakTheActiveLanguage) {
  TextLookup& lookup = t.lookup;
  lookup = TextLookup(std::string(QUILLO_STAGE_DIR) + "/SetG/");
  ASSERT_TRUE(lookup.RefreshLanguages());
  lookup.SetActiveLanguage("Fran\347ais");
  Open();
  AddAllOfLevel11();
  QStringList seen;
  test::WhenModal([&](QWidget* modal) {
    seen << modal->windowTitle() << generate.Pages()->tabText(1)
         << generate.ModeButton(GenerateMode::RandomExercises)->text()
         << generate.findChild<QLabel*>("Label1")->text();
    modal->close();
  });
  Button("Bt_StartGen")->click();
  test::WhenModal([&](QWidget* modal) {
    seen << modal->windowTitle() << merge.ClearGroup()->text();
    modal->close();
  });
  Button("Bt_MergExer")->click();
  test::WhenModal([&](QWidget* modal) {
    seen << modal->windowTitle() << count.Question()->text();
    modal->close();
  });
  Button("Bt_NoExer")->click();
  test::WhenModal([&](QWidget* modal) {
    seen << modal->windowTitle() << modal->findChild<QWidget*>("SpeedButton1")->toolTip();
    modal->close();
  });
  Button("BtSp_Query")->click();
  EXPECT_EQ(Button("Bt_PrintSheet")->toolTip(),
            QString::fromUtf8("Imprimer la feuille qui vient d'être créée"));
  EXPECT_EQ(seen.join(" | "),
            QString::fromUtf8("Créer | Progression | Exercices au hasard | État : en cours ... | "
                              "Mélanger | Effacer le groupe | Nombre de questions | Combien de "
                              "questions ? | Enregistrer le travail | Enregistrer le travail sous "
                              "ce nom"));
  conf.SetHooks({});
  conf.close();
}

}  // namespace
}  // namespace quillo
