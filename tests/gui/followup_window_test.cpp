// Tests of the follow-up and explore windows: the item models under the model tester, the lists
// filled with the newest result selected, resuming and continuing by double click, the Delete
// key under the deletion settings, damaged results, the score curve, the teacher's table, the
// window's texts in another language; the explore window's books, sheets and shared folder; and
// both windows reached from the practice window's menu.
#include "gui/followup/followup_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include "core/followup/followup_test_util.h"
#include "core/practice/session_test_util.h"
#include "draw/curve_picture.h"
#include "gui/followup/explore_window.h"
#include "gui/followup/followup_models.h"
#include "gui/practice/practice_window.h"
#include "gui/shell/desktop_services.h"
#include "gui/shell/theme.h"
#include "gui_test_support.h"
#include "language/text_lookup.h"
#include "setup/accounts.h"
#include "setup/login_state.h"
#include "shell/ini_file.h"
#include "tour_support.h"

namespace quillo {
namespace {

using test::ResultText;

// Builds a result row for the model test, where only the colour, the picture number and the newest
// flag vary; status and points are fixed so the text checks below have known values.
InspectRow Result(const char* name, RowColour colour, int picture, bool newest) {
  InspectRow row;
  row.name = name;
  row.status = "Finished";
  row.points = " Points 6 [7]";
  row.colour = colour;
  row.picture = picture;
  row.newest = newest;
  return row;
}

TEST(FollowUpModels, RowsCarryTheirColoursGroundsAndPictures) {
  InspectModel results;
  ProgressModel progress;
  StatisticsModel statistics;
  // Each tester watches its model from construction on, so it is created before any SetRows call
  // and checks every later change; in Fatal mode a broken model contract stops the test at once.
  QAbstractItemModelTester t1(&results, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester t2(&progress, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester t3(&statistics, QAbstractItemModelTester::FailureReportingMode::Fatal);

  // Row c is green like row a but marked newest, so the checks below show the newest look
  // overriding the colour: black text, bold, the board ground, and its picture moved to the status
  // column.
  results.SetRows({Result("a", RowColour::Green, 1, false),
                   Result("b", RowColour::Purple, 5, false),
                   Result("c", RowColour::Green, 0, true)});
  ASSERT_EQ(results.rowCount(), 3);
  ASSERT_EQ(results.columnCount(), 5);
  // Reads one role of one cell, so each check names only its row, column and role.
  auto at = [&](int row, int column, int role) { return results.index(row, column).data(role); };
  EXPECT_EQ(at(0, 0, Qt::DisplayRole).toString(), "a");
  EXPECT_EQ(at(0, 2, Qt::DisplayRole).toString(), " Points 6 [7]");
  EXPECT_EQ(at(0, 0, Qt::ForegroundRole).value<QColor>(), kRowTextGreen);
  EXPECT_EQ(at(1, 0, Qt::ForegroundRole).value<QColor>(), kRowTextPurple);
  // Alternating grounds; the newest black and bold on the board colour.
  EXPECT_EQ(at(0, 0, Qt::BackgroundRole).value<QColor>(), kListGroundOdd);
  EXPECT_EQ(at(1, 0, Qt::BackgroundRole).value<QColor>(), kListGroundEven);
  EXPECT_EQ(at(2, 0, Qt::BackgroundRole).value<QColor>(), kGroundColour);
  EXPECT_EQ(at(2, 0, Qt::ForegroundRole).value<QColor>(), kRowTextBlack);
  EXPECT_TRUE(at(2, 0, kBoldRole).toBool());
  EXPECT_FALSE(at(0, 0, kBoldRole).toBool());
  // Pictures: a green row's grade before its name, none on other rows, the newest row's before
  // its status.
  EXPECT_FALSE(at(0, 0, Qt::DecorationRole).value<QPixmap>().isNull());
  EXPECT_FALSE(at(1, 0, Qt::DecorationRole).isValid());
  EXPECT_FALSE(at(2, 0, Qt::DecorationRole).isValid());
  EXPECT_FALSE(at(2, 1, Qt::DecorationRole).value<QPixmap>().isNull());

  // The language files replace the captions.
  EXPECT_TRUE(results.setHeaderData(1, Qt::Horizontal, "Stand"));
  EXPECT_EQ(results.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Stand");
  // Column 7 is past the five columns, so the caption is refused and false is returned.
  EXPECT_FALSE(results.setHeaderData(7, Qt::Horizontal, "x"));
  results.Clear();
  EXPECT_EQ(results.rowCount(), 0);

  // The same row goes in twice, then only row 1 is replaced, so the two rows can be told apart by
  // their finish text.
  ProgressRow p;
  p.name = "add";
  p.finish = "2 [~4]";
  p.icon = kIconForward;
  progress.SetRows({p, p});
  p.finish = "0";
  progress.ReplaceRow(1, p);
  // Index 5 is past the two rows; the checks below expect both rows as they were after the first
  // replacement, with the tester watching for any wrong change signal.
  progress.ReplaceRow(5, p);
  EXPECT_EQ(progress.index(1, 1).data().toString(), "0");
  EXPECT_EQ(progress.index(0, 1).data().toString(), "2 [~4]");
  // The forward icon of the row shows as a picture in the name column.
  EXPECT_FALSE(progress.index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());

  StatisticsListRow s;
  s.book = "Arithmetic";
  s.level = "Additions";
  s.points = "5,5";
  s.revisionPoints = "6";
  statistics.SetRows({s});
  EXPECT_EQ(statistics.index(0, 3).data().toString(), "6");
  // Column 3 carries the revision points, and its default caption reads as shown.
  EXPECT_EQ(statistics.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "r Points");
}

TEST(FollowUpModels, TextsTooWideAreCutToTheColumnInWs) {
  // Widths are in pixels, so the test measures them in the application font through the width of a
  // W.
  const QFontMetrics metrics(QApplication::font());
  const int w = metrics.horizontalAdvance('W');
  // A thousand pixels is wider than the word, so the text comes back unchanged.
  EXPECT_EQ(CutToColumn("Finished", 1000, metrics), "Finished");
  const QString wide = "Still 12 Question(s) and more words";
  // A column of five W widths plus one pixel is expected to keep exactly the first five
  // characters, "Still".
  EXPECT_EQ(CutToColumn(wide, 5 * w + 1, metrics), wide.left(5));
  // A zero width leaves nothing of the text.
  EXPECT_EQ(CutToColumn(wide, 0, metrics), "");
}

// Gives each test a user folder of its own, a settings store with automatic deletion off, and a
// follow-up window built on the shared test context.
class FollowUpWindowTest : public ::testing::Test {
 protected:
  // The window is built from t.ctx before this body points the context at store and login, so what
  // is set here reaches the window only through its later reads of the context.
  FollowUpWindowTest() : window(t.ctx) {
    t.ctx.settings = &store;
    t.ctx.login = &login;
    login.currentUser = "pupil";
    store.SetInt("UpDo2_TauxUnites", 20);
    // No automatic deletion unless a test asks for it.
    store.SetBool("CB_DelFinishAfter", false);
    store.SetBool("CB_DelNotFinishAfter", false);
    store.SetBool("CB_DelCreated", false);
    user = t.ctx.folders.UserFolder("pupil");
    EnsureFolder(user);
  }
  ~FollowUpWindowTest() override {
    // The application lives across tests, so any window a test left open is closed here and cannot
    // carry into the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }

  std::string Write(const std::string& name, const std::string& content) {
    // t.dir.Write takes a path relative to the temporary folder, while user is a full path under
    // it, so that prefix is cut off; the full path written is returned.
    return t.dir.Write(user.substr(t.dir.Path().size()) + name, content);
  }
  // A result with a file time a few minutes before the next one, so the last written is newest.
  std::string Result(const std::string& name, const std::string& line2,
                     const std::string& extension = ".QsR") {
    // written_ is raised before use, so the first call adds 1/1440 to the base serial, the second
    // 2/1440, and so on; in FourResults this makes again the newest.
    const std::string path = Write(name + extension, ResultText(line2));
    test::SetFileTime(path,
                      FromSerial(ToSerial(DateTime{2024, 3, 7, 9, 0, 0, 0}) + ++written_ / 1440.0));
    return path;
  }
  // Writes four results in the order done, faults, still, again, and a statistics file of two
  // lines for the Arithmetic book: Additions and Tables.
  void FourResults() {
    Result("done", "#[0/7/7/0;S;95;1]");
    Result("faults", "#[0/5/7/2;s;60;2]");
    Result("still", "#[3/2/7/-1;s;40;1]");
    Result("again", "#[0/7/7/2;S;120;1]");
    Write("Statistic.f01", JoinLines({"Arithmetic;Additions\xA6"
                                      "11;12;0;0\xA6"
                                      "60,100,80\xA6"
                                      "01.02.24 08:09:10,02.02.24 18:19:20,03.02.24 10:00:00",
                                      "Arithmetic;Tables\xA6"
                                      "2;3;0;0\xA6"
                                      "66\xA6"
                                      "04.02.24 08:09:10"}));
  }
  void Open() {
    // Prepare fills the lists for the user; the wait for exposure makes the focus and geometry
    // checks meaningful.
    window.Prepare("pupil");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QStringList Names() const {
    QStringList names;
    // Names come in the model's row order, which the tests compare against the expected list
    // order.
    for (const InspectRow& r : window.Results()->Rows()) names << QString::fromStdString(r.name);
    return names;
  }
  void DoubleClick(QTableView* list, int row) {
    // The point is the centre of the row's first cell in viewport coordinates, where the view
    // takes its mouse events.
    test::DoubleClickAt(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
  }
  void Select(QTableView* list, int row) {
    // Makes the row current and selects it whole, clearing any earlier selection, because Enter
    // and Delete act on the current row.
    list->selectionModel()->setCurrentIndex(
        list->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Gives -1 when no row carries that name, as indexOf does.
  int RowOf(const QString& name) const { return static_cast<int>(Names().indexOf(name)); }

  test::TestContext t;
  SettingsStore store;
  LoginState login;
  std::string user;
  TfoRechNameFileQst window;
  // Counts the results written so far; Result uses it to give each file a later time than the one
  // before.
  int written_ = 0;
};

TEST_F(FollowUpWindowTest, TheListsAreFilledWithTheNewestResultSelected) {
  FourResults();
  Open();
  EXPECT_EQ(window.windowTitle(), "Follow up");
  EXPECT_EQ(window.width(), 700);
  EXPECT_EQ(window.CurrentPage(), TfoRechNameFileQst::Page::Inspect);
  // again was written last, yet the rows come in alphabetical order, so the selection and not the
  // position marks the newest.
  EXPECT_EQ(Names(), QStringList({"again", "done", "faults", "still"}));
  const int newest = window.ResultList()->currentIndex().row();
  EXPECT_EQ(newest, RowOf("again"));
  EXPECT_TRUE(window.Results()->Rows()[static_cast<std::size_t>(newest)].newest);
  EXPECT_EQ(window.focusWidget(), window.ResultList());
  EXPECT_TRUE(window.ResultList()->showGrid());
  // Without the advanced options there is no Progress page; the deletion hints follow the
  // settings.
  EXPECT_FALSE(window.findChild<QAbstractButton*>("Bt_StepPerf")->isVisibleTo(&window));
  // Cb_DelManuelOnlyFinish is not set here, so the Delete hint of the result list stays hidden;
  // the deletion test sets it and finds the hint shown.
  EXPECT_FALSE(window.findChild<QLabel*>("Lb_FolUpInspDel")->isVisibleTo(&window));
  // Nothing here turns statistics deletion off, so its hint shows; the statistics test hides it by
  // setting Cb_DelPractStat to false.
  EXPECT_FALSE(window.findChild<QLabel*>("Lb_FolUpStatDel")->isHidden());
  ASSERT_EQ(window.Statistics()->rowCount(), 2);
  EXPECT_EQ(window.Statistics()->index(0, 2).data().toString(), "18,3");

  // The Statistik page draws the selected row's curve.
  window.findChild<QAbstractButton*>("Bt_SheetStat")->click();
  EXPECT_EQ(window.CurrentPage(), TfoRechNameFileQst::Page::Statistik);
  // Counts the pixels drawn exactly in the curve's fill colour.
  auto filled = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == draw::kCurveFill;
    return n;
  };
  const QImage first = window.Curve();
  // More than 5000 filled pixels shows the curve area was really painted, not only an empty
  // picture.
  EXPECT_GT(filled(first), 5000);
  Select(window.StatisticsList(), 1);
  // Selecting the Tables row makes the picture differ from the one drawn for the first row.
  EXPECT_NE(window.Curve(), first);

  // Bt_ViewSor closes the window without a choice, which leaves code 0 in the choice.
  window.findChild<QAbstractButton*>("Bt_ViewSor")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Choice().code, 0);
  // Closing empties the lists.
  EXPECT_EQ(window.Results()->rowCount(), 0);
  EXPECT_EQ(window.Statistics()->rowCount(), 0);
}

TEST_F(FollowUpWindowTest, ADoubleClickOrEnterResumesAResult) {
  FourResults();
  // The same window is used for both ways; each pass opens it again because choosing hides it and
  // closing empties its lists.
  for (bool enter : {false, true}) {
    Open();
    const int row = RowOf("faults");
    if (enter) {
      Select(window.ResultList(), row);
      QTest::keyClick(window.ResultList(), Qt::Key_Return);
    } else {
      DoubleClick(window.ResultList(), row);
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Choice().code, kFollowUpResume);
    EXPECT_EQ(window.Choice().resultName, "faults");
    EXPECT_EQ(window.Choice().kind, SheetKind::Ordinary);
    // The choice carries the first-try faults of the chosen result, 2 for the faults result that
    // FourResults writes.
    EXPECT_EQ(window.Choice().faults, std::optional<FirstTryFaults>(FirstTryFaults(2)));
  }
}

TEST_F(FollowUpWindowTest, TheDeleteKeyFollowsTheSettingsAndARevisionTakesThePlace) {
  FourResults();
  // A file of the same name with the .QsV extension lies beside done.QsR, and only that one is
  // removed by the deletion below.
  Result("done", "#[1/0/7/-1;r;0;0]", ".QsV");
  // With this setting the Delete key works only on finished rows, and the Delete hint shows.
  store.SetBool("Cb_DelManuelOnlyFinish", true);
  Open();
  EXPECT_TRUE(window.findChild<QLabel*>("Lb_FolUpInspDel")->isVisibleTo(&window));
  // Only finished (green) results may go.
  Select(window.ResultList(), RowOf("still"));
  QTest::keyClick(window.ResultList(), Qt::Key_Delete);
  EXPECT_TRUE(t.msgBox.Shown().empty());
  EXPECT_TRUE(FileExists(user + "still.QsR"));

  const int row = RowOf("done");
  Select(window.ResultList(), row);
  // Only this first question gets a Cancel answer, so nothing is deleted and the row keeps its
  // status; the next Delete finds no queued answer and the checks after it expect the deletion to
  // go ahead.
  t.msgBox.QueueAnswer(kMsgCancel);
  QTest::keyClick(window.ResultList(), Qt::Key_Delete);
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].title, "Follow up");
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "Do you want to delete ?");
  EXPECT_EQ(t.msgBox.Shown()[0].line2, "done");
  EXPECT_EQ(window.Results()->Rows()[static_cast<std::size_t>(row)].status, "Finished");

  QTest::keyClick(window.ResultList(), Qt::Key_Delete);
  EXPECT_FALSE(FileExists(user + "done.QsV"));
  ASSERT_EQ(window.Results()->rowCount(), 4);
  // After the .QsV file is gone the list still has four rows; the row at the same place now reads
  // Revise and stays current.
  EXPECT_EQ(window.Results()->Rows()[static_cast<std::size_t>(row)].status, "Revise");
  EXPECT_EQ(window.ResultList()->currentIndex().row(), row);

  // A result that is gone by the time it is deleted leaves the list as it was, still usable.
  Select(window.ResultList(), RowOf("again"));
  // The file disappears behind the window, so the deletion below finds nothing to remove.
  RemoveFile(user + "again.QsR");
  QTest::keyClick(window.ResultList(), Qt::Key_Delete);
  EXPECT_EQ(window.Results()->rowCount(), 4);
  // A double click afterwards still picks a result, proving the list was not left broken.
  DoubleClick(window.ResultList(), RowOf("faults"));
  EXPECT_EQ(window.Choice().resultName, "faults");
}

TEST_F(FollowUpWindowTest, DamagedResultsAreReportedAndTheWindowStillOpens) {
  FourResults();
  // Keeps only the first 50 characters of a valid result, so the file is cut short.
  Write("tiny.QsR", ResultText("#[0/7/7/0;S;95;1]").substr(0, 50));
  // A result whose totals are zero counts as damaged as well.
  Result("nototal", "#[0/0/0/0;S;95;1]");
  Open();
  EXPECT_EQ(Names(), QStringList({"again", "done", "faults", "still"}));
  // One message per damaged file; the window opens anyway and lists only the four good results.
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);
  for (const ShownMessage& m : t.msgBox.Shown()) {
    EXPECT_EQ(m.title, "Info");
    EXPECT_EQ(m.line1, "Practice is corrupt, is now deleted !");
  }
  EXPECT_FALSE(FileExists(user + "tiny.QsR"));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(FollowUpWindowTest, AResultThatCannotBeDeletedLeavesTheListUsable) {
  FourResults();
  Write("tiny.QsR", "damaged");
  ::chmod(SystemPath(user).c_str(), 0555);
  // The mode check can fail to protect the folder, for example for a user that ignores file modes;
  // access tells whether writing is really refused.
  const bool protectedFolder = ::access(SystemPath(user).c_str(), W_OK) != 0;
  if (protectedFolder) {
    Open();
    EXPECT_EQ(Names(), QStringList({"again", "done", "faults", "still"}));
    // Only one message is expected, for the damaged file that cannot be removed.
    EXPECT_EQ(t.msgBox.Shown().size(), 1u);
    DoubleClick(window.ResultList(), RowOf("done"));
    EXPECT_EQ(window.Choice().resultName, "done");
  }
  ::chmod(SystemPath(user).c_str(), 0755);
  if (!protectedFolder) GTEST_SKIP() << "the folder cannot be protected from this user";
}

// A progressive practice of the Arithmetic sample book, made by the command line.
std::string MakePlan(test::TestContext& t, const std::string& user) {
  // The command line finds the Arithmetic sample book in the staged Bib folder.
  t.ctx.folders.booksDir = std::string(QUILLO_STAGE_DIR) + "/Bib/";
  const std::string plan = user + "Qst/Arithmetic/BL/add.STP";
  // The plan is made by the command line for level 1 of Arithmetic and saved as add.STP in the
  // user's book folder.
  test::CreatePlan(t.dir.Path() + "appdata", "Arithmetic", "1", plan);
  return plan;
}

TEST_F(FollowUpWindowTest, TheProgressPageContinuesAndDeletesAPractice) {
  const std::string plan = MakePlan(t, user);
  // Advanced options make the Progress page button visible.
  store.SetBool("RB_AdvancedGenYes", true);
  // The continuation reads the user's own settings back.
  WriteSettings(t.ctx, user, kMasterIni);
  Open();
  QAbstractButton* progressButton = window.findChild<QAbstractButton*>("Bt_StepPerf");
  ASSERT_TRUE(progressButton->isVisible());
  progressButton->click();
  EXPECT_EQ(window.CurrentPage(), TfoRechNameFileQst::Page::Progress);
  ASSERT_EQ(window.Progress()->rowCount(), 1);
  EXPECT_EQ(window.Progress()->index(0, 0).data().toString(), "add");
  // Continuing writes the next sheet as add.QST beside the plan and returns its path as a
  // progressive choice.
  DoubleClick(window.ProgressList(), 0);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Choice().code, kFollowUpNextSheet);
  EXPECT_EQ(window.Choice().kind, SheetKind::Progressive);
  EXPECT_EQ(window.Choice().sheetPath, user + "Qst/Arithmetic/BL/add.QST");
  EXPECT_TRUE(FileExists(user + "Qst/Arithmetic/BL/add.QST"));

  // The window was hidden by the choice, so it is opened again before the Progress page is shown.
  Open();
  window.ShowPage(TfoRechNameFileQst::Page::Progress);
  QTest::keyClick(window.ProgressList(), Qt::Key_Delete);
  EXPECT_EQ(window.Progress()->rowCount(), 0);
  // Deleting a practice removes its plan, its .SNI file and its sheet together.
  for (const char* ext : {".STP", ".SNI", ".QST"})
    EXPECT_FALSE(FileExists(user + "Qst/Arithmetic/BL/add" + ext)) << ext;
}

TEST_F(FollowUpWindowTest, DeletingStatisticsRewritesTheFile) {
  FourResults();
  Open();
  window.ShowPage(TfoRechNameFileQst::Page::Statistik);
  // Row 0 is the Additions line of the statistics file.
  Select(window.StatisticsList(), 0);
  QTest::keyClick(window.StatisticsList(), Qt::Key_Delete);
  ASSERT_EQ(window.Statistics()->rowCount(), 1);
  EXPECT_EQ(window.Statistics()->index(0, 1).data().toString(), "Tables");
  // The file is read back to show the deletion was written to disk and not only to the model.
  const std::vector<std::string> lines =
      SplitLines(t.dir.Read(user.substr(t.dir.Path().size()) + "Statistic.f01"));
  ASSERT_EQ(lines.size(), 1u);
  // rfind from position 0 returns 0 only when the line starts with the text, so this is a prefix
  // check.
  EXPECT_EQ(lines[0].rfind("Arithmetic;Tables", 0), 0u);
  // Without the setting, the key does nothing.
  store.SetBool("Cb_DelPractStat", false);
  // Opening again reads the changed setting, which turns the key off and hides the hint.
  Open();
  window.ShowPage(TfoRechNameFileQst::Page::Statistik);
  QTest::keyClick(window.StatisticsList(), Qt::Key_Delete);
  EXPECT_EQ(window.Statistics()->rowCount(), 1);
  EXPECT_TRUE(window.findChild<QLabel*>("Lb_FolUpStatDel")->isHidden());
}

TEST_F(FollowUpWindowTest, TheExportButtonWritesTheTeachersTable) {
  FourResults();
  Open();
  const std::string path = t.dir.Path() + "class.csv";
  QString suggested;
  // The asker stands in for the file dialog: it records the name offered and returns the path to
  // write.
  window.SetExportFileAsker([&](const QString& offered) {
    suggested = offered;
    return QString::fromStdString(path);
  });
  window.findChild<QAbstractButton*>("Bt_FolUpExport")->click();
  // The name offered is built from the user's name.
  EXPECT_TRUE(suggested.endsWith("/pupil-results.csv")) << suggested.toStdString();
  const std::vector<std::string> lines = SplitLines(t.dir.Read("class.csv"));
  // Seven lines are expected; the first is the heading checked next.
  ASSERT_EQ(lines.size(), 1u + 4 + 2);
  // Three leading bytes plus the 12 characters of "Record,User," make the 15 compared.
  EXPECT_EQ(lines[0].substr(0, 15), "\xEF\xBB\xBFRecord,User,");
  ASSERT_EQ(t.msgBox.Shown().size(), 1u);
  EXPECT_EQ(t.msgBox.Shown()[0].line1, "Written for the teacher:");
  // A cancelled dialog writes nothing; a folder that cannot take the file says why.
  window.SetExportFileAsker([](const QString&) { return QString(); });
  window.findChild<QAbstractButton*>("Bt_FolUpExport")->click();
  EXPECT_EQ(t.msgBox.Shown().size(), 1u);
  // ExportTo reports the missing folder by returning false and adding a message that contains the
  // reason.
  EXPECT_FALSE(window.ExportTo(t.dir.Path() + "no/folder/class.csv"));
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);
  EXPECT_NE(t.msgBox.Shown()[1].line1.find("Cannot write file"), std::string::npos);
}

TEST_F(FollowUpWindowTest, TheWindowSpeaksTheActiveLanguage) {
  // Reads the language files from the staged SetG folder.
  TextLookup lookup(std::string(QUILLO_STAGE_DIR) + "/SetG/");
  lookup.RefreshLanguages();
  lookup.SetActiveLanguage("Deutsch");
  t.ctx.lookup = &lookup;
  Open();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Rückblick"));
  EXPECT_EQ(window.ResultList()->model()->headerData(0, Qt::Horizontal).toString(),
            QString::fromUtf8("Übung"));
  EXPECT_EQ(window.findChild<QAbstractButton*>("Bt_SheetStat")->toolTip(), "Statistik");
  EXPECT_EQ(window.findChild<QLabel*>("Lb_FolUpInspHint")->text(),
            QString::fromUtf8("Doppelklick auf eine Übung: daran weiterarbeiten."));
  // lookup is local to this test, so the context stops pointing at it before it goes out of scope.
  t.ctx.lookup = nullptr;
}

// --- The explore window --------------------------------------------------------------------

class ExploreWindowTest : public FollowUpWindowTest {
 protected:
  // The explore window shares the fixture's context, settings, login and user folder.
  ExploreWindowTest() : explore(t.ctx) {}
  // Writes a one-question sheet as folder/name.QST and stamps it with the given minute of the same
  // hour, so the tests control which sheet is newest.
  std::string Sheet(const std::string& folder, const std::string& name, int minute) {
    const std::string path = folder + name + ".QST";
    t.dir.Write(path.substr(t.dir.Path().size()), test::SheetText({"1 + 1 = {2}"}, path));
    test::SetFileTime(path, DateTime{2024, 3, 7, 9, minute, 0, 0});
    return path;
  }
  QStringList Items(QListWidget* list) const {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  TfoRechQst explore;
};

TEST_F(ExploreWindowTest, BooksWithSheetsTheNewestMarkedAndTheChoiceStored) {
  // Sheets are written with newest at minute 5, older at 1 and oldest at 0, out of that order.
  const std::string own = user + "Qst/";
  Sheet(own + "Arithmetic/", "older", 1);
  const std::string newest = Sheet(own + "Arithmetic/", "newer", 5);
  Sheet(own + "Arithmetic/", "oldest", 0);
  // A book folder without sheets is not listed.
  EnsureFolder(own + "Empty/");
  explore.Prepare("pupil", own);
  explore.show();
  EXPECT_EQ(explore.windowTitle(), "Explore practices");
  EXPECT_EQ(Items(explore.BookList()), QStringList({"Arithmetic"}));
  // No sheets show until a book is opened.
  EXPECT_TRUE(explore.SheetList()->count() == 0);

  test::DoubleClickAt(explore.BookList()->viewport(),
                      explore.BookList()->visualItemRect(explore.BookList()->item(0)).center());
  EXPECT_EQ(Items(explore.SheetList()), QStringList({"newer", "older", "oldest"}));
  EXPECT_EQ(explore.SheetList()->currentRow(), 0);
  // The first sheet, the newest, is drawn in the highlight colour.
  EXPECT_EQ(explore.SheetList()->item(0)->foreground().color(),
            explore.SheetList()->palette().color(QPalette::Highlight));
  EXPECT_EQ(explore.SheetList()->item(1)->background().color(), kListGroundEven);

  test::DoubleClickAt(explore.SheetList()->viewport(),
                      explore.SheetList()->visualItemRect(explore.SheetList()->item(0)).center());
  EXPECT_FALSE(explore.isVisible());
  EXPECT_EQ(explore.result(), QDialog::Accepted);
  // The chosen sheet's full path is stored in the account file under Last Input, Nom 2.
  EXPECT_EQ(IniReadString(user + kAccountIni, "Last Input", "Nom 2", ""), newest);
  // Accepting also empties the book list.
  EXPECT_EQ(explore.BookList()->count(), 0);
}

TEST_F(ExploreWindowTest, TheSharedFolderAndBackAndEveryUserHisOwn) {
  Sheet(user + "Qst/Mine/", "mine", 1);
  Sheet(t.ctx.folders.sharedDir + "Class/", "shared", 1);
  EnsureFolder(t.ctx.folders.sharedDir + "Nothing/");
  explore.Prepare("pupil", user + "Qst/");
  QCheckBox* shared = explore.SharedBox();
  EXPECT_FALSE(shared->isChecked());
  // Unchecked, the box caption is italic and grey; checked, it is plain and blue.
  EXPECT_TRUE(shared->font().italic());
  EXPECT_EQ(shared->palette().color(QPalette::WindowText), kCaptionGrey);
  shared->click();
  EXPECT_FALSE(shared->font().italic());
  EXPECT_EQ(shared->palette().color(QPalette::WindowText), kCaptionBlue);
  // The shared folder holds Class with a sheet and Nothing without one, so only Class is listed.
  ASSERT_EQ(explore.BookList()->count(), 1);
  // A click shows the sheets too.
  QTest::mouseClick(explore.BookList()->viewport(), Qt::LeftButton, {},
                    explore.BookList()->visualItemRect(explore.BookList()->item(0)).center());
  EXPECT_EQ(Items(explore.SheetList()), QStringList({"shared"}));
  explore.ChooseSheet(0);
  EXPECT_EQ(IniReadString(user + kAccountIni, "Last Input", "Nom 2", ""),
            t.ctx.folders.sharedDir + "Class/shared.QST");
  // Another user's showing lists that user's folder, also after the shared folder and back.
  const std::string other = t.ctx.folders.UserFolder("other");
  Sheet(other + "Qst/Theirs/", "theirs", 1);
  explore.Prepare("other", other + "Qst/");
  // Prepare resets the box to unchecked.
  EXPECT_FALSE(shared->isChecked());
  // Two clicks go to the shared folder and back, which must lead to the second user's folder, not
  // the first user's.
  shared->click();
  shared->click();
  ASSERT_EQ(explore.BookList()->count(), 1);
  explore.OpenBook(0);
  EXPECT_EQ(Items(explore.SheetList()), QStringList({"theirs"}));
}

// --- Reached from the practice window ------------------------------------------------------

// The practice window with both windows in its hooks, as the program wires them.
class FromThePracticeWindowTest : public ExploreWindowTest {
 protected:
  // The practice window is given both windows through its hooks, so its menu buttons open them as
  // modal windows.
  FromThePracticeWindowTest() : status(60), compo(t.ctx) {
    t.ctx.status = &status;
    // The status line writes into the practice window's panel, where tests read the reason when a
    // sheet fails to open.
    status.SetPanel(compo.StatusPanel());
    PracticeWindowHooks hooks;
    hooks.showFollowUp = [this] { return window.ShowFor("pupil"); };
    hooks.showExplore = [this](const std::string& folder) {
      return explore.ShowFor("pupil", folder);
    };
    compo.SetHooks(hooks);
  }
  void Show() {
    // The user's settings are written first, since opening a sheet reads them back.
    WriteSettings(t.ctx, user, kMasterIni);
    compo.PrepareForUser(QRect(40, 40, 820, 600));
    compo.show();
  }
  bool Leave() {
    // Leaving the sheet shows a modal question, answered by clicking BtOk from inside its event
    // loop; the return value is LeaveSheet's result.
    test::WhenModal([](QWidget* modal) { test::ClickChild(modal, "BtOk"); });
    return compo.LeaveSheet();
  }

  WidgetStatusLine status;
  TfoCompo compo;
};

TEST_F(FromThePracticeWindowTest, PracticeSheetsMadeResumesTheChosenResult) {
  Result("sums", "#[3/2/7/-1;s;40;1]");
  Show();
  QString shown;
  // The action is registered before the click because the click shows the follow-up window modally
  // and does not return until it closes.
  test::WhenModal([&](QWidget* modal) {
    shown = modal->objectName();
    QTableView* list = modal->findChild<QTableView*>("LvFolUp_Insp");
    ASSERT_EQ(list->model()->rowCount(), 1);
    DoubleClick(list, 0);
  });
  compo.findChild<QAbstractButton*>("BtCa_QstNotFinish")->click();
  EXPECT_EQ(shown, "TfoRechNameFileQst");
  ASSERT_TRUE(compo.SheetOpen()) << status.Text().toStdString();
  EXPECT_EQ(compo.Session().ResultName(), "sums");
  // The resumed result is counted as attempt 2 of the session.
  EXPECT_EQ(compo.Session().Attempt(), 2);
  // Closing the follow-up window after the choice empties its lists.
  EXPECT_EQ(window.Results()->rowCount(), 0);
  EXPECT_TRUE(Leave());

  // Closing the window opens nothing.
  test::WhenModal([](QWidget* modal) { test::ClickChild(modal, "Bt_ViewSor"); });
  compo.findChild<QAbstractButton*>("BtCa_QstNotFinish")->click();
  EXPECT_FALSE(compo.SheetOpen());
  EXPECT_TRUE(compo.MenuShown());
}

TEST_F(FromThePracticeWindowTest, WithTheAdvancedOptionsTheExploreWindowComesFirst) {
  const std::string sheet = Sheet(user + "Qst/Book/", "picked", 1);
  Sheet(user + "Qst/Book/", "other", 2);
  // Another sheet is stored as the last input, so the sheet opened below must come from the choice
  // and not from that stored path.
  IniWriteString(user + kAccountIni, "Last Input", "Nom 2", user + "Qst/Book/other.QST");
  store.SetBool("RB_AdvancedGenYes", true);
  Show();
  // Closed without a choice: nothing opens.
  test::WhenModal([](QWidget* modal) { test::ClickChild(modal, "Bt_explQst_Quit"); });
  compo.findChild<QAbstractButton*>("BtCa_QstStart")->click();
  EXPECT_FALSE(compo.SheetOpen());

  test::WhenModal([this](QWidget* modal) {
    // The modal window shown must be the fixture's explore window itself.
    EXPECT_EQ(modal, &explore);
    explore.OpenBook(0);
    explore.ChooseSheet(static_cast<int>(Items(explore.SheetList()).indexOf("picked")));
  });
  compo.findChild<QAbstractButton*>("BtCa_QstStart")->click();
  ASSERT_TRUE(compo.SheetOpen()) << status.Text().toStdString();
  EXPECT_EQ(compo.Session().SheetPath(), sheet);
  EXPECT_TRUE(Leave());
}

}  // namespace
}  // namespace quillo
