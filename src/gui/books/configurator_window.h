// The Configurator TfoConftor: the installed books as picture buttons, the walk through a book's
// levels (LbBookTitres), the titles of a level with their check boxes (LvConfTorQstSel), the job
// list (LvConfTorQstJob), the path entered and the job's information drawn as pictures, the
// track bar of the questions per added title, and the buttons that add, delete, set numbers,
// merge, save and generate. Its state is a ConfiguratorState; the window forwards its events to
// the core actions and shows the state they leave.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/job_list.h"

class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QWidget;

namespace quillo {

struct Context;
class BookListModel;
class JobModel;
class PictureLines;
class TitlesModel;

// The dialogs the Configurator opens (the question-count, merge, Query and Generate dialogs),
// filled by the composition root. Each acts on the Configurator's state (TfoConftor::State). An
// empty function leaves the action to its plain form: the number asked in a simple input box,
// the letter "A" with automatic sorting, the job saved under its current name, the sheet
// generated as without the advanced options.
struct ConfiguratorHooks {
  // Bt_NoExer: the number of questions, starting at start (0 when no row has the focus);
  // nothing when cancelled.
  std::function<std::optional<int>(int start)> askQuestionCount;
  // Bt_MergExer: the merge letter and the automatic sorting; nothing when cancelled.
  std::function<std::optional<MergeChoice>()> askMerge;
  // BtSp_Query and the save question with the advanced options: the job's name; nothing when
  // cancelled.
  JobNameQuery askJobName;
  // With the advanced options, generating opens the Generate dialog (on its random page when
  // asked from Bt_GenExerAdd); it sets the generated kind of the state.
  std::function<void(bool randomPage)> showGenerate;
};

class TfoConftor : public QDialog {
  Q_OBJECT

 public:
  explicit TfoConftor(Context& ctx, QWidget* parent = nullptr);
  ~TfoConftor() override;

  void SetHooks(ConfiguratorHooks hooks);

  // Shows the window modally at the geometry (the practice window's) and returns, once it has
  // closed, what was generated; the state is then cleared.
  ConfiguratorOutcome ShowModal(const QRect& geometry);
  // What showing does before the window runs: the texts of the active language, the geometry,
  // a fresh state with the book list.
  void Prepare(const QRect& geometry);
  // What closing does after: the state and the lists cleared, the track bar reset.
  void Clear();

  ConfiguratorState& State() { return state_; }
  // Shows the state as it is (after the dialogs changed it).
  void Refresh();
  // Shows what does not change the lists: the pictures, the track bar, the buttons.
  void RefreshInfo();

  // --- The actions, as the buttons and lists start them -----------------------------------
  // Bt_NewBook: back one step inside a book, else the book list again.
  void BooksOrBack();
  // A book button of page 2.
  void ChooseBook(int index);
  // A double click or Enter on a line of LbBookTitres.
  void EnterLine(int index);
  // Bt_GenExerAdd: the ticked titles into the job on the titles page, else generating.
  void AddOrGenerate();
  // Bt_StartGen (randomPage false) and Bt_GenExerAdd off the titles page (true).
  void Generate(bool randomPage);
  void DeleteRows();
  void SetNumber();
  void Merge();
  void SaveQuery();
  // Bt_PrintSheet: the print preview of the sheet generated last.
  void PrintSheet();
  // Bt_GenSor: closes without generating.
  void Leave();
  void SetTrackBar(int value);

  // While the Generate dialog is open: the job list framed in red, and the selected line of the
  // book or level list highlighted, in the flash colour while on.
  void FrameJobList(bool framed);
  void FlashSelectedEntry(bool on);

  // --- For tests and benchmarks ---------------------------------------------------------------
  QTreeView* JobView() const { return jobView_; }
  QTreeView* TitlesView() const { return titlesView_; }
  QListView* ListView() const { return listView_; }
  PictureLines* PathPicture() const { return path_; }
  PictureLines* InfoPicture() const { return info_; }
  QLineEdit* SeekBox() const { return seek_; }
  const std::vector<QToolButton*>& BookButtons() const { return bookButtons_; }

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildBookButtonsPage();
  QToolButton* Button(const char* name, int icon, const QString& tip, int size = 30);
  void RebuildBookButtons();
  void SyncSelectionToView();
  void SyncSelectionFromView();
  // Runs a core action; an error is shown in the program's message box and the state shown.
  void Run(const std::function<void()>& action);

  Context& ctx_;
  ConfiguratorState state_;
  ConfiguratorHooks hooks_;
  bool syncing_ = false;
  std::vector<TtableStr2Col> shownBooks_;

  BookListModel* listModel_;
  TitlesModel* titlesModel_;
  JobModel* jobModel_;

  QToolButton* newBook_;
  PictureLines* path_;
  PictureLines* info_;
  QStackedWidget* pages_;
  QListView* listView_;
  QLineEdit* seek_;
  QTreeView* titlesView_;
  QWidget* bookButtonsPanel_;
  QScrollArea* bookButtonsArea_;
  std::vector<QToolButton*> bookButtons_;
  QWidget* trackStrip_;
  QSlider* trackBar_;
  QLabel* trackNumber_;
  QTreeView* jobView_;
  QToolButton* add_;
  QToolButton* startGen_;
  QToolButton* delete_;
  QToolButton* number_;
  QToolButton* merge_;
  QToolButton* query_;
  QToolButton* leave_;
  QToolButton* print_;
  QPalette listPalette_;
};

}  // namespace quillo
