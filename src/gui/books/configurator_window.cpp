/*
 * Runs the Configurator window over the ConfiguratorState kept in state_. The constructor builds
 * the widgets and three models over state_'s vectors; ShowModal prepares the window, runs exec,
 * reads the outcome and then clears the state. Each action goes through Run, which calls a core
 * function on state_ inside a busy scope, turns a thrown exception into a warning, and ends in
 * Refresh. Refresh pushes state_ into the widgets: the page, the book buttons, the models, the job
 * selection and, through RefreshInfo, the info lines and button states. The syncing_ flag stops
 * selection signals from writing back into state_ while that happens, and hooks set through
 * SetHooks replace the built-in prompts.
 */
#include "gui/books/configurator_window.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "books/sheet_files.h"
#include "gui/books/configurator_icons.h"
#include "gui/books/configurator_models.h"
#include "gui/books/dialog_parts.h"
#include "gui/shell/print_preview.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "shell/context.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

// Also the smallest size Prepare allows when it applies a saved geometry.
const QSize kMinimumSize(800, 540);
// The book buttons: five per row, 100 x 110, with 30 and 10 pixels between columns and rows.
constexpr int kBooksPerRow = 5;
constexpr int kBookButtonWidth = 100;
constexpr int kBookButtonHeight = 110;
// Book pictures are scaled to fit a 64-pixel square, keeping their aspect ratio.
constexpr int kBookPicture = 64;
// The most questions the plain number box offers (the highest questions-per-title setting).
constexpr int kMaxQuestionCount = kMaxTrackBar;

// The caption of a book button: the first word of the title, a line break and the second. A
// word with no letter or digit (the dash of "Vocabulary – French, German, English") ends the
// caption, so the button does not show a lone dash; the tooltip holds the whole title.
QString BookButtonCaption(const std::string& title) {
  // For example, "Maths Year Two" gives "Maths" and "Year" on two lines, and a title with no words
  // gives an empty caption.
  QStringList words;
  for (const QString& word : ToQt(title).split(' ', Qt::SkipEmptyParts)) {
    if (words.size() == 2 ||
        !std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
      break;
    words.append(word);
  }
  return words.join('\n');
}

// The book's own picture (".001" beside it), else the default one.
QPixmap BookPicture(const std::string& bookPath) {
  const std::string picture = ResolveCase(ChangeExtension(bookPath, ".001"));
  if (FileExists(picture)) {
    QImageReader reader(QString::fromStdString(SystemPath(picture)));
    // The format is taken from the file's contents, because the .001 extension names no image
    // format.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // An unreadable or non-image file falls through to the default picture, so the button never
    // shows an empty picture.
    if (!image.isNull())
      return QPixmap::fromImage(
          image.scaled(kBookPicture, kBookPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  // The default picture is drawn once, on first use, and shared by every book without a picture of
  // its own.
  static const QPixmap fallback = ConfiguratorPixmap(ConfiguratorIcon::Book, kBookPicture);
  return fallback;
}

// Green is also the answer for any value outside the three cases.
QColor TotalColourOf(TotalColour colour) {
  switch (colour) {
    case TotalColour::Blue: return kTotalBlue;
    case TotalColour::Red: return kTotalRed;
    case TotalColour::Green: break;
  }
  return kTotalGreen;
}

// A flat, read-only table: no expand decorations, equal row heights, no editing by typing, and
// header columns that cannot be dragged into another order.
QTreeView* ReportView(QWidget* parent, const char* name) {
  auto* view = new QTreeView(parent);
  view->setObjectName(name);
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setItemsExpandable(false);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  return view;
}

// Themes and Examples share the width; the numbers take what they need.
void FitColumns(QTreeView* view) {
  QHeaderView* header = view->header();
  for (int i = 0; i < header->count(); ++i)
    header->setSectionResizeMode(i, i < 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

}  // namespace

// These flags make a normal top-level window with minimize, maximize and close buttons.
TfoConftor::TfoConftor(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
  setObjectName("TfoConftor");
  setWindowTitle("Configurator");
  SetBackground(this, kGroundColour);
  setMinimumSize(kMinimumSize);
  resize(kMinimumSize.width(), 600);
  // The models hold references into state_, so state_ has to exist before them. All three are
  // created before BuildControls attaches them to their views.
  listModel_ = new BookListModel(state_.entries, this);
  titlesModel_ = new TitlesModel(state_.titles, this);
  jobModel_ = new JobModel(state_.job, this);
  BuildControls();
  // Fills the widgets from the still-empty state.
  Refresh();
}

TfoConftor::~TfoConftor() {
  // The models read the state, which goes before the window's children: the views let go of
  // them first, and nothing is laid out again while the window is taken down.
  hide();
  listView_->setModel(nullptr);
  titlesView_->setModel(nullptr);
  jobView_->setModel(nullptr);
}

void TfoConftor::SetHooks(ConfiguratorHooks hooks) { hooks_ = std::move(hooks); }

// --- Building ------------------------------------------------------------------------------

QToolButton* TfoConftor::Button(const char* name, int icon, const QString& tip, int size) {
  // icon carries a ConfiguratorIcon value as an int and is cast back here. size is passed both to
  // the drawn icon and to IconButton.
  return IconButton(this, name, ConfiguratorIconOf(static_cast<ConfiguratorIcon>(icon), size), tip,
                    size);
}

void TfoConftor::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);

  // The strip above: books or back, the path entered, the job's information.
  auto* top = new QHBoxLayout;
  newBook_ = Button("Bt_NewBook", static_cast<int>(ConfiguratorIcon::Books), "Books / back", 34);
  top->addWidget(newBook_, 0, Qt::AlignTop);
  path_ = new PictureLines("ImgSmallScreen", "FatScrollBarBooks", this);
  path_->setObjectName("LbTitres");
  // The same 49-pixel height as PictureLines::sizeHint: three 15-pixel lines plus 4.
  path_->setFixedHeight(3 * 15 + 4);
  info_ = new PictureLines("ImgSmallScreen05", "FatScrollBarTest05", this);
  info_->setObjectName("LbJobAff");
  info_->setFixedHeight(3 * 15 + 4);
  top->addWidget(path_, 1);
  top->addWidget(info_, 1);
  layout->addLayout(top);

  // The pages.
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControlQJob");
  auto* listPage = new QWidget(pages_);
  listPage->setObjectName("TabSheetBookTitres");
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listView_ = new QListView(listPage);
  listView_->setObjectName("LbBookTitres");
  listView_->setModel(listModel_);
  listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView_->setFont(NamedFont("Tahoma", 11));
  // Key presses on the list are caught by eventFilter, which opens the seek box.
  listView_->installEventFilter(this);
  seek_ = new QLineEdit(listPage);
  seek_->setObjectName("Ed_SeekName");
  seek_->setMaxLength(static_cast<int>(kSeekTextLength));
  // Escape in the seek box is handled in eventFilter.
  seek_->installEventFilter(this);
  seek_->hide();
  listLayout->addWidget(seek_);
  listLayout->addWidget(listView_, 1);
  auto* titlesPage = new QWidget(pages_);
  titlesPage->setObjectName("TabSheetQstSelection");
  auto* titlesLayout = new QVBoxLayout(titlesPage);
  titlesLayout->setContentsMargins(0, 0, 0, 0);
  titlesView_ = ReportView(titlesPage, "LvConfTorQstSel");
  titlesView_->setModel(titlesModel_);
  FitColumns(titlesView_);
  titlesView_->setSelectionMode(QAbstractItemView::NoSelection);
  titlesView_->setFocusPolicy(Qt::NoFocus);
  titlesLayout->addWidget(titlesView_);
  // Refresh chooses the page by the integer value of state_.page. The order in which pages are
  // added here (list, titles, book buttons) therefore has to match that enum.
  pages_->addWidget(listPage);
  pages_->addWidget(titlesPage);
  pages_->addWidget(BuildBookButtonsPage());
  layout->addWidget(pages_, 3);

  // The track bar, shown with the titles, and the add button.
  trackStrip_ = new QWidget(this);
  auto* track = new QHBoxLayout(trackStrip_);
  track->setContentsMargins(0, 0, 0, 0);
  auto* minus = Button("Bt_TrackMinus", static_cast<int>(ConfiguratorIcon::Minus), "-", 16);
  trackBar_ = new QSlider(Qt::Horizontal, trackStrip_);
  trackBar_->setObjectName("XiTrackBar1");
  trackBar_->setRange(kMinTrackBar, kMaxTrackBar);
  // A page step of 1 makes page keys move the bar one question at a time.
  trackBar_->setPageStep(1);
  trackBar_->setTickPosition(QSlider::TicksBelow);
  trackBar_->setFixedWidth(240);
  auto* plus = Button("Bt_TrackPlus", static_cast<int>(ConfiguratorIcon::Plus), "+", 16);
  trackNumber_ = new QLabel(trackStrip_);
  trackNumber_->setObjectName("Lb_ConNbrQst");
  trackNumber_->setFont(NamedFont("Tahoma", 14, true));
  trackNumber_->setFixedWidth(36);
  // A click on the number is caught in eventFilter and sets the bar back to its starting value.
  trackNumber_->installEventFilter(this);
  add_ = Button("Bt_GenExerAdd", static_cast<int>(ConfiguratorIcon::Add),
                "Add the ticked titles to the job", 34);
  track->addWidget(minus);
  track->addWidget(trackBar_);
  track->addWidget(plus);
  track->addWidget(trackNumber_);
  track->addStretch();
  track->addWidget(add_);
  layout->addWidget(trackStrip_);

  // The job list and its buttons.
  auto* jobArea = new QHBoxLayout;
  jobView_ = ReportView(this, "LvConfTorQstJob");
  jobView_->setModel(jobModel_);
  FitColumns(jobView_);
  jobView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  jobView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  jobView_->setDragEnabled(true);
  jobView_->setAcceptDrops(true);
  jobView_->setDropIndicatorShown(true);
  // With InternalMove and MoveAction, drops reach JobModel::dropMimeData, which reorders
  // state_.job itself.
  jobView_->setDragDropMode(QAbstractItemView::InternalMove);
  jobView_->setDefaultDropAction(Qt::MoveAction);
  jobArea->addWidget(jobView_, 1);
  auto* jobButtons = new QVBoxLayout;
  delete_ = Button("Bt_DelExer", static_cast<int>(ConfiguratorIcon::Delete), "Delete");
  number_ = Button("Bt_NoExer", static_cast<int>(ConfiguratorIcon::Number), "Number of questions");
  merge_ = Button("Bt_MergExer", static_cast<int>(ConfiguratorIcon::Merge), "Merge");
  query_ = Button("BtSp_Query", static_cast<int>(ConfiguratorIcon::Save), "Save the job as");
  for (QToolButton* b : {delete_, number_, merge_, query_}) jobButtons->addWidget(b);
  jobButtons->addStretch();
  jobArea->addLayout(jobButtons);
  layout->addLayout(jobArea, 2);

  // Leave and generate.
  auto* bottom = new QHBoxLayout;
  leave_ = Button("Bt_GenSor", static_cast<int>(ConfiguratorIcon::Leave), "Leave", 34);
  startGen_ = Button("Bt_StartGen", static_cast<int>(ConfiguratorIcon::Generate),
                     "Generate the practice sheet", 40);
  print_ = Button("Bt_PrintSheet", static_cast<int>(ConfiguratorIcon::Print),
                  "Print the sheet just generated", 34);
  bottom->addWidget(leave_);
  bottom->addStretch();
  bottom->addWidget(print_);
  bottom->addWidget(startGen_);
  layout->addLayout(bottom);

  connect(newBook_, &QToolButton::clicked, this, &TfoConftor::BooksOrBack);
  connect(listView_, &QListView::activated, this,
          [this](const QModelIndex& index) { EnterLine(index.row()); });
  // The line chosen is the selected level the Generate dialog's random modes take.
  connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            // While Refresh sets the current index itself, syncing_ keeps that index from being
            // stored back.
            if (!syncing_) state_.selectedEntry = index.isValid() ? index.row() : -1;
          });
  connect(seek_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Every keystroke searches again. A negative result clears the list's selection instead of
    // moving it.
    state_.selectedEntry = SeekEntry(state_.entries, FromQt(text));
    if (state_.selectedEntry >= 0) {
      const QModelIndex index = listModel_->index(state_.selectedEntry, 0);
      listView_->setCurrentIndex(index);
      listView_->scrollTo(index);
    } else {
      listView_->clearSelection();
    }
  });
  connect(seek_, &QLineEdit::returnPressed, this, [this] {
    seek_->hide();
    listView_->setFocus(Qt::OtherFocusReason);
    // Enter opens the found line only when the search matched one.
    if (state_.selectedEntry >= 0) EnterLine(state_.selectedEntry);
  });
  connect(titlesView_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    // A click on the text of a title ticks it as the check box does.
    if (index.column() == 0) return;
    // The tick goes through setData, so it takes the same path, with the same dataChanged signal,
    // as a click on the box itself.
    const QModelIndex box = titlesModel_->index(index.row(), 0);
    const bool ticked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    titlesModel_->setData(box, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  });
  // SetTrackBar clamps the value, so pressing minus at the lowest value leaves it there.
  connect(minus, &QToolButton::clicked, this, [this] { SetTrackBar(state_.trackBar - 1); });
  connect(plus, &QToolButton::clicked, this, [this] { SetTrackBar(state_.trackBar + 1); });
  // RefreshInfo sets the bar with its signals blocked, so this connection runs only for moves made
  // by the user.
  connect(trackBar_, &QSlider::valueChanged, this, &TfoConftor::SetTrackBar);
  connect(add_, &QToolButton::clicked, this, &TfoConftor::AddOrGenerate);
  connect(jobModel_, &JobModel::Ticked, this, [this] {
    // A tick changes only the total and the info lines. RefreshInfo is therefore enough, and a
    // full Refresh, which would reset every model, is avoided.
    RecomputeTotal(state_);
    RefreshInfo();
  });
  connect(jobModel_, &JobModel::Moved, this, [this] {
    // Reordering the job by dragging counts as an unsaved change.
    state_.modified = true;
    Refresh();
  });
  connect(jobView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TfoConftor::SyncSelectionFromView);
  connect(delete_, &QToolButton::clicked, this, &TfoConftor::DeleteRows);
  connect(number_, &QToolButton::clicked, this, &TfoConftor::SetNumber);
  connect(merge_, &QToolButton::clicked, this, &TfoConftor::Merge);
  connect(query_, &QToolButton::clicked, this, &TfoConftor::SaveQuery);
  connect(leave_, &QToolButton::clicked, this, &TfoConftor::Leave);
  connect(startGen_, &QToolButton::clicked, this, [this] { Generate(false); });
  connect(print_, &QToolButton::clicked, this, &TfoConftor::PrintSheet);
  // Saved so that FlashSelectedEntry can return the list to its normal colours.
  listPalette_ = listView_->palette();
}

QWidget* TfoConftor::BuildBookButtonsPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("TabSheetBookMod");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* heading = new QLabel("Modules installed", page);
  heading->setObjectName("LbModulInstal");
  heading->setFont(NamedFont("Tahoma", 14, true));
  layout->addWidget(heading);
  bookButtonsArea_ = new QScrollArea(page);
  bookButtonsArea_->setFrameShape(QFrame::NoFrame);
  // The panel follows the area's size, and a scroll bar appears when the rows of buttons need more
  // height than the area has.
  bookButtonsArea_->setWidgetResizable(true);
  SetBackground(bookButtonsArea_->viewport(), kGroundColour);
  bookButtonsPanel_ = new QWidget;
  bookButtonsPanel_->setObjectName("CyPDrawModul");
  SetBackground(bookButtonsPanel_, kGroundColour);
  auto* grid = new QGridLayout(bookButtonsPanel_);
  grid->setHorizontalSpacing(30);
  grid->setVerticalSpacing(10);
  // Buttons pack into the top left corner instead of spreading over the panel.
  grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bookButtonsArea_->setWidget(bookButtonsPanel_);
  layout->addWidget(bookButtonsArea_, 1);
  return page;
}

void TfoConftor::RebuildBookButtons() {
  // Deleting a widget also removes it from the grid, so the grid is empty before the new buttons
  // go in.
  for (QToolButton* button : bookButtons_) delete button;
  bookButtons_.clear();
  auto* grid = static_cast<QGridLayout*>(bookButtonsPanel_->layout());
  for (std::size_t i = 0; i < state_.books.size(); ++i) {
    const TtableStr2Col& book = state_.books[i];
    auto* button = new QToolButton(bookButtonsPanel_);
    button->setObjectName(QString("BtBook%1").arg(i + 1));
    button->setFixedSize(kBookButtonWidth, kBookButtonHeight);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(BookPicture(book.Key));
    button->setIconSize(QSize(kBookPicture, kBookPicture));
    button->setText(BookButtonCaption(book.Caption));
    button->setToolTip(ToQt(book.Caption));
    connect(button, &QToolButton::clicked, this, [this, i] { ChooseBook(static_cast<int>(i)); });
    // Row i / 5 and column i % 5, so the seventh book (i = 6) goes to row 1, column 1.
    grid->addWidget(button, static_cast<int>(i) / kBooksPerRow, static_cast<int>(i) % kBooksPerRow);
    bookButtons_.push_back(button);
  }
  // Kept so that Refresh rebuilds the buttons only when the book list really changes.
  shownBooks_ = state_.books;
}

// --- Showing -------------------------------------------------------------------------------

ConfiguratorOutcome TfoConftor::ShowModal(const QRect& geometry) {
  // exec blocks until accept or reject. The outcome is read before Clear wipes the state.
  Prepare(geometry);
  exec();
  const ConfiguratorOutcome outcome = OutcomeOf(state_);
  Clear();
  return outcome;
}

void TfoConftor::Prepare(const QRect& geometry) {
  TranslateWindow(this, ctx_, "ConfTor");
  if (geometry.isValid()) {
    QRect place = geometry;
    // A saved geometry smaller than 800 × 540 is enlarged to that size, keeping its position.
    place.setSize(place.size().expandedTo(kMinimumSize));
    setGeometry(place);
  }
  seek_->hide();
  // Opening goes through Run, so a failure shows a warning and the window still opens with
  // whatever state was reached.
  Run([this] { OpenConfigurator(ctx_, state_); });
}

void TfoConftor::Clear() {
  // The starting track-bar value survives the reset, and the bar is put back to it.
  const int start = state_.trackBarStart;
  state_ = ConfiguratorState{};
  state_.trackBar = state_.trackBarStart = start;
  seek_->hide();
  Refresh();
}

void TfoConftor::Refresh() {
  // Set first, so that selection signals caused by the resets below change nothing in state_.
  syncing_ = true;
  pages_->setCurrentIndex(static_cast<int>(state_.page));
  // Compared with the copy kept at the last rebuild.
  if (state_.books != shownBooks_) RebuildBookButtons();
  listModel_->Reset();
  // The stored entry is reapplied only while it is still inside the list.
  if (state_.selectedEntry >= 0 && state_.selectedEntry < listModel_->rowCount()) {
    const QModelIndex index = listModel_->index(state_.selectedEntry, 0);
    listView_->setCurrentIndex(index);
    listView_->scrollTo(index);
  }
  titlesModel_->Reset();
  jobModel_->Reset();
  // The job model's reset leaves the view with no selection, so the flags in state_ are written
  // back to the view.
  SyncSelectionToView();
  syncing_ = false;
  RefreshInfo();
}

void TfoConftor::RefreshInfo() {
  std::vector<std::pair<std::string, QColor>> path;
  // Every caption of the path is shown in blue.
  for (const std::string& caption : state_.captions) path.emplace_back(caption, kTotalBlue);
  path_->SetLines(path);
  const std::array<std::string, 3> info = InfoLines(ctx_, state_);
  // The middle info line takes the total's colour; the other two are blue.
  info_->SetLines(
      {{info[0], kTotalBlue}, {info[1], TotalColourOf(state_.totalColour)}, {info[2], kTotalBlue}});

  newBook_->setIcon(
      ConfiguratorIconOf(CanGoBack(state_) ? ConfiguratorIcon::Back : ConfiguratorIcon::Books, 34));
  trackStrip_->setVisible(state_.page == ConfiguratorPage::Titles);
  if (state_.page != ConfiguratorPage::List) seek_->hide();
  {
    // Blocking valueChanged keeps the bar's update from calling SetTrackBar again.
    const QSignalBlocker block(trackBar_);
    trackBar_->setValue(state_.trackBar);
  }
  // Two digits with a leading zero, so 7 shows as "07".
  trackNumber_->setText(QString("%1").arg(state_.trackBar, 2, 10, QChar('0')));
  query_->setVisible(state_.queryShown);
  const bool hasRows = !state_.job.empty();
  delete_->setEnabled(hasRows);
  number_->setEnabled(hasRows);
  merge_->setEnabled(hasRows);
  // Printing needs a generated name and a .QST file that exists at the generated path.
  print_->setEnabled(!state_.generatedName.empty() && HasExtension(state_.generatedPath, ".QST") &&
                     FileExists(state_.generatedPath));
}

void TfoConftor::SyncSelectionToView() {
  QItemSelection selection;
  const int last = jobModel_->columnCount() - 1;
  for (int i = 0; i < static_cast<int>(state_.job.size()); ++i) {
    // Whole rows, from column 0 to the last, to match the view's row selection.
    if (state_.job[i].selected) selection.select(jobModel_->index(i, 0), jobModel_->index(i, last));
  }
  // ClearAndSelect replaces whatever the view had selected before.
  jobView_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TfoConftor::SyncSelectionFromView() {
  if (syncing_) return;
  const QItemSelectionModel* selection = jobView_->selectionModel();
  for (int i = 0; i < static_cast<int>(state_.job.size()); ++i)
    state_.job[i].selected = selection->isRowSelected(i, {});
}

void TfoConftor::Run(const std::function<void()>& action) {
  {
    // The busy scope lasts only for the action and ends before Refresh.
    BusyScope busy(ctx_);
    try {
      action();
    } catch (const std::exception& e) {
      // The action stopped where it failed; what it had not done yet is not lost.
      ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
    }
  }
  // Refresh runs whether the action succeeded, failed or returned early.
  Refresh();
}

// --- Actions ---------------------------------------------------------------------------------

void TfoConftor::BooksOrBack() {
  seek_->hide();
  Run([this] {
    // Inside a book the button goes back; otherwise the book list is loaded again.
    if (CanGoBack(state_)) {
      GoBack(ctx_, state_);
    } else {
      ReloadBookList(ctx_, state_, hooks_.askJobName);
    }
  });
}

void TfoConftor::ChooseBook(int index) {
  Run([this, index] {
    // The chosen button also becomes the selected entry before the book is entered.
    state_.selectedEntry = index;
    EnterEntry(ctx_, state_, index);
  });
}

void TfoConftor::EnterLine(int index) {
  Run([this, index] { EnterEntry(ctx_, state_, index); });
  // This runs after the Refresh inside Run, so the freshly filled titles list is scrolled to its
  // top.
  if (state_.page == ConfiguratorPage::Titles) titlesView_->scrollToTop();
}

void TfoConftor::AddOrGenerate() {
  // Away from the titles page, the add button generates instead, with randomPage set to true.
  if (state_.page != ConfiguratorPage::Titles) {
    Generate(true);
    return;
  }
  Run([this] { AddTitles(state_); });
  // Scrolls the job list to the first row still flagged as selected.
  for (int i = 0; i < static_cast<int>(state_.job.size()); ++i) {
    if (state_.job[i].selected) {
      jobView_->scrollTo(jobModel_->index(i, 0));
      break;
    }
  }
}

void TfoConftor::Generate(bool randomPage) {
  Run([this, randomPage] {
    // When StartGenerate returns false, the action ends without generating.
    if (!StartGenerate(state_)) return;
    // With advanced options on and a hook set, the hook shows the Generate dialog; otherwise
    // generation runs without that dialog.
    if (AdvancedOptions(ctx_) && hooks_.showGenerate) {
      hooks_.showGenerate(randomPage);
    } else {
      GenerateWithoutOptions(ctx_, state_);
    }
  });
  // ConfirmEditPractice is asked after Run's own Refresh. A yes closes the window through accept.
  if (ConfirmEditPractice(ctx_, state_)) {
    accept();
    return;
  }
  Refresh();
}

void TfoConftor::DeleteRows() {
  Run([this] { quillo::DeleteRows(ctx_, state_); });
}

void TfoConftor::SetNumber() {
  // Does nothing when the job is empty.
  if (state_.job.empty()) return;
  const QModelIndex focus = jobView_->currentIndex();
  // Starts from the quantity of the current row, or from -1 when no row is current.
  const int start = QuantityOfRow(state_, focus.isValid() ? focus.row() : -1);
  std::optional<int> n;
  if (hooks_.askQuestionCount) {
    n = hooks_.askQuestionCount(start);
  } else {
    bool ok = false;
    const int value =
        QInputDialog::getInt(this, windowTitle(), "How many question ?",
                             std::clamp(start, 1, kMaxQuestionCount), 1, kMaxQuestionCount, 1, &ok);
    if (ok) n = value;
  }
  // Cancelling leaves n empty, and nothing changes.
  if (n) Run([this, n] { SetQuantity(state_, *n); });
}

void TfoConftor::Merge() {
  Run([this] {
    // When merging is not allowed, the action ends. Without a hook, the choice is group "A" with
    // its second field set to true.
    if (!MergeAllowed(ctx_, state_)) return;
    const std::optional<MergeChoice> choice =
        hooks_.askMerge ? hooks_.askMerge() : std::optional<MergeChoice>(MergeChoice{"A", true});
    if (choice) MergeRows(state_, *choice);
  });
}

void TfoConftor::SaveQuery() {
  Run([this] {
    const std::optional<std::string> name =
        hooks_.askJobName ? hooks_.askJobName() : std::optional<std::string>(JobName(state_));
    if (name) SaveJob(ctx_, state_, *name);
  });
}

void TfoConftor::PrintSheet() {
  // Prints only while the enabled state that RefreshInfo set allows it.
  if (print_->isEnabled()) ShowPrintPreview(ctx_, state_.generatedPath, this);
}

void TfoConftor::FrameJobList(bool framed) {
  // An empty style sheet returns the list to its default look.
  jobView_->setStyleSheet(framed ? StyleSheetOf(ControlLook::kFramedJobList) : QString());
}

void TfoConftor::FlashSelectedEntry(bool on) {
  // Starts from the palette saved in BuildControls, so turning the flash off restores the normal
  // highlight.
  QPalette palette = listPalette_;
  if (on) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Highlight, kFlashHighlight);
      palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
  }
  listView_->setPalette(palette);
  // Sets the current index again so the selected entry shows the highlight in the new colours.
  if (state_.selectedEntry >= 0 && state_.selectedEntry < listModel_->rowCount())
    listView_->setCurrentIndex(listModel_->index(state_.selectedEntry, 0));
}

void TfoConftor::Leave() { reject(); }

void TfoConftor::reject() {
  // Changes not saved are offered for saving first; a save that fails keeps the window open.
  try {
    // Escape and the window's close button also end in reject, so every way out passes through
    // this question.
    AskToSaveJob(ctx_, state_, hooks_.askJobName);
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
    Refresh();
    return;
  }
  QDialog::reject();
}

void TfoConftor::SetTrackBar(int value) {
  // Values out of range, as from the plus and minus buttons at the ends, are clamped to
  // kMinTrackBar or kMaxTrackBar.
  state_.trackBar = std::clamp(value, kMinTrackBar, kMaxTrackBar);
  RefreshInfo();
}

bool TfoConftor::eventFilter(QObject* watched, QEvent* event) {
  // Clicking the number sets the bar back to the value it started with.
  if (watched == trackNumber_ && event->type() == QEvent::MouseButtonRelease) {
    SetTrackBar(state_.trackBarStart);
    return true;
  }
  // Everything other than key presses and the click above goes to the default handling.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == seek_ && key->key() == Qt::Key_Escape) {
    seek_->hide();
    listView_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // A long list: a typed character opens the seek box with it.
  if (watched == listView_ && state_.entries.size() > kSeekListLines && !key->text().isEmpty() &&
      key->text()[0].isPrint() && key->text() != " ") {
    seek_->show();
    seek_->setText(key->text());
    seek_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillo
