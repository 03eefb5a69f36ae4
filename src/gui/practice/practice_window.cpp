/*
 * Runs the practice window: a board at the top showing the user, the clock, the status and the
 * sheet name, a stack that switches between a menu page and a sheet page, and a status line that
 * stays hidden until a sheet or an error needs it. The menu buttons reach a sheet through the
 * hooks or the last saved sheet request, and OpenSheet loads it into session_. The sheet view
 * EditQR works on that same session_ and signals back, and AfterSessionChange then refreshes the
 * buttons, the clock and the board. PrepareForUser has to run before any sheet opens, because it
 * gives the session its user folder and its progression hook. LeaveSheet confirms with the pupil,
 * writes the result through session_.Leave and resets every sheet control, so nothing carries over
 * to the next sheet. Two timers share the work: one ticks the session each second, the other keeps
 * the play button level with the caret.
 */
#include "gui/practice/practice_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/line_symbols.h"
#include "gui/practice/button_shortcuts.h"
#include "gui/practice/exit_dialog.h"
#include "gui/practice/insert_box.h"
#include "gui/practice/mouse_confinement.h"
#include "gui/practice/practice_icons.h"
#include "gui/practice/sentence_player.h"
#include "gui/practice/sheet_view.h"
#include "gui/shell/print_preview.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "practice/media_library.h"
#include "practice/progression.h"
#include "practice/sentences.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/screen_capture.h"
#include "shell/trace_log.h"

namespace quillo {

namespace {

// One height is shared by the board panel, the board widget and the image from Render, so the
// saved image matches the board on screen.
constexpr int kBoardHeight = 65;
// Edge of each board icon in pixels; Paint also uses it to centre each text row against its icon.
constexpr int kBoardIcon = 22;
const QColor kBoardText(0, 0, 255);
const QColor kStatusBarColour(151, 198, 151);
// Floor for the window size; PrepareForUser grows any geometry it is given to at least this.
const QSize kMinimumSize(800, 540);
// PlacePlayButton centres the button across this panel: the button is 22 + 4 = 26 wide, so it sits
// (30 - 26) / 2 = 2 pixels from the left.
constexpr int kPlayPanelWidth = 30;
constexpr int kPlayButtonSize = 22;

// The busy pointer while an operation runs.
using Busy = BusyScope;

}  // namespace

// Img_Board: paints the board's content at its own width.
class BoardPicture : public QWidget {
 public:
  struct Content {
    QString user;
    bool withTime = false;
    QString clock;
    QString status;
    QString name = "???";
  };

  explicit BoardPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Img_Board");
    setFixedHeight(kBoardHeight);
    // Paint fills the whole rectangle itself, so Qt does not need to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetContent(Content content) {
    content_ = std::move(content);
    update();
  }
  // Draws the same content off screen at the widget's current width. The max with 1 keeps the
  // image valid when the widget has no width yet, for example before it has been laid out.
  QImage Render() const {
    QImage image(std::max(width(), 1), kBoardHeight, QImage::Format_RGB32);
    QPainter p(&image);
    Paint(p, image.width());
    return image;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Paint(p, width());
  }

 private:
  // Draws two rows, at 4 and at 35 pixels from the top, each with an icon at x 20 and its text at
  // x 48. The text lambda returns the x just after the string, so the clock and the status can
  // follow the user name, each 24 pixels further on and behind its own icon plus an 8 pixel gap.
  void Paint(QPainter& p, int width) const {
    p.fillRect(QRect(0, 0, width, kBoardHeight), kGroundColour);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = NamedFont("Tahoma", 13);
    p.setFont(font);
    p.setPen(kBoardText);
    const QFontMetrics metrics(font);
    const int row1 = 4;
    const int row2 = 35;
    auto text = [&](int x, int top, const QString& s) {
      // Centres the text's ascent-to-descent band in the icon band. With ascent 16 and descent 4
      // the baseline is top + (22 + 12) / 2 = top + 17.
      const int baseline = top + (kBoardIcon + metrics.ascent() - metrics.descent()) / 2;
      p.drawText(x, baseline, s);
      return x + metrics.horizontalAdvance(s);
    };
    p.drawPixmap(20, row1, PracticePixmap(PracticeIcon::User, kBoardIcon));
    int x = text(48, row1, content_.user);
    if (content_.withTime) {
      x += 24;
      p.drawPixmap(x, row1, PracticePixmap(PracticeIcon::Clock, kBoardIcon));
      x = text(x + kBoardIcon + 8, row1, content_.clock);
      x += 24;
      p.drawPixmap(x, row1, PracticePixmap(PracticeIcon::Status, kBoardIcon));
      text(x + kBoardIcon + 8, row1, content_.status);
    }
    p.drawPixmap(20, row2, PracticePixmap(PracticeIcon::Sheet, kBoardIcon));
    text(48, row2, content_.name);
  }

  Content content_;
};

// Normal takes the stored normal size. Enlarged grows the current size halfway toward the screen:
// 800x600 on a 1920x1080 area gives 800 + 560 by 600 + 240, that is 1360x840. Maximised takes the
// whole area. The max with 0 keeps a window that is already larger than the screen from shrinking.
// The result is centred on the screen, except that Maximised is pinned to the top-left corner.
QRect SizedGeometry(WindowSize state, const QSize& normal, const QSize& current,
                    const QRect& screen) {
  QSize size = normal;
  if (state == WindowSize::Enlarged) {
    size = QSize(current.width() + std::max(screen.width() - current.width(), 0) / 2,
                 current.height() + std::max(screen.height() - current.height(), 0) / 2);
  } else if (state == WindowSize::Maximised) {
    size = screen.size();
  }
  QRect place(QPoint(0, 0), size);
  place.moveCenter(screen.center());
  if (state == WindowSize::Maximised) place.moveTopLeft(screen.topLeft());
  return place;
}

// These flags give the QDialog an ordinary window frame with minimise, maximise and close buttons.
// The session starts with an empty user folder, and PrepareForUser sets the real one.
TfoCompo::TfoCompo(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      session_(ctx, std::string()) {
  setObjectName("TfoCompo");
  setWindowTitle("Quillomark");
  SetBackground(this, kGroundColour);
  setMinimumSize(kMinimumSize);
  resize(kMinimumSize.width(), 600);

  // Ticks every second, but only while the session's timer runs; AfterSessionChange starts and
  // stops it.
  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &TfoCompo::Tick);
  // Re-places the play button on a timer, which catches caret moves that send no signal;
  // eventFilter shortens the interval while the pointer is over the scroll bar.
  playTimer_ = new QTimer(this);
  playTimer_->setInterval(1000);
  connect(playTimer_, &QTimer::timeout, this, &TfoCompo::PlacePlayButton);
  confinement_ = new MouseConfinement(this);
  exit_ = new TForm6(this);
  player_ = new TFoPlaySentence(ctx, this);

  // BuildControls must come first, because the shortcuts, the menu page and UpdateMenuButtons all
  // use the buttons it creates.
  BuildControls();
  ApplyButtonShortcuts(this, kPracticeShortcuts);
  ShowMenuPage();
  DrawBoard(false, false);
  UpdateMenuButtons();
  // The symbol font check: the field marks need a font that has the two arrows.
  if (ctx_.trace.TraceOn()) {
    // The check runs only while tracing is on, and a missing glyph only writes a trace line.
    const QFontMetrics symbols(SheetFont(kGlyphFormat));
    if (!symbols.inFontUcs4(kOpenGlyphChar) || !symbols.inFontUcs4(kCloseGlyphChar))
      ctx_.trace.Trace("[B]Font not existe");
  }
}

TfoCompo::~TfoCompo() = default;

// Hooks may be empty functions. UpdateMenuButtons disables each menu button whose hook is empty,
// and the session is handed the regenerate hook.
void TfoCompo::SetHooks(PracticeWindowHooks hooks) {
  hooks_ = std::move(hooks);
  session_.SetRegenerator(hooks_.regenerate);
  UpdateMenuButtons();
}

// --- Building ------------------------------------------------------------------------------

void TfoCompo::BuildControls() {
  // Stacks, from top to bottom: the board panel, a 2 pixel rule, the pages (the only part that
  // stretches) and the status bar.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* boardPanel = new QFrame(this);
  boardPanel->setObjectName("Pa_User");
  boardPanel->setFixedHeight(kBoardHeight);
  auto* boardLayout = new QHBoxLayout(boardPanel);
  boardLayout->setContentsMargins(0, 0, 0, 0);
  board_ = new BoardPicture(boardPanel);
  boardLayout->addWidget(board_);
  layout->addWidget(boardPanel);

  auto* rule = new QFrame(this);
  rule->setFixedHeight(2);
  SetBackground(rule, QColor(120, 160, 120));
  layout->addWidget(rule);

  // The menu page is added first and the sheet page second; MenuShown compares by widget, not by
  // index.
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControlBorderLess1");
  menuPage_ = BuildMenuPage();
  sheetPage_ = BuildSheetPage();
  pages_->addWidget(menuPage_);
  pages_->addWidget(sheetPage_);
  layout->addWidget(pages_, 1);

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar1");
  statusBar_->setSizeGripEnabled(false);
  SetBackground(statusBar_, kStatusBarColour);
  statusPanel_ = new QLabel(statusBar_);
  statusPanel_->setObjectName("StatusPanel0");
  statusPanel_->setMinimumWidth(600);
  statusPanel_->setFont(NamedFont("Tahoma", 9, true));
  statusPanel_->setContentsMargins(6, 2, 6, 2);
  SetBackground(statusPanel_, kGroundColour);
  // OpenSheet fills this with "Mode" and the rules' mode letter, and LeaveSheet clears it.
  modePanel_ = new QLabel(statusBar_);
  modePanel_->setObjectName("StatusPanel1");
  modePanel_->setFixedWidth(50);
  modePanel_->setAlignment(Qt::AlignCenter);
  modePanel_->setToolTip("Correction mode");
  statusBar_->addWidget(statusPanel_, 1);
  statusBar_->addPermanentWidget(modePanel_);
  layout->addWidget(statusBar_);
  statusBar_->hide();
}

QWidget* TfoCompo::BuildMenuPage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabMenu");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* strip = new QFrame(page);
  strip->setObjectName("Pa_BtSeekCompLeft");
  strip->setFixedHeight(44);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(20, 4, 20, 4);
  stripLayout->addStretch();
  quit_ = new QToolButton(strip);
  quit_->setObjectName("BT_QstQuit");
  quit_->setToolTip("Quit");
  quit_->setIcon(PracticeIconOf(PracticeIcon::Quit, 28));
  quit_->setIconSize(QSize(28, 28));
  quit_->setFixedSize(38, 36);
  quit_->setAutoRaise(true);
  quit_->setFocusPolicy(Qt::TabFocus);
  quit_->setStyleSheet(StyleSheetOf(ControlLook::kPracticeQuit));
  // Quit accepts only when no sheet is open, so it does nothing while a sheet is open; closing the
  // window then goes through reject, which leaves the sheet first.
  connect(quit_, &QToolButton::clicked, this, [this] {
    if (!SheetOpen()) accept();
  });
  stripLayout->addWidget(quit_);
  layout->addWidget(strip);

  auto* centre = new QHBoxLayout;
  centre->addStretch();
  auto* column = new QVBoxLayout;
  column->setSpacing(18);
  column->addStretch(2);
  auto* title = new QLabel("Quillomark", page);
  title->setObjectName("LbTitle");
  title->setAlignment(Qt::AlignCenter);
  title->setFont(NamedFont("DejaVu Serif", 26, true));
  title->setStyleSheet(StyleSheetOf(ControlLook::kPracticeTitle));
  column->addWidget(title);
  column->addSpacing(10);

  // Builds one large menu button and appends it to the centre column, so the buttons appear in the
  // order they are made: generate, follow-up, start.
  auto large = [page, column](const char* name, const QString& text, PracticeIcon icon,
                              const QColor& colour) {
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setIcon(PracticeIconOf(icon, 40));
    button->setIconSize(QSize(40, 40));
    button->setFixedSize(420, 72);
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(LargeButtonStyle(colour));
    column->addWidget(button);
    return button;
  };
  generate_ = large("BtCa_QstGoToGen", "Create practice worksheets", PracticeIcon::Generate,
                    QColor(110, 170, 110));
  followUp_ = large("BtCa_QstNotFinish", "Practice sheets made", PracticeIcon::FollowUp,
                    QColor(110, 150, 200));
  start_ =
      large("BtCa_QstStart", "Start a practice sheet", PracticeIcon::Start, QColor(225, 160, 80));
  column->addStretch(3);
  centre->addLayout(column);
  centre->addStretch();
  layout->addLayout(centre, 1);

  // Each hook's result goes straight into its opening path. The empty-hook check is needed because
  // the click can still fire through code even when the button is disabled.
  connect(generate_, &QPushButton::clicked, this, [this] {
    if (hooks_.showConfigurator) AfterConfigurator(hooks_.showConfigurator());
  });
  connect(followUp_, &QPushButton::clicked, this, [this] {
    if (hooks_.showFollowUp) StartFromFollowUp(hooks_.showFollowUp());
  });
  connect(start_, &QPushButton::clicked, this, &TfoCompo::StartFromMenu);
  return page;
}

// Appends to toolbar_'s layout, so it may be called only after toolbar_ and its layout exist; the
// order of calls is the left-to-right order of the buttons.
QToolButton* TfoCompo::ToolButton(const char* name, PracticeIcon icon, const QString& tip) {
  auto* button = new QToolButton(toolbar_);
  button->setObjectName(name);
  button->setIcon(PracticeIconOf(icon, 24));
  button->setIconSize(QSize(24, 24));
  button->setFixedSize(36, 34);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // The sheet view keeps the focus while buttons are used.
  button->setFocusPolicy(Qt::NoFocus);
  toolbar_->layout()->addWidget(button);
  return button;
}

// Builds a toolbar row above pcCompo_, whose index 0 is the practice area (play panel plus sheet
// view) and index 1 is the answer log. LogShown depends on the log being at index 1.
QWidget* TfoCompo::BuildSheetPage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  toolbar_ = new QFrame(page);
  toolbar_->setObjectName("Panel1");
  toolbar_->setFixedHeight(42);
  SetBackground(toolbar_, QColor(214, 232, 214));
  toolbar_->setStyleSheet(StyleSheetOf(ControlLook::kPracticeToolbar));
  auto* bar = new QHBoxLayout(toolbar_);
  bar->setContentsMargins(8, 3, 8, 3);
  bar->setSpacing(2);
  auto separator = [this, bar] {
    auto* line = new QFrame(toolbar_);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    bar->addSpacing(4);
    bar->addWidget(line);
    bar->addSpacing(4);
  };
  exitButton_ = ToolButton("BtHi_QstNavExit", PracticeIcon::Exit, "Leave the sheet");
  photo_ = ToolButton("Bt_QstPhotoErr", PracticeIcon::Photo, "Screenshot for the trace log");
  size_ = ToolButton("BtHi_QstNavScalScreen", PracticeIcon::SizeNormal, "Window size");
  separator();
  previous_ = ToolButton("BtHi_QstNavPrev", PracticeIcon::Previous, "Previous field");
  next_ = ToolButton("BtHi_QstNavNext", PracticeIcon::Next, "Next field");
  top_ = ToolButton("BtHi_QstNavTopCaret", PracticeIcon::TopCaret, "Caret line to the top");
  gotoEmpty_ = ToolButton("BtHi_QstNavGotoEmptyErr", PracticeIcon::GoToEmptyOrWrong,
                          "Go to an empty or wrong answer");
  check_ = ToolButton("BtHi_QstNavCheckRes", PracticeIcon::Check, "Check the answers");
  logButton_ = ToolButton("BtHi_QstNavLogFile", PracticeIcon::Log, "Answer history");
  keyboard_ = ToolButton("BtHi_QstNavKeyBoard", PracticeIcon::Keyboard, "Letter keyboard");
  print_ = ToolButton("BtHi_QstNavPrint", PracticeIcon::Print, "Print the sheet");
  separator();
  insert_ = new InsertBox(toolbar_);
  bar->addWidget(insert_, 1);
  layout->addWidget(toolbar_);

  pcCompo_ = new QStackedWidget(page);
  pcCompo_->setObjectName("PcCompo");
  auto* practice = new QWidget(pcCompo_);
  practice->setObjectName("comTabPract");
  auto* practiceLayout = new QHBoxLayout(practice);
  practiceLayout->setContentsMargins(0, 0, 0, 0);
  practiceLayout->setSpacing(0);
  playPanel_ = new QWidget(practice);
  playPanel_->setObjectName("Pa_BtPlay");
  playPanel_->setFixedWidth(kPlayPanelWidth);
  SetBackground(playPanel_, QColor(176, 208, 176));
  play_ = new QToolButton(playPanel_);
  play_->setObjectName("Bt_OnePlay");
  play_->setIcon(PracticeIconOf(PracticeIcon::Play, kPlayButtonSize));
  play_->setIconSize(QSize(kPlayButtonSize, kPlayButtonSize));
  play_->setFixedSize(kPlayButtonSize + 4, kPlayButtonSize + 4);
  play_->setAutoRaise(true);
  play_->setFocusPolicy(Qt::NoFocus);
  play_->setToolTip("Play the sentence");
  play_->hide();
  playPanel_->hide();
  // The view is given the window's own session_, so the two always work on the same sheet.
  view_ = new EditQR(session_, practice);
  practiceLayout->addWidget(playPanel_);
  practiceLayout->addWidget(view_, 1);
  auto* logPage = new QWidget(pcCompo_);
  logPage->setObjectName("comTabLog");
  auto* logLayout = new QVBoxLayout(logPage);
  logLayout->setContentsMargins(0, 0, 0, 0);
  log_ = new Editresult(logPage);
  logLayout->addWidget(log_);
  pcCompo_->addWidget(practice);
  pcCompo_->addWidget(logPage);
  layout->addWidget(pcCompo_, 1);

  view_->SetLogView(log_);
  PictureSources sources;
  sources.symbolFile = SymbolFilePath(ctx_.folders);
  sources.msgBox = &ctx_.msgBox;
  sources.busy = &ctx_.busy;
  // "#InsImg_" entries come from the media libraries.
  sources.media = [this](const std::string& reference) {
    MediaItem item;
    const MediaFetch fetched = FetchMedia(ctx_, reference);
    switch (fetched.kind) {
      case MediaFetch::Kind::Failed: item.kind = MediaItem::Kind::Failed; break;
      case MediaFetch::Kind::Text:
        item.kind = MediaItem::Kind::Text;
        item.text = fetched.text;
        break;
      case MediaFetch::Kind::Picture: {
        const Picture24& picture = fetched.picture;
        item.kind = MediaItem::Kind::Picture;
        // The QImage only wraps the fetched buffer, with a row stride of width * 3 bytes. copy()
        // gives it its own pixels before the fetched data goes out of scope when the lambda
        // returns.
        item.picture = QImage(reinterpret_cast<const uchar*>(picture.rgb.data()), picture.width,
                              picture.height, picture.width * 3, QImage::Format_RGB888)
                           .copy();
        break;
      }
      case MediaFetch::Kind::Audio:
      case MediaFetch::Kind::Nothing: item.kind = MediaItem::Kind::Nothing; break;
    }
    return item;
  };
  view_->SetPictureSources(sources);

  connect(exitButton_, &QToolButton::clicked, this, [this] { LeaveSheet(); });
  connect(photo_, &QToolButton::clicked, this, &TfoCompo::TakeScreenshot);
  connect(print_, &QToolButton::clicked, this, &TfoCompo::PrintSheet);
  connect(size_, &QToolButton::clicked, this, &TfoCompo::CycleSize);
  connect(next_, &QToolButton::clicked, view_, &EditQR::GoToNextField);
  connect(previous_, &QToolButton::clicked, view_, &EditQR::GoToPreviousField);
  connect(top_, &QToolButton::clicked, view_, &EditQR::ScrollCaretLineToTop);
  connect(keyboard_, &QToolButton::clicked, view_, &EditQR::ShowKeyboard);
  connect(insert_, &InsertBox::InsertRequested, view_, &EditQR::InsertAtCaret);
  // The search starts at the first visible line. Focus goes back to the view because the toolbar
  // buttons never take it.
  connect(gotoEmpty_, &QToolButton::clicked, this, [this] {
    view_->ApplySessionChange(session_.GoToEmptyOrWrong(view_->FirstVisibleLine()));
    view_->setFocus(Qt::OtherFocusReason);
  });
  // The session works out the change and the view applies it; AfterSessionChange then refreshes
  // the buttons, the clock and the board to match.
  connect(check_, &QToolButton::clicked, this, [this] {
    view_->ApplySessionChange(session_.CheckButton());
    AfterSessionChange();
    view_->setFocus(Qt::OtherFocusReason);
  });
  connect(logButton_, &QToolButton::clicked, this, &TfoCompo::ToggleLog);
  connect(play_, &QToolButton::clicked, this, &TfoCompo::PlaySentence);
  connect(view_, &EditQR::Checked, this, &TfoCompo::AfterSessionChange);
  // Any key the view handles closes the log if it is showing, which brings the pupil back to the
  // sheet.
  connect(view_, &EditQR::KeyHandled, this, [this] {
    if (LogShown()) ToggleLog();
  });
  // The caret moving, the scroll bar moving and a resize each re-place the play button, and
  // playTimer_ covers every other case.
  connect(view_, &QTextEdit::cursorPositionChanged, this, &TfoCompo::PlacePlayButton);
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfoCompo::PlacePlayButton);
  // The play button follows the caret closely while the pointer is over the scroll bar.
  view_->verticalScrollBar()->installEventFilter(this);
  return page;
}

// Start stays enabled in every case; only the two hook-driven buttons depend on SetHooks.
void TfoCompo::UpdateMenuButtons() {
  generate_->setEnabled(static_cast<bool>(hooks_.showConfigurator));
  followUp_->setEnabled(static_cast<bool>(hooks_.showFollowUp));
  start_->setEnabled(true);
}

// --- Showing -------------------------------------------------------------------------------

std::string TfoCompo::UserFolder() const {
  const std::string user = ctx_.login.currentUser;
  return user.empty() ? std::string() : ctx_.folders.UserFolder(user);
}

// Blocks the caller in a local event loop that ends only on finished, that is on accept, reject or
// done. Hiding the window does not end it.
void TfoCompo::ShowModal(const QRect& geometry) {
  PrepareForUser(geometry);
  // Modal until it is closed: the Configurator hides the window while it is open, which does
  // not end it.
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  loop.exec(QEventLoop::DialogExec);
}

// Re-reads the user for every showing. A new ProgressEvaluation replaces the old one and is owned
// by progression_.
void TfoCompo::PrepareForUser(const QRect& geometry) {
  session_.SetUserFolder(UserFolder());
  progression_ = std::make_unique<ProgressEvaluation>(ctx_, UserFolder());
  session_.SetProgressHook(progression_.get());
  TranslateWindow(this, ctx_, "compo");
  ApplyButtonShortcuts(this, kPracticeShortcuts);
  const std::string user = ctx_.login.currentUser;
  setWindowTitle(user.empty() ? QString("Quillomark") : "Quillomark - " + ToQt(user));
  setMinimumSize(kMinimumSize);
  // An invalid geometry falls back to the current one, and the size is raised to the minimum, so
  // 700x500 becomes 800x540. The result becomes the normal geometry that SetSize(Normal) returns
  // to.
  QRect place = geometry.isValid() ? geometry : this->geometry();
  place.setSize(place.size().expandedTo(kMinimumSize));
  normalGeometry_ = place;
  sizeState_ = WindowSize::Normal;
  size_->setIcon(PracticeIconOf(PracticeIcon::SizeNormal, 24));
  setGeometry(place);
  photo_->setVisible(ctx_.trace.TraceOn());
  toolbar_->hide();
  statusBar_->hide();
  ShowMenuPage();
  DrawBoard(false, false);
  UpdateMenuButtons();
}

bool TfoCompo::MenuShown() const { return pages_->currentWidget() == menuPage_; }

// Index 1 is the answer log page added in BuildSheetPage.
bool TfoCompo::LogShown() const { return pcCompo_->currentIndex() == 1; }

bool TfoCompo::MouseConfined() const { return confinement_->Active(); }

void TfoCompo::ShowMenuPage() {
  pages_->setCurrentWidget(menuPage_);
  // The menu buttons use autoDefault, so with Start focused, Enter starts a sheet.
  start_->setFocus(Qt::OtherFocusReason);
}

void TfoCompo::ShowSheetPage() {
  pages_->setCurrentWidget(sheetPage_);
  pcCompo_->setCurrentIndex(0);
}

// --- Choosing and opening ------------------------------------------------------------------

void TfoCompo::StartFromMenu() {
  // The explore window comes first when the advanced options are on.
  if (!ctx_.settings.GetBool("RB_AdvancedGenNo") && hooks_.showExplore &&
      !hooks_.showExplore(UserFolder() + "Qst/"))
    return;
  // An empty progressPath means an ordinary sheet, which opens directly; otherwise the progression
  // makes the next sheet first.
  const SheetRequest request = LastSheetRequest(ctx_, UserFolder());
  if (request.progressPath.empty()) {
    OpenSheet(request);
  } else {
    ContinueProgressive(request.progressPath);
  }
}

void TfoCompo::StartFromFollowUp(const FollowUpChoice& choice) {
  OpenSheet(FollowUpRequest(choice.code, UserFolder(), choice.resultName, choice.sheetPath,
                            choice.kind, choice.faults));
}

// Ordinary reopens from the last saved sheet request. Progressive with no path does nothing, and
// neither does Nothing.
void TfoCompo::AfterConfigurator(const ConfiguratorOutcome& outcome) {
  switch (outcome.generated) {
    case ConfiguratorOutcome::Generated::Ordinary:
      OpenSheet(LastSheetRequest(ctx_, UserFolder()));
      break;
    case ConfiguratorOutcome::Generated::Progressive:
      if (!outcome.progressPath.empty()) ContinueProgressive(outcome.progressPath);
      break;
    case ConfiguratorOutcome::Generated::Nothing: break;
  }
}

// Builds the next sheet under the busy pointer, then copies the result into a FollowUpChoice so it
// opens through the same path as a follow-up choice.
void TfoCompo::ContinueProgressive(const std::string& progressPath) {
  const std::string user = ctx_.login.currentUser;
  Continuation next;
  try {
    Busy busy(ctx_);
    next = ContinueProgress(ctx_, user, progressPath);
  } catch (const std::exception& e) {
    // The next sheet could not be made: the menu stays, the reason on the status line.
    statusBar_->show();
    StatusMessage(e.what(), true);
    return;
  }
  FollowUpChoice choice;
  choice.code = next.code;
  choice.resultName = next.resultName;
  choice.kind = next.kind;
  choice.faults = next.faults;
  choice.sheetPath = next.sheetPath;
  StartFromFollowUp(choice);
}

bool TfoCompo::OpenSheet(const SheetRequest& request) {
  // Returns false, and changes nothing, when the request has no code or a sheet is already open.
  if (request.code == StartCode::None || SheetOpen()) return false;
  Busy busy(ctx_);
  ShowSheetPage();
  SetNavigationEnabled(true);
  toolbar_->show();
  // The sheet controls and the mouse confinement are set up before the sheet loads. A failed load
  // undoes them just below.
  if (ctx_.settings.GetBool("Cb_StayMouseInForm")) confinement_->Confine(this);

  const bool opened = request.code == StartCode::Fresh
                          ? session_.OpenFresh(request.path, request.kind)
                          : session_.Resume(request.path, request.resumeKind, request.resumeFaults);
  if (!opened) {
    // Nothing opens: the menu returns with the reason on the status line.
    confinement_->Release();
    view_->ClearSheet();
    ResetSheetControls();
    toolbar_->hide();
    ShowMenuPage();
    statusBar_->show();
    // Hides the status line again after 1.7 seconds, but only if the menu is still showing and no
    // sheet has opened since.
    QTimer::singleShot(1700, this, [this] {
      if (!SheetOpen() && MenuShown()) statusBar_->hide();
    });
    return false;
  }
  // After a successful open, the view shows the documents, the play button and the keyboard are
  // set up from the sheet's options, and the buttons, clock and board are refreshed.
  view_->ShowEditorDocuments();
  PreparePlayButton();
  modePanel_->setText(QString("Mode %1").arg(ModeLetter(session_.Rules().mode)));
  AfterSessionChange();
  statusBar_->show();
  view_->setFocus(Qt::OtherFocusReason);
  return true;
}

// Returns true when no sheet is open or the sheet was left. Returns false when the pupil cancels
// (Ask returns anything but 1) or when the result could not be written and the sheet stays open.
// The timers and the confinement are stopped before Leave, and are put back on that failure.
bool TfoCompo::LeaveSheet() {
  if (!SheetOpen()) return true;
  if (exit_->Ask(this) != 1) {
    view_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  Busy busy(ctx_);
  confinement_->Release();
  clock_->stop();
  playTimer_->stop();
  LeaveReport report;
  try {
    report = session_.Leave();
  } catch (const std::exception& e) {
    if (session_.IsOpen()) {
      // The result could not be written: the sheet stays open, nothing is lost.
      if (ctx_.settings.GetBool("Cb_StayMouseInForm")) confinement_->Confine(this);
      AfterSessionChange();
      PreparePlayButton();
      ctx_.msgBox.Warn("Error", e.what());
      return false;
    }
    // If the session closed despite the exception, the warning is shown and the teardown goes on.
    ctx_.msgBox.Warn("Error", e.what());
  }
  // Problems are reported, but they do not stop the sheet from being left.
  if (!report.Problems().empty()) ctx_.msgBox.Warn("Error", report.Problems());
  sentences_.clear();
  playPanel_->hide();
  play_->hide();
  toolbar_->hide();
  view_->ClearSheet();
  ResetSheetControls();
  DrawBoard(false, false);
  StatusMessage("", false);
  modePanel_->clear();
  // Back to the normal size; a window of normal size stays where the pupil put it.
  if (sizeState_ != WindowSize::Normal) SetSize(WindowSize::Normal);
  statusBar_->hide();
  ShowMenuPage();
  return true;
}

void TfoCompo::reject() {
  // Closing the window with a sheet open leaves the sheet first, so no work is lost.
  if (SheetOpen() && !LeaveSheet()) return;
  // Releases the confinement even when no sheet was open, so the pointer is free once the window
  // closes.
  confinement_->Release();
  QDialog::reject();
}

void TfoCompo::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window (a dialog's habit): the pupil leaves by the buttons.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- Working -------------------------------------------------------------------------------

void TfoCompo::AfterSessionChange() {
  // Check is enabled only while the log is hidden. If the log button disappears while the log is
  // showing, the log is closed. The clock follows the session's timer.
  const ButtonStates& buttons = session_.Buttons();
  check_->setEnabled(buttons.checkEnabled && !LogShown());
  logButton_->setVisible(buttons.logVisible);
  if (!buttons.logVisible && LogShown()) ToggleLog();
  if (session_.TimerRunning()) {
    if (!clock_->isActive()) clock_->start();
  } else {
    clock_->stop();
  }
  DrawBoard(true, true);
}

void TfoCompo::ResetSheetControls() {
  // Nothing a sheet set up shows through to the next one.
  insert_->Reset();
  // The keyboard button stays hidden until PreparePlayButton reads the next sheet's options.
  keyboardOffered_ = false;
  keyboard_->hide();
  if (LogShown()) pcCompo_->setCurrentIndex(0);
  SetNavigationEnabled(true);
}

void TfoCompo::SetNavigationEnabled(bool enabled) {
  for (QToolButton* button : {next_, previous_, top_, gotoEmpty_, keyboard_})
    button->setEnabled(enabled);
  // Check also needs the session's own permission, so enabling navigation alone does not enable
  // it.
  check_->setEnabled(enabled && session_.Buttons().checkEnabled);
}

// Going back to the sheet restores navigation and focus. Opening the log needs an open sheet, and
// it disables navigation, including Check.
void TfoCompo::ToggleLog() {
  if (LogShown()) {
    pcCompo_->setCurrentIndex(0);
    SetNavigationEnabled(true);
    view_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!SheetOpen()) return;
  pcCompo_->setCurrentIndex(1);
  // The log starts where the sheet is.
  log_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
  SetNavigationEnabled(false);
}

void TfoCompo::Tick() {
  // A true result means the board's text changed and must be redrawn. The clock stops as soon as
  // the session's timer stops.
  if (session_.Tick()) DrawBoard(true, true);
  if (!session_.TimerRunning()) clock_->stop();
}

// --- The board and the status line ---------------------------------------------------------

void TfoCompo::DrawBoard(bool withTimeAndStatus, bool withSheetName) {
  BoardPicture::Content content;
  content.user = ToQt(ctx_.login.currentUser);
  QString first = content.user;
  if (withTimeAndStatus && SheetOpen()) {
    content.withTime = true;
    content.clock = ToQt(BoardClockText(session_.ElapsedSeconds(), session_.Attempt()));
    content.status = ToQt(session_.Status());
    first += "  " + content.clock + "  " + content.status;
  }
  if (withSheetName && SheetOpen()) content.name = ToQt(session_.ResultName());
  boardTexts_ = {first, content.name};
  board_->SetContent(std::move(content));
}

QImage TfoCompo::BoardImage() const { return board_->Render(); }

void TfoCompo::StatusMessage(const std::string& text, bool flash) {
  ctx_.status.StatusMessage(text, flash);
}

// --- Size, screenshots, sentences ----------------------------------------------------------

void TfoCompo::CycleSize() {
  // Cycles from Normal to Enlarged to Maximised and back to Normal.
  switch (sizeState_) {
    case WindowSize::Normal: SetSize(WindowSize::Enlarged); break;
    case WindowSize::Enlarged: SetSize(WindowSize::Maximised); break;
    case WindowSize::Maximised: SetSize(WindowSize::Normal); break;
  }
  view_->setFocus(Qt::OtherFocusReason);
}

void TfoCompo::SetSize(WindowSize state) {
  // The confinement is released during the resize and put back afterwards, so the confined area
  // follows the new geometry.
  const bool confined = confinement_->Active();
  if (confined) confinement_->Release();
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  // With no screen at all, a fixed area is used.
  const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1920, 1080);
  if (state == WindowSize::Normal) {
    // The normal size comes back where the window stood before it grew.
    setGeometry(normalGeometry_);
  } else {
    // Only when leaving Normal is the current top-left recorded, so Normal returns to where the
    // pupil left the window. Going from Enlarged to Maximised keeps the position recorded earlier.
    if (sizeState_ == WindowSize::Normal) normalGeometry_.moveTopLeft(this->geometry().topLeft());
    setGeometry(SizedGeometry(state, normalGeometry_.size(), size(), area));
  }
  sizeState_ = state;
  // Indexed by the WindowSize value, so this table follows that enum's order.
  static const PracticeIcon kPictures[] = {PracticeIcon::SizeNormal, PracticeIcon::SizeEnlarged,
                                           PracticeIcon::SizeMaximised};
  size_->setIcon(PracticeIconOf(kPictures[static_cast<int>(state)], 24));
  if (confined) confinement_->Confine(this);
}

void TfoCompo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlacePlayButton();
}

void TfoCompo::PrintSheet() {
  if (session_.IsOpen()) ShowPrintPreview(ctx_, PrintableSheetOf(session_), this);
}

void TfoCompo::TakeScreenshot() {
  bool ok = false;
  const QString note = QInputDialog::getText(this, "Print Edit Screen", "You Message...",
                                             QLineEdit::Normal, QString(), &ok);
  // Cancelling the note dialog takes no screenshot.
  if (!ok) return;
  // Lets the input dialog disappear before the screen is captured.
  QApplication::processEvents();
  QWidget* target = QApplication::activeWindow() ? QApplication::activeWindow() : this;
  QPixmap shot;
  // The whole window with its frame where the window system lets the screen be read.
  if (QGuiApplication::platformName() == "xcb") {
    if (QScreen* s = target->screen()) {
      const QRect frame = target->frameGeometry();
      shot = s->grabWindow(0, frame.x() - s->geometry().x(), frame.y() - s->geometry().y(),
                           frame.width(), frame.height());
    }
  }
  if (shot.isNull()) shot = target->grab();
  const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB888);
  ScreenPicture picture{image.width(), image.height(), {}};
  picture.rgb.reserve(static_cast<std::size_t>(image.width()) * image.height() * 3);
  // Scan lines can carry padding, so only width * 3 bytes are copied from each row, which gives
  // tightly packed RGB.
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    picture.rgb.insert(picture.rgb.end(), row, row + image.width() * 3);
  }
  // The picture goes under the log folder's ScreenLog folder; a failure shows a warning instead of
  // propagating.
  try {
    EnsureFolder(ctx_.folders.logDir + "ScreenLog/");
    SaveScreenCapture(ScreenCaptureFileName(ctx_.folders.logDir, Now(ctx_), FromQt(note)), picture);
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn("Print Edit Screen", e.what());
  }
  view_->setFocus(Qt::OtherFocusReason);
}

void TfoCompo::PreparePlayButton() {
  // Sets up the answer list and the sentences from the sheet's option text. When the list does not
  // ask for a play button, sentences_ stays empty, so PlaySentence returns at once; the keyboard
  // button's visibility also comes from the options.
  const std::string& options = session_.OptionText();
  PrepareAnswerList(session_.Editor(), options, ctx_.settings.GetBool("CB_AllResultMouseClk"));
  const SentenceList list = PrepareSentences(session_.Editor().QuestionLines(), options,
                                             ctx_.settings.GetBool("CB_PlayMP"));
  sentences_ = list.showPlayButton ? list.entries : std::vector<std::string>();
  keyboardOffered_ = ReadSentenceOptions(options).keyboard;
  keyboard_->setVisible(keyboardOffered_);
  playPanel_->setVisible(list.showPlayButton);
  play_->hide();
  playTimer_->stop();
  if (list.showPlayButton) {
    playTimer_->start();
    PlacePlayButton();
  }
}

// Maps the caret's top-left from the viewport into the practice area, then into the panel's
// coordinates, and centres the button on the caret line. With the caret top at 100, the panel at y
// 0 and a caret 20 high, the button of 26 goes to 100 + (20 - 26) / 2 = 97. A negative y is
// clamped to 0.
void TfoCompo::PlacePlayButton() {
  if (!playPanel_->isVisible() || !SheetOpen()) return;
  if (!view_->CaretLineVisible()) {
    play_->hide();
    return;
  }
  const QRect caret = view_->cursorRect();
  const QPoint top = view_->viewport()->mapTo(playPanel_->parentWidget(), caret.topLeft());
  const int y = top.y() - playPanel_->y() + (caret.height() - play_->height()) / 2;
  play_->move((kPlayPanelWidth - play_->width()) / 2, std::max(y, 0));
  play_->show();
}

void TfoCompo::PlaySentence() {
  // Returns when no sentence matches the caret line; otherwise the sentence dialog opens,
  // EndSentencePlay runs after it, and focus goes back to the sheet.
  if (!SheetOpen() || sentences_.empty()) return;
  const std::optional<SentencePlay> play =
      quillo::PlaySentence(ctx_, sentences_, view_->CaretLine());
  if (!play) return;
  player_->ShowSentence(*play, this);
  EndSentencePlay(ctx_, *play);
  view_->setFocus(Qt::OtherFocusReason);
}

bool TfoCompo::eventFilter(QObject* watched, QEvent* event) {
  // While the pointer is over the scroll bar, the timer runs every 50 ms so the button keeps up
  // with fast scrolling; on leaving, it returns to once a second.
  if (watched == view_->verticalScrollBar()) {
    if (event->type() == QEvent::Enter) playTimer_->setInterval(50);
    if (event->type() == QEvent::Leave) playTimer_->setInterval(1000);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillo
