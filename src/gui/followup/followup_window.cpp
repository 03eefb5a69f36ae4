/*
 * Builds and runs the modal follow-up dialog. A strip of tool buttons on the left switches a
 * QStackedWidget between three pages, each with a QTableView over its own model, and the
 * statistics page adds a label that shows a score curve. Prepare reads the settings, translates
 * the texts, shows or hides the progress button and the delete hints, and fills the three models
 * before ShowFor runs the dialog; done empties the models again. Double click or Enter on a list
 * leads to Choose, and the Delete key leads to DeleteSelected; after a change, both refill the
 * lists from the core.
 */
#include "gui/followup/followup_window.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "draw/curve_picture.h"
#include "engine/text_toolkit.h"
#include "followup/tutor_export.h"
#include "gui/followup/followup_models.h"
#include "gui/followup/followup_pictures.h"
#include "gui/followup/window_place.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "language/text_lookup.h"
#include "shell/context.h"

namespace quillo {

namespace {

// This is the default size. Prepare resets the width to it and keeps the height at kWindowHeight
// or more.
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 520;
// This is the side of each strip button. The strip is 16 pixels wider to fit its two 8 pixel
// margins.
constexpr int kStripButton = 52;
// TranslateWindow and SectionText look up this window's texts under this section.
constexpr const char* kSection = "RechNomFichQst";

// A text of the window's own section that is not a control's (messages of the export).
std::string SectionText(const Context& ctx, const char* key, const char* defaultText) {
  return ctx.lookup.Lookup(defaultText, kSection, key);
}

// Turns a row's percentage texts into scores for the curve. Each text is trimmed and parsed, texts
// that are not integers are skipped, and the values are clamped to 0..100. For example, " 120"
// gives 100 and "n/a" adds nothing.
std::vector<int> Scores(const StatisticsRow& row) {
  std::vector<int> scores;
  for (const std::string& p : row.percentages) {
    if (const std::optional<int64_t> v = TryTextToInt(Trim(p)))
      scores.push_back(static_cast<int>(std::clamp<int64_t>(*v, 0, 100)));
  }
  return scores;
}

}  // namespace

// The whole window is built once here; the lists stay empty until Prepare fills them.
TfoRechNameFileQst::TfoRechNameFileQst(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      ctx_(ctx) {
  setObjectName("TfoRechNameFileQst");
  setWindowTitle("Follow up");
  setModal(true);
  SetBackground(this, kGroundColour);
  resize(kWindowWidth, kWindowHeight);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* strip = new QFrame(this);
  strip->setObjectName("Pa_FolUpButtons");
  strip->setFixedWidth(kStripButton + 16);
  SetBackground(strip, kButtonStrip);
  auto* stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(8, 10, 8, 10);
  stripLayout->setSpacing(8);
  strip->setStyleSheet(StyleSheetOf(ControlLook::kPageStrip));
  layout->addWidget(strip);

  inspectButton_ =
      StripButton("Bt_ViewSheet", FollowUpButtonIcon(FollowUpButton::Inspect, 40), "Inspect");
  progressButton_ =
      StripButton("Bt_StepPerf", FollowUpButtonIcon(FollowUpButton::Progress, 40), "Progress");
  statisticsButton_ =
      StripButton("Bt_SheetStat", FollowUpButtonIcon(FollowUpButton::Statistics, 40), "Statistik");
  // The exclusive group keeps one page button checked at a time. ShowPage checks the button of the
  // page it shows.
  pageButtons_ = new QButtonGroup(this);
  pageButtons_->setExclusive(true);
  for (QToolButton* b : {inspectButton_, progressButton_, statisticsButton_}) {
    b->setCheckable(true);
    pageButtons_->addButton(b);
    stripLayout->addWidget(b);
  }
  // The stretch pushes the export and close buttons to the bottom of the strip.
  stripLayout->addStretch();
  exportButton_ = StripButton("Bt_FolUpExport", FollowUpButtonIcon(FollowUpButton::Export, 40),
                              "Export the results for the teacher (CSV)");
  closeButton_ = StripButton("Bt_ViewSor", FollowUpButtonIcon(FollowUpButton::Close, 40), "Close");
  stripLayout->addWidget(exportButton_);
  stripLayout->addWidget(closeButton_);

  inspectModel_ = new InspectModel(this);
  progressModel_ = new ProgressModel(this);
  statisticsModel_ = new StatisticsModel(this);
  inspect_ = MakeList("LvFolUp_Insp", inspectModel_);
  inspect_->setShowGrid(true);
  progress_ = MakeList("LvFolUp_Prog", progressModel_);
  statistics_ = MakeList("LvFolUp_Stat", statisticsModel_);
  statistics_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Sets the column widths in pixels, in model column order; MakeList makes the last column
  // stretch anyway.
  for (auto [list, widths] : {std::pair{inspect_, std::vector<int>{185, 170, 110, 72, 45}},
                              std::pair{progress_, std::vector<int>{200, 110, 150, 50}},
                              std::pair{statistics_, std::vector<int>{190, 200, 75, 75}}}) {
    for (std::size_t i = 0; i < widths.size(); ++i)
      list->setColumnWidth(static_cast<int>(i), widths[i]);
  }

  // The pages are added in the order of Page, so a Page value is also its stack index. ShowPage
  // and CurrentPage depend on this order.
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControl1");
  pages_->addWidget(BuildPage({"TabFolUpInsp", "Lb_FolUpInsp", "Inspect: the practice sheets made",
                               "Lb_FolUpInspHint", "Double click a practice to go on with it.",
                               "Lb_FolUpInspDel", "Delete key: delete the selected practice."},
                              inspect_, inspectDeleteHint_));
  pages_->addWidget(
      BuildPage({"TabFolUpProg", "Lb_FolUpProg", "Progress: the progressive practices",
                 "Lb_FolUpProgHint", "Double click a practice to continue it.", "Lb_FolUpProgDel",
                 "Delete key: delete the selected practice and its files."},
                progress_, progressDeleteHint_));
  auto* statisticsContent = new QWidget(this);
  auto* statisticsLayout = new QVBoxLayout(statisticsContent);
  statisticsLayout->setContentsMargins(0, 0, 0, 0);
  statisticsLayout->setSpacing(6);
  // The list gets a fixed height so that the curve label below it takes the rest of the space
  // (stretch 1).
  statistics_->setFixedHeight(130);
  statisticsLayout->addWidget(statistics_);
  curve_ = new QLabel(statisticsContent);
  curve_->setObjectName("ImgDrawStat");
  curve_->setMinimumSize(200, 120);
  curve_->setAlignment(Qt::AlignCenter);
  // The Ignored size policy lets the label shrink and grow with the window instead of growing to
  // fit its pixmap. DrawCurve then draws again at the new size.
  curve_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  statisticsLayout->addWidget(curve_, 1);
  pages_->addWidget(
      BuildPage({"TabFolUpStat", "Lb_FolUpStat", "Statistik: the points per book and level",
                 "Lb_FolUpStatHint", "Select a row to see its score curve.", "Lb_FolUpStatDel",
                 "Delete key: delete the selected rows."},
                statisticsContent, statisticsDeleteHint_));
  layout->addWidget(pages_, 1);

  connect(inspectButton_, &QToolButton::clicked, this, [this] { ShowPage(Page::Inspect); });
  connect(progressButton_, &QToolButton::clicked, this, [this] { ShowPage(Page::Progress); });
  connect(statisticsButton_, &QToolButton::clicked, this, [this] { ShowPage(Page::Statistik); });
  connect(closeButton_, &QToolButton::clicked, this, &QDialog::reject);
  connect(exportButton_, &QToolButton::clicked, this, &TfoRechNameFileQst::AskAndExport);
  // The statistics list has no double-click action.
  for (QTableView* list : {inspect_, progress_}) {
    connect(list, &QAbstractItemView::doubleClicked, this,
            [this, list](const QModelIndex& index) { Choose(list, index); });
  }
  // On the statistics list, a change of current row redraws the curve. DrawCurve takes no
  // arguments and reads the current index itself.
  connect(statistics_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfoRechNameFileQst::DrawCurve);
}

TfoRechNameFileQst::~TfoRechNameFileQst() = default;

QToolButton* TfoRechNameFileQst::StripButton(const char* name, const QIcon& icon,
                                             const QString& tip) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(40, 40));
  button->setFixedSize(kStripButton, kStripButton);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // NoFocus keeps the keyboard focus on the lists, whose key presses the window filters.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QTableView* TfoRechNameFileQst::MakeList(const char* name, QAbstractItemModel* model) {
  auto* list = new QTableView(this);
  list->setObjectName(name);
  list->setModel(model);
  // The delegate is parented to the list, so Qt deletes it with the list.
  list->setItemDelegate(new FollowUpDelegate(list));
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(false);
  list->setWordWrap(false);
  list->setIconSize(QSize(kListPictureSize, kListPictureSize));
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(22);
  list->horizontalHeader()->setStretchLastSection(true);
  list->horizontalHeader()->setHighlightSections(false);
  list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The window filters this list's key presses to handle Delete and Enter (see eventFilter).
  list->installEventFilter(this);
  return list;
}

// Stacks the title, the content (which stretches), the hint and the delete hint from top to
// bottom. The delete hint label is handed back through deleteHint so that Prepare can show or hide
// it according to the settings.
QWidget* TfoRechNameFileQst::BuildPage(const PageTexts& texts, QWidget* content,
                                       QLabel*& deleteHint) {
  auto* page = new QWidget(this);
  page->setObjectName(texts.name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->setSpacing(6);
  auto* title = new QLabel(texts.titleText, page);
  title->setObjectName(texts.title);
  title->setFont(NamedFont("Tahoma", 12, true));
  layout->addWidget(title);
  layout->addWidget(content, 1);
  auto* hint = new QLabel(texts.hintText, page);
  hint->setObjectName(texts.hint);
  layout->addWidget(hint);
  deleteHint = new QLabel(texts.deleteText, page);
  deleteHint->setObjectName(texts.deleteHint);
  layout->addWidget(deleteHint);
  return page;
}

// --- Showing -------------------------------------------------------------------------------

FollowUpChoice TfoRechNameFileQst::ShowFor(const std::string& user) {
  // exec blocks until the dialog closes. By then done has emptied the models, but choice_ still
  // holds what Choose set.
  Prepare(user);
  CentreOverActiveWindow(this);
  exec();
  return choice_;
}

void TfoRechNameFileQst::Prepare(const std::string& user) {
  user_ = user;
  // The reset means that closing without a choice does not return the choice of an earlier run.
  choice_ = {};
  settings_ = FollowUpSettings::FromSettings(ctx_);
  TranslateWindow(this, ctx_, kSection);
  progressButton_->setVisible(!settings_.noAdvancedOptions);
  inspectDeleteHint_->setVisible(settings_.manualDelete || settings_.manualDeleteOnlyFinished);
  progressDeleteHint_->setVisible(settings_.deletePracticesAndStatistics);
  statisticsDeleteHint_->setVisible(settings_.deletePracticesAndStatistics);
  // The width goes back to 700 on each showing. The height keeps what the user last made it, but
  // is never less than 520.
  resize(kWindowWidth, std::max(height(), kWindowHeight));
  FillStatistics();
  FillResults();
  FillProgress();
  // The window always opens on Inspect, whichever page was shown last.
  ShowPage(Page::Inspect);
}

void TfoRechNameFileQst::FillStatistics() {
  const std::string folder = ctx_.folders.UserFolder(user_);
  statisticsModel_->SetRows(quillo::FillStatistics(ctx_, folder, settings_));
  // Selecting row 0 and drawing at once makes the curve match the first row even before the
  // statistics page is shown.
  SelectRow(statistics_, 0);
  DrawCurve();
}

void TfoRechNameFileQst::FillResults() {
  InspectList list = quillo::FillResults(ctx_, ctx_.folders.UserFolder(user_), settings_);
  inspectModel_->SetRows(std::move(list.rows));
  // list.newest is the row to select. SelectRow ignores a negative value and clamps a value past
  // the end.
  SelectRow(inspect_, list.newest);
}

void TfoRechNameFileQst::FillProgress() {
  progressModel_->SetRows(
      quillo::FillProgress(ctx_, ctx_.folders.UserFolder(user_) + "Qst/", settings_));
  SelectRow(progress_, 0);
}

// Clamps row to the last row, so after a deletion the same position is selected, or the new last
// row if the list got shorter. For 3 rows, row 5 selects row 2. With no rows, or a negative row,
// the selection is left unchanged.
void TfoRechNameFileQst::SelectRow(QTableView* list, int row) {
  const int rows = list->model()->rowCount();
  if (rows == 0 || row < 0) return;
  const QModelIndex index = list->model()->index(std::min(row, rows - 1), 0);
  list->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(index);
}

void TfoRechNameFileQst::ShowPage(Page page) {
  // The button and list arrays follow the same order as Page and the stack.
  pages_->setCurrentIndex(static_cast<int>(page));
  QToolButton* buttons[] = {inspectButton_, progressButton_, statisticsButton_};
  buttons[static_cast<int>(page)]->setChecked(true);
  QTableView* lists[] = {inspect_, progress_, statistics_};
  lists[static_cast<int>(page)]->setFocus(Qt::OtherFocusReason);
  // The curve is redrawn on showing because resizeEvent redraws it only while the statistics page
  // is current.
  if (page == Page::Statistik) DrawCurve();
}

TfoRechNameFileQst::Page TfoRechNameFileQst::CurrentPage() const {
  return static_cast<Page>(pages_->currentIndex());
}

// accept, reject and the close button all end in done, so the lists are emptied whenever the
// window closes.
void TfoRechNameFileQst::done(int result) {
  QDialog::done(result);
  Clear();
}

void TfoRechNameFileQst::Clear() {
  inspectModel_->Clear();
  progressModel_->Clear();
  statisticsModel_->Clear();
  curve_->clear();
}

// --- Choosing and deleting -----------------------------------------------------------------

void TfoRechNameFileQst::Choose(QAbstractItemView* list, const QModelIndex& index) {
  // A result row is handed back as it is and closes the window. An index with no row does nothing.
  if (list == inspect_) {
    if (const InspectRow* row = inspectModel_->RowAt(index)) {
      choice_ = ChooseResult(*row);
      accept();
    }
    return;
  }
  if (list != progress_) return;
  const ProgressRow* picked = progressModel_->RowAt(index);
  if (!picked) return;
  // The row is copied because FillProgress or ReplaceRow below change the model the pointer points
  // into.
  const ProgressRow row = *picked;
  FollowUpChoice choice;
  try {
    // The busy flag is cleared on both paths, including when ChooseProgress throws.
    ctx_.busy.SetBusy(true);
    choice = ChooseProgress(ctx_, user_, row, settings_);
    ctx_.busy.SetBusy(false);
  } catch (const std::exception& e) {
    // The next sheet could not be made: the list stays, the reason is shown.
    ctx_.busy.SetBusy(false);
    ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
    return;
  }
  // After continuing, the row is either gone, in which case the list is refilled, or it is
  // replaced in place and reselected. The window closes with this choice only when closeWindow is
  // set.
  if (choice.removeRow) {
    FillProgress();
  } else if (choice.refreshedRow) {
    progressModel_->ReplaceRow(index.row(), *choice.refreshedRow);
    SelectRow(progress_, index.row());
  }
  if (choice.closeWindow) {
    choice_ = choice;
    accept();
  }
}

// Each list has its own permission check and delete call, and a false return leaves that list as
// it is. After a deletion the list is refilled and the old position is reselected, clamped by
// SelectRow.
void TfoRechNameFileQst::DeleteSelected(QAbstractItemView* list) {
  const std::string caption = FromQt(windowTitle());
  const int position = list->currentIndex().row();
  if (list == inspect_) {
    const InspectRow* picked = inspectModel_->RowAt(list->currentIndex());
    if (!picked || !MayDeleteResult(*picked, settings_)) return;
    // The row is copied before deleting because FillResults replaces the rows the pointer points
    // into.
    const InspectRow row = *picked;
    if (!DeleteResult(ctx_, row, settings_, caption)) return;
    FillResults();
    SelectRow(inspect_, position);
  } else if (list == progress_) {
    const ProgressRow* picked = progressModel_->RowAt(list->currentIndex());
    if (!picked || !settings_.deletePracticesAndStatistics) return;
    const ProgressRow row = *picked;
    if (!DeleteProgressPractice(ctx_, row, settings_, caption)) return;
    FillProgress();
    SelectRow(progress_, position);
  } else if (list == statistics_) {
    if (!settings_.deletePracticesAndStatistics) return;
    std::vector<std::string> keys;
    // The statistics list allows several selected rows, and the keys of all of them go to
    // DeleteStatistics together.
    for (const QModelIndex& index : statistics_->selectionModel()->selectedRows()) {
      if (const StatisticsListRow* row = statisticsModel_->RowAt(index))
        keys.push_back(row->data.key);
    }
    if (!DeleteStatistics(ctx_, ctx_.folders.UserFolder(user_), keys, settings_, caption)) return;
    FillStatistics();
    SelectRow(statistics_, position);
  }
}

// Only key presses on the three lists are handled here; everything else goes on to QDialog.
// Delete, Return and Enter are consumed, so the list does not also act on them.
bool TfoRechNameFileQst::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == inspect_ || watched == progress_ || watched == statistics_)) {
    auto* list = static_cast<QAbstractItemView*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      DeleteSelected(list);
      return true;
    }
    // On the statistics list Choose does nothing, but the key is still consumed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter does what a double click does.
      Choose(list, list->currentIndex());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// --- The score curve -----------------------------------------------------------------------

void TfoRechNameFileQst::DrawCurve() {
  // The picture is at least 200 by 120, the label's minimum size, even before the label has been
  // laid out.
  const QSize size = curve_->contentsRect().size().expandedTo(QSize(200, 120));
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(kGroundColour);
  QModelIndex current = statistics_->currentIndex();
  // With no current row, the first row is used. An empty model, or a row with no readable scores,
  // leaves the picture as a plain background.
  if (!current.isValid()) current = statisticsModel_->index(0, 0);
  if (const StatisticsListRow* row = statisticsModel_->RowAt(current)) {
    const std::vector<int> scores = Scores(row->data);
    if (!scores.empty()) {
      picture = draw::ProgressCurvePicture(size.width(), size.height(), scores, true,
                                           settings_.points.scale, -1, settings_.points.noteOne,
                                           settings_.points.noteTwo, CurveTimeLabels(row->data));
    }
  }
  curve_->setPixmap(QPixmap::fromImage(picture));
}

// Reads back what the label shows, so the result reflects the last DrawCurve or Clear.
QImage TfoRechNameFileQst::Curve() const { return curve_->pixmap().toImage(); }

void TfoRechNameFileQst::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The curve is redrawn only while the statistics page is shown; ShowPage redraws it when that
  // page is switched to.
  if (CurrentPage() == Page::Statistik) DrawCurve();
}

// --- The teacher's table -------------------------------------------------------------------

void TfoRechNameFileQst::SetExportFileAsker(std::function<QString(const QString&)> asker) {
  askExportFile_ = std::move(asker);
}

void TfoRechNameFileQst::AskAndExport() {
  // The suggested file is the user name followed by -results.csv, placed in the documents folder,
  // or in the home folder when that location is empty or missing.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString suggested = folder + "/" + ToQt(user_) + "-results.csv";
  QString path;
  // An asker set through SetExportFileAsker replaces the dialog. An empty answer, like a cancelled
  // dialog, writes nothing.
  if (askExportFile_) {
    path = askExportFile_(suggested);
  } else {
    QFileDialog dialog(this, exportButton_->toolTip(), suggested, "CSV (*.csv)");
    dialog.setObjectName("DlgFolUpExport");
    // The dialog is Qt's own rather than the platform's. setDefaultSuffix adds .csv when the typed
    // name has no suffix.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    dialog.selectFile(suggested);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front();
  }
  if (!path.isEmpty()) ExportTo(FromQt(path));
}

// The table is built from the rows the models hold now, so it matches what the window lists. It
// needs the models filled, before done clears them.
bool TfoRechNameFileQst::ExportTo(const std::string& path) {
  InspectList results;
  results.rows = inspectModel_->Rows();
  const std::vector<TableRow> rows = TutorRows(user_, results, statisticsModel_->Rows(), settings_);
  const std::string caption = FromQt(windowTitle());
  try {
    // A write failure is shown as a warning with its reason and returns false; a successful write
    // shows the path.
    WriteTutorCsv(path, rows);
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn(caption, e.what());
    return false;
  }
  ctx_.msgBox.Inform(caption, SectionText(ctx_, "MsgFolUpExported", "Written for the teacher:"),
                     path);
  return true;
}

}  // namespace quillo
