// The follow-up window TfoRechNameFileQst ("Follow up"): the pupil's work on three pages without
// tabs, reached by the buttons of a strip: Inspect (the results with their state, points and
// grade; a double click resumes one), Progress (the progressive practices; a double click
// continues one) and Statistik (the points per book and level with the score curve of the
// selected row). The Delete key deletes what the settings allow. A button writes the pupil's
// results and statistics as a table for the teacher. The lists are the core's; the window shows
// them and hands the choice back to the practice window.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "followup/followup_lists.h"

class QAbstractItemModel;
class QAbstractItemView;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QToolButton;
class QTableView;

namespace quillo {

struct Context;
class InspectModel;
class ProgressModel;
class StatisticsModel;

class TfoRechNameFileQst : public QDialog {
  Q_OBJECT

 public:
  enum class Page { Inspect, Progress, Statistik };

  explicit TfoRechNameFileQst(Context& ctx, QWidget* parent = nullptr);
  ~TfoRechNameFileQst() override;

  // Fills the lists for the user, shows the window modally 700 pixels wide and returns what was
  // chosen (code 0 when nothing); the lists are emptied when it closes.
  FollowUpChoice ShowFor(const std::string& user);
  // What ShowFor does before the window runs: the settings in force, the texts of the active
  // language, the lists filled (statistics, results, progressive practices), the Inspect page
  // with the newest result selected.
  void Prepare(const std::string& user);

  // The three fillings, in the practice window's order.
  void FillStatistics();
  void FillResults();
  void FillProgress();

  void ShowPage(Page page);
  Page CurrentPage() const;
  // Writes the results and statistics the window lists for the user to a CSV file; false (after
  // saying why) when it cannot be written.
  bool ExportTo(const std::string& path);

  // Where the export button asks for the file (a file dialog unless replaced); an empty text
  // cancels.
  void SetExportFileAsker(std::function<QString(const QString& suggested)> asker);

  // --- For tests ---
  const FollowUpChoice& Choice() const { return choice_; }
  InspectModel* Results() const { return inspectModel_; }
  ProgressModel* Progress() const { return progressModel_; }
  StatisticsModel* Statistics() const { return statisticsModel_; }
  QTableView* ResultList() const { return inspect_; }
  QTableView* ProgressList() const { return progress_; }
  QTableView* StatisticsList() const { return statistics_; }
  // The score curve as it is drawn on ImgDrawStat.
  QImage Curve() const;

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A page: its title, its list (and what else the page shows below it), what a double click
  // does and, when allowed, what the Delete key does.
  struct PageTexts {
    const char* name;
    const char* title;
    const char* titleText;
    const char* hint;
    const char* hintText;
    const char* deleteHint;
    const char* deleteText;
  };
  QWidget* BuildPage(const PageTexts& texts, QWidget* content, QLabel*& deleteHint);
  QTableView* MakeList(const char* name, QAbstractItemModel* model);
  QToolButton* StripButton(const char* name, const QIcon& icon, const QString& tip);
  void Choose(QAbstractItemView* list, const QModelIndex& index);
  void DeleteSelected(QAbstractItemView* list);
  void SelectRow(QTableView* list, int row);
  void DrawCurve();
  void AskAndExport();
  void Clear();

  Context& ctx_;
  std::string user_;
  FollowUpSettings settings_;
  FollowUpChoice choice_;
  std::function<QString(const QString&)> askExportFile_;

  QButtonGroup* pageButtons_ = nullptr;
  QToolButton* inspectButton_ = nullptr;
  QToolButton* progressButton_ = nullptr;
  QToolButton* statisticsButton_ = nullptr;
  QToolButton* exportButton_ = nullptr;
  QToolButton* closeButton_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  InspectModel* inspectModel_ = nullptr;
  ProgressModel* progressModel_ = nullptr;
  StatisticsModel* statisticsModel_ = nullptr;
  QTableView* inspect_ = nullptr;
  QTableView* progress_ = nullptr;
  QTableView* statistics_ = nullptr;
  QLabel* inspectDeleteHint_ = nullptr;
  QLabel* progressDeleteHint_ = nullptr;
  QLabel* statisticsDeleteHint_ = nullptr;
  QLabel* curve_ = nullptr;
};

}  // namespace quillo
