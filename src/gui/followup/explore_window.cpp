/*
 * Builds the explore dialog with a book list and a sheet list side by side, over an
 * ExplorePractices object that Prepare creates anew for each showing and done closes. Choosing a
 * book by click, double click or Enter asks the state for its sheets. Choosing a sheet by double
 * click or Enter accepts the dialog only when the state accepts the choice for the stored user.
 * Toggling the shared box switches the state's folder and refills the books, and the box is styled
 * to show whether it is on.
 */
#include "gui/followup/explore_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/followup/followup_pictures.h"
#include "gui/followup/window_place.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "shell/context.h"

namespace quillo {

namespace {

// Caption labels are bold Tahoma 10 in kCaptionBlue.
QLabel* BlueLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(NamedFont("Tahoma", 10, true));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionBlue);
  label->setPalette(palette);
  return label;
}

// The lists allow one selected row and no editing.
QListWidget* List(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformItemSizes(true);
  return list;
}

}  // namespace

TfoRechQst::TfoRechQst(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("TfoRechQst");
  setWindowTitle("Explore practices");
  setModal(true);
  SetBackground(this, kGroundColour);
  resize(620, 420);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setHorizontalSpacing(14);
  layout->setVerticalSpacing(6);
  booksLabel_ = BlueLabel("Lb_explQst_Mod", "Books", this);
  sheetsLabel_ = BlueLabel("Lb_explQst_Exe", "Practice sheets", this);
  books_ = List("ListBox1", this);
  sheets_ = List("ListBox2", this);
  layout->addWidget(booksLabel_, 0, 0);
  layout->addWidget(sheetsLabel_, 0, 1);
  layout->addWidget(books_, 1, 0);
  layout->addWidget(sheets_, 1, 1);
  auto* hint = new QLabel("Double click a book, then a practice sheet.", this);
  hint->setObjectName("Lb_explQst_Hint");
  layout->addWidget(hint, 2, 0, 1, 2);

  auto* bottom = new QHBoxLayout;
  shared_ = new QCheckBox("Shared folder", this);
  shared_->setObjectName("Cb_explQst_ShFo");
  bottom->addWidget(shared_);
  bottom->addStretch();
  quit_ = new QPushButton(this);
  quit_->setObjectName("Bt_explQst_Quit");
  quit_->setIcon(FollowUpButtonIcon(FollowUpButton::Close, 28));
  quit_->setIconSize(QSize(28, 28));
  quit_->setFixedSize(44, 40);
  quit_->setToolTip("Close");
  // Not auto-default, so Enter in the dialog does not fall through to this Close button.
  quit_->setAutoDefault(false);
  bottom->addWidget(quit_);
  layout->addLayout(bottom, 3, 0, 1, 2);

  // The filter below receives the key presses of both lists.
  books_->installEventFilter(this);
  sheets_->installEventFilter(this);
  connect(books_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenBook(books_->row(item)); });
  // A click on a book shows its sheets as well.
  connect(books_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OpenBook(books_->row(item)); });
  connect(sheets_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseSheet(sheets_->row(item)); });
  connect(shared_, &QCheckBox::toggled, this, &TfoRechQst::SetShared);
  connect(quit_, &QPushButton::clicked, this, &QDialog::reject);
  // Styled once here for its unchecked start.
  StyleSharedBox();
}

TfoRechQst::~TfoRechQst() = default;

bool TfoRechQst::ShowFor(const std::string& user, const std::string& ownFolder) {
  Prepare(user, ownFolder);
  CentreOverActiveWindow(this);
  // Prepare runs first so the lists are filled before exec blocks.
  return exec() == QDialog::Accepted;
}

void TfoRechQst::Prepare(const std::string& user, const std::string& ownFolder) {
  user_ = user;
  TranslateWindow(this, ctx_, "rechQst");
  // A fresh state for each showing, so nothing of an earlier showing or folder is kept.
  state_ = std::make_unique<ExplorePractices>(ctx_);
  {
    // The box is unchecked with its signals held, so SetShared does not switch the new state
    // before Fill has run.
    const QSignalBlocker block(shared_);
    shared_->setChecked(false);
  }
  StyleSharedBox();
  state_->Fill(ownFolder);
  ShowBooks();
}

void TfoRechQst::ShowBooks() {
  // Signals of books_ are held while it is cleared and refilled; the sheets are emptied because no
  // book is open yet.
  const QSignalBlocker block(books_);
  books_->clear();
  sheets_->clear();
  if (state_) {
    for (const ExploreBook& book : state_->Books()) books_->addItem(ToQt(book.text));
  }
  books_->setFocus(Qt::OtherFocusReason);
}

void TfoRechQst::OpenBook(int k) {
  if (!state_) return;
  const ExploreSheets& list = state_->OpenBook(k);
  sheets_->clear();
  const QPalette palette = sheets_->palette();
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    auto* item = new QListWidgetItem(ToQt(list.names[i]), sheets_);
    item->setBackground(kListGroundEven);
    // The sheet at list.newest takes the palette's highlight colour and becomes current; with
    // newest at -1 none is marked or selected.
    item->setForeground(static_cast<int>(i) == list.newest ? palette.color(QPalette::Highlight)
                                                           : kRowTextBlack);
  }
  if (list.newest >= 0) sheets_->setCurrentRow(list.newest);
}

void TfoRechQst::ChooseSheet(int k) {
  // The dialog closes with OK only when the state accepts sheet k for the stored user; otherwise
  // it stays open.
  if (state_ && state_->ChooseSheet(user_, k)) accept();
}

void TfoRechQst::SetShared(bool shared) {
  // Before Prepare there is no state and nothing changes.
  if (!state_) return;
  state_->SetShared(shared);
  // When called directly the box may not match; it is set with signals held so this slot does not
  // run a second time.
  if (shared_->isChecked() != shared) {
    const QSignalBlocker block(shared_);
    shared_->setChecked(shared);
  }
  StyleSharedBox();
  ShowBooks();
}

void TfoRechQst::StyleSharedBox() {
  // Off shows italic text in kCaptionGrey, on shows upright text in kCaptionBlue.
  const bool on = shared_->isChecked();
  QFont font = shared_->font();
  font.setItalic(!on);
  shared_->setFont(font);
  QPalette palette = shared_->palette();
  palette.setColor(QPalette::WindowText, on ? kCaptionBlue : kCaptionGrey);
  shared_->setPalette(palette);
}

void TfoRechQst::done(int result) {
  // The base class ends exec first; then the state is closed and both lists emptied, leaving
  // state_ for the next Prepare to replace.
  QDialog::done(result);
  if (state_) state_->Close();
  const QSignalBlocker block(books_);
  books_->clear();
  sheets_->clear();
}

bool TfoRechQst::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter does what a double click does.
      if (watched == books_ && books_->currentRow() >= 0) {
        // After a book opens, focus moves to the sheets so a second Enter chooses one; with no
        // current row, Enter is passed on unhandled.
        OpenBook(books_->currentRow());
        sheets_->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (watched == sheets_ && sheets_->currentRow() >= 0) {
        ChooseSheet(sheets_->currentRow());
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillo
