// Tests of the Configurator window: its three item models, the book buttons with their
// pictures, the walk into a level and back, adding and the pictures of the path and the total
// line, the seek box of long lists, dragging job rows, the messages of deleting, merging and a
// failed save, the dialogs' hooks with the advanced options, and its texts in another language.
#include "gui/books/configurator_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "configurator_fixture.h"
#include "core/books/book_test_support.h"
#include "gui/books/configurator_models.h"
#include "gui/shell/theme.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

using test::ConfiguratorWindowTest;

// True when a pixel of the colour lies in the band of rows [top, top + height) of the image.
bool HasColour(const QImage& image, int top, int height, const QColor& colour) {
  // Rows run from top to the lesser of top + height and the image height, so a band past the
  // bottom is cut short; the first pixel equal to the colour ends the search.
  for (int y = top; y < std::min(top + height, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

// Each model is checked by a QAbstractItemModelTester in Fatal mode, which aborts the test at the
// first inconsistency in the model's rows, indexes or signals.
TEST(ConfiguratorModels, PassTheTesterAndShowTheirRows) {
  std::vector<TtableStr2Col> entries{{"1", "Addition", "1-2"}, {"2", "Subtraction", "1-3"}};
  BookListModel list(entries);
  QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Row 1 shows the second entry's middle text, "Subtraction", in column 0.
  EXPECT_EQ(list.index(1, 0).data().toString(), "Subtraction");

  std::vector<TdBaseJob> titles(3);
  titles[0].Title = "Add";
  titles[1].Title = "Take away";
  titles[1].Quantity = "6";
  TitlesModel titlesModel(titles);
  QAbstractItemModelTester titlesTester(&titlesModel,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Ticking through the model writes into the caller's vector, as the check of titles[1] right
  // after shows.
  ASSERT_TRUE(titlesModel.setData(titlesModel.index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(titles[1].Checked);
  // A ticked row is bold: row 1 is bold after the tick, while unticked row 0 is not.
  EXPECT_TRUE(titlesModel.index(1, 2).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(titlesModel.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
  // Backgrounds alternate by row: row 0 takes the even colour, row 1 the odd one.
  EXPECT_EQ(titlesModel.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), kRowEvenColour);
  EXPECT_EQ(titlesModel.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), kRowOddColour);
  EXPECT_EQ(titlesModel.index(1, 2).data().toString(), "6");
  // Title rows cannot be selected, so choosing a title goes through its check box alone.
  EXPECT_FALSE(titlesModel.flags(titlesModel.index(0, 0)) & Qt::ItemIsSelectable);

  std::vector<JobRow> job(2);
  job[0].record.Title = "Add";
  job[0].record.Quantity = "done";
  job[1].record.Quantity = "4";
  job[1].record.MergeGroup = "B";
  JobModel jobModel(job);
  QAbstractItemModelTester jobTester(&jobModel,
                                     QAbstractItemModelTester::FailureReportingMode::Fatal);
  // A quantity of "done" marks the row: done colour behind white text; a numeric quantity gives no
  // background at all, an invalid QVariant.
  EXPECT_EQ(jobModel.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), kDoneRowColour);
  EXPECT_EQ(jobModel.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
  EXPECT_FALSE(jobModel.index(1, 1).data(Qt::BackgroundRole).isValid());
  // Column 3 shows the row's merge group.
  EXPECT_EQ(jobModel.index(1, 3).data().toString(), "B");
  int ticked = 0;
  // Each tick through setData emits Ticked once, counted here.
  QObject::connect(&jobModel, &JobModel::Ticked, [&] { ++ticked; });
  jobModel.setData(jobModel.index(1, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE(job[1].record.Checked);
  EXPECT_EQ(ticked, 1);
  // Captions from the language file.
  EXPECT_TRUE(jobModel.setHeaderData(3, Qt::Horizontal, "Mischen", Qt::DisplayRole));
  EXPECT_EQ(jobModel.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Mischen");
}

// One walk from the book buttons into a level, through its titles, into the job, and on to
// generating.
TEST_F(ConfiguratorWindowTest, BooksLevelsTitlesAndTheJob) {
  // The book's own picture: a red bitmap beside it.
  QImage red(32, 32, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(
      QString::fromStdString(SystemPath(t.dir.Path() + "program/Tremsol/Bib/Sample.001")), "BMP"));
  test::BuildInto(t.dir, "program/Tremsol/Bib/Other.IDX",
                  "book: Other\nheader: Ver.A 1.0;Other - a test;00000000\nlevel 1: One\n"
                  "title: T\n  > 1 + 1 = {2}\n",
                  false);
  Open();
  auto* pages = conf.findChild<QStackedWidget*>("PageControlQJob");
  // Page 2 of the stack holds the book buttons; a book click shows page 0, the level list, and
  // entering down to a title line shows page 1.
  EXPECT_EQ(pages->currentIndex(), 2);
  ASSERT_EQ(conf.BookButtons().size(), 2u);
  QToolButton* sample = conf.BookButtons()[1];
  EXPECT_EQ(sample->text(), "Test\nbook");
  EXPECT_EQ(conf.BookButtons()[0]->text(), "Other");  // the dash ends the caption
  // Each book button has the fixed size 100 x 110.
  EXPECT_EQ(sample->size(), QSize(100, 110));
  const QImage picture = sample->icon().pixmap(64, 64).toImage();
  EXPECT_EQ(picture.pixelColor(32, 32), QColor(Qt::red));
  // Other has no picture file, so its button shows another picture, not red at the centre.
  const QImage fallback = conf.BookButtons()[0]->icon().pixmap(64, 64).toImage();
  EXPECT_NE(fallback.pixelColor(32, 32), QColor(Qt::red));

  QTest::mouseClick(sample, Qt::LeftButton);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(conf.ListView()->model()->rowCount(), 3);
  // The path picture grows by 15 pixels per step: 15 with only the book, 45 after entering 1 and
  // 1.1.
  EXPECT_EQ(conf.PathPicture()->Picture().height(), 15);
  conf.EnterLine(Line("1"));
  conf.EnterLine(Line("1.1"));
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(conf.PathPicture()->Picture().height(), 45);
  // Level 1.1 of the sample book has three titles.
  EXPECT_EQ(conf.TitlesView()->model()->rowCount(), 3);
  EXPECT_TRUE(conf.findChild<QSlider*>("XiTrackBar1")->isVisibleTo(&conf));
  // The track bar: "+" and "-", the number with two digits, a click on it back to the start.
  Button("Bt_TrackPlus")->click();
  Button("Bt_TrackPlus")->click();
  auto* number = conf.findChild<QLabel*>("Lb_ConNbrQst");
  // Two "+" clicks from the start of 4 give 6, shown with a leading zero as "06".
  EXPECT_EQ(number->text(), "06");
  QTest::mouseClick(number, Qt::LeftButton);
  EXPECT_EQ(number->text(), "04");

  // Back to the list of level 1 with 1.1 selected, and in again.
  Button("Bt_NewBook")->click();
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(conf.ListView()->currentIndex().row(), 0);
  // The slider belongs to the titles page and hides with it.
  EXPECT_FALSE(conf.findChild<QSlider*>("XiTrackBar1")->isVisibleTo(&conf));
  conf.EnterLine(0);

  QAbstractItemModel* titles = conf.TitlesView()->model();
  // All three titles are ticked so that one add brings them into the job together.
  for (int row = 0; row < 3; ++row)
    titles->setData(titles->index(row, 0), Qt::Checked, Qt::CheckStateRole);
  conf.AddOrGenerate();
  // The added rows come in selected.
  ASSERT_EQ(conf.JobView()->model()->rowCount(), 3);
  EXPECT_EQ(conf.JobView()->selectionModel()->selectedRows().size(), 3);
  const QImage& info = conf.InfoPicture()->Picture();
  // The second 15-pixel band of the info picture holds the total line, green while the total stays
  // within the limit.
  EXPECT_TRUE(HasColour(info, 15, 15, kTotalGreen));
  // Ticking a row off lowers the total; over the limit it turns blue.
  conf.JobView()->model()->setData(conf.JobView()->model()->index(0, 0), Qt::Unchecked,
                                   Qt::CheckStateRole);
  // Unticking row 0 leaves its quantity out, leaving a total of 7.
  EXPECT_EQ(conf.State().shownTotal, 7);
  // The state is edited directly, so the picture changes only at the next setData; 99 on row 1
  // puts the total over the limit once row 0 counts again.
  conf.State().job[1].record.Quantity = "99";
  conf.JobView()->model()->setData(conf.JobView()->model()->index(0, 0), Qt::Checked,
                                   Qt::CheckStateRole);
  EXPECT_TRUE(HasColour(conf.InfoPicture()->Picture(), 15, 15, kTotalBlue));
  EXPECT_FALSE(HasColour(conf.InfoPicture()->Picture(), 15, 15, kTotalGreen));
  // Restored so that the sheet generated below uses the ordinary quantity.
  conf.State().job[1].record.Quantity = "4";

  // Generating asks whether to practise the sheet; OK closes with an ordinary sheet.
  QSignalSpy closed(&conf, &QDialog::accepted);
  Button("Bt_StartGen")->click();
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Would you like to edit the practice ?");
  // With no answer queued, the question ends with the dialog accepted exactly once.
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(OutcomeOf(conf.State()).generated, ConfiguratorOutcome::Generated::Ordinary);
  // The generated sheet exists on disk at the path the state records.
  EXPECT_TRUE(FileExists(conf.State().generatedPath));
  // Clear empties the job rows.
  conf.Clear();
  EXPECT_EQ(conf.JobView()->model()->rowCount(), 0);
}

// 20 and then 21 books test the boundary: the seek box opens only past 20 lines.
TEST_F(ConfiguratorWindowTest, TheSeekBoxOpensForMoreThanTwentyLines) {
  for (int books : {20, 21}) {
    SCOPED_TRACE(books);
    for (int i = 0; i < books; ++i) {
      // Files B100 to B119 (B120 in the second round), each with a name line and a header line
      // ending in CR LF; the second round overwrites the first 20.
      t.dir.Write("program/Tremsol/Bib/B" + std::to_string(100 + i) + ".IDX",
                  "Book " + std::to_string(100 + i) + "\r\nVer.A 1.0;x;0\r\n");
    }
    RemoveFile(book);  // only the books written here
    Open();
    // A letter typed into the list is what opens the seek box.
    QTest::keyClick(conf.ListView(), 'b');
    EXPECT_EQ(!conf.SeekBox()->isHidden(), books > 20);
    if (books > 20) {
      // Book 110 is the first of Book 100 to Book 120 to match "ook 11", at row 10.
      QTest::keyClicks(conf.SeekBox(), "ook 11");
      EXPECT_EQ(conf.ListView()->currentIndex().row(), 10);
      // Escape hides the box again.
      QTest::keyClick(conf.SeekBox(), Qt::Key_Escape);
      EXPECT_TRUE(conf.SeekBox()->isHidden());
    }
  }
}

// AddAllOfLevel11 gives three job rows to drag, merge, save and delete.
TEST_F(ConfiguratorWindowTest, DraggingDeletingMergingAndAFailedSave) {
  Open();
  AddAllOfLevel11();
  QTreeView* view = conf.JobView();
  auto* model = view->model();
  // The last row dragged onto the first.
  view->selectionModel()->select(model->index(2, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The drag carries row 2 and is dropped onto row 0.
  std::unique_ptr<QMimeData> drag(model->mimeData({model->index(2, 0)}));
  // Cleared so that only the drop can set it.
  conf.State().modified = false;
  // The drop returns false, yet the row moves, the job is marked modified and the selection
  // follows the row to 0.
  EXPECT_FALSE(model->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->index(0, 0)));
  EXPECT_EQ(model->index(0, 0).data().toString(), "Fixed sums");
  EXPECT_TRUE(conf.State().modified);
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(view->selectionModel()->isRowSelected(0, {}));

  // Merging without a selection says so; with one, the plain merge gives "A".
  view->clearSelection();
  Button("Bt_MergExer")->click();
  // With nothing selected the merge stops at this message.
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Please select more Items !");
  view->selectionModel()->select(model->index(2, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Button("Bt_MergExer")->click();
  // A single selected row is enough: row 2 gets group "A".
  EXPECT_EQ(conf.State().job[2].record.Title, "Many sums from one template");
  EXPECT_EQ(conf.State().job[2].record.MergeGroup, "A");

  // A job that cannot be written: the box says why, the rows stay, the window stays open.
  conf.State().job[0].record.Title = "broken \xA6 title";
  conf.State().modified = true;
  Button("Bt_GenSor")->click();
  EXPECT_EQ(t.msgBox.Shown().back().title, "Configurator");
  // The reason is checked by its start only, wherever it stands in the line.
  EXPECT_NE(t.msgBox.Shown().back().line1.find("Cannot write job"), std::string::npos);
  EXPECT_TRUE(conf.isVisible());
  EXPECT_EQ(conf.State().job.size(), 3u);

  // Deleting the selected row, after the question.
  t.msgBox.QueueAnswer(kMsgCancel);
  Button("Bt_DelExer")->click();
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Do you want to delete ?");
  EXPECT_EQ(model->rowCount(), 3);
  Button("Bt_DelExer")->click();
  EXPECT_EQ(model->rowCount(), 2);
}

// RB_AdvancedGenYes brings out the Query button and sends count, merge, name and generate through
// the hooks instead of built-in dialogs.
TEST_F(ConfiguratorWindowTest, TheDialogsOfTheAdvancedOptions) {
  store.SetBool("RB_AdvancedGenYes", true);
  t.ctx.trace.SwitchOn();
  std::vector<bool> generateAsked;
  ConfiguratorHooks hooks;
  // The hook gets the row's current quantity, 3, and answers 2.
  hooks.askQuestionCount = [](int start) {
    EXPECT_EQ(start, 3);
    return std::optional<int>(2);
  };
  hooks.askMerge = [] { return std::optional<MergeChoice>(MergeChoice{"C", false}); };
  hooks.askJobName = [] { return std::optional<std::string>("Named"); };
  // Each call records whether it is asked for the random page and fakes a progress sheet as the
  // result.
  hooks.showGenerate = [&](bool randomPage) {
    generateAsked.push_back(randomPage);
    conf.State().generated = GeneratedKind::SelectionProgress;
    conf.State().generatedPath = "/x/UL/Week.STP";
  };
  conf.SetHooks(hooks);
  Open();
  EXPECT_TRUE(Button("BtSp_Query")->isVisibleTo(&conf));
  AddAllOfLevel11();
  // Current index and selection both go to row 0, which count and merge act on.
  conf.JobView()->setCurrentIndex(conf.JobView()->model()->index(0, 0));
  conf.JobView()->selectionModel()->select(
      conf.JobView()->model()->index(0, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Button("Bt_NoExer")->click();
  EXPECT_EQ(conf.State().job[0].record.Quantity, "2");
  Button("Bt_MergExer")->click();
  EXPECT_EQ(conf.State().job[0].record.MergeGroup, "C");
  Button("BtSp_Query")->click();
  EXPECT_EQ(JobName(conf.State()), "Named");

  t.msgBox.QueueAnswer(kMsgCancel);
  Button("Bt_StartGen")->click();  // the dialog, then "no" to practising
  // Cancel to the practise question leaves Nothing, although the hook set a progress sheet.
  EXPECT_EQ(conf.State().generated, GeneratedKind::Nothing);
  // Off the titles page, the next generate asks the hook for its random page, giving the flags
  // false then true.
  conf.BooksOrBack();
  Button("Bt_GenExerAdd")->click();  // off the titles page: the dialog's random page
  EXPECT_EQ(generateAsked, (std::vector<bool>{false, true}));
  // The path set by the hook's second call reaches the outcome.
  EXPECT_EQ(OutcomeOf(conf.State()).progressPath, "/x/UL/Week.STP");
}

// The lookup reads the staged SetG folder, and German is made active before Open so that every
// caption below comes from it.
TEST_F(ConfiguratorWindowTest, SpeaksTheActiveLanguage) {
  TextLookup& lookup = t.lookup;
  lookup = TextLookup(std::string(QUILLO_STAGE_DIR) + "/SetG/");
  ASSERT_TRUE(lookup.RefreshLanguages());
  lookup.SetActiveLanguage("Deutsch");
  Open();
  EXPECT_EQ(conf.windowTitle(), "Konfigurator");
  EXPECT_EQ(conf.JobView()->model()->headerData(0, Qt::Horizontal).toString(), "Themen");
  EXPECT_EQ(Button("Bt_StartGen")->toolTip(), QString::fromUtf8("Das Übungsblatt erzeugen"));
  EXPECT_EQ(conf.findChild<QLabel*>("LbModulInstal")->text(), "Installierte Module");
  EXPECT_EQ(InfoLines(t.ctx, conf.State())[0], "Projektname:");
}

}  // namespace
}  // namespace quillo
