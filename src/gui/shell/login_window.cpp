/*
 * Builds the login window: the emblem and title, an options menu, a card with a user list and a
 * password field covered by a placeholder label, and a status and version line. Each show made by
 * the program resets the fields. Logins and set-up requests go through Login and CheckSetupAccess:
 * a refusal turns the frame red, and an acceptance rewrites the fields and calls the hooks the
 * owner set. An event filter sends Enter, Tab and clicks on the placeholder to the password field.
 * Closing saves the trace at most once and then calls onExit.
 */
#include "gui/shell/login_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/shell/icon_drawing.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "setup/accounts.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

// Shown by a login window that was given no set-up window to open.
const char* const kSetupMissing = "The set-up window is not available here.";

// The program's emblem: a green disc with a white quill stroke and a "Q".
QPixmap Emblem(int size) {
  return DrawnPixmap(size, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(40, 95, 40), 2));
    p.setBrush(QColor(70, 140, 70));
    // Insets the circle by one pixel on every side so the 2-pixel outline is not clipped at the
    // canvas edge.
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    QFont font = NamedFont("DejaVu Serif", 1, true);
    // The letter is six tenths of the size, e.g. 26 pixels for the 44-pixel emblem.
    font.setPixelSize(static_cast<int>(s) * 6 / 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, "Q");
  });
}

QToolButton* TopButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                       ControlLook look) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(tip);
  button->setFixedSize(40, 32);
  button->setAutoRaise(true);
  // Clicks on the top buttons do not take the focus from the login fields.
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(StyleSheetOf(look));
  return button;
}

}  // namespace

// The frame starts olive; a refused login or set-up request turns it red.
LoginFrame::LoginFrame(QWidget* parent) : QFrame(parent), colour_(kOliveFrame) {
  setObjectName("PnLogin");
}

void LoginFrame::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void LoginFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour_, 2));
  p.setBrush(Qt::NoBrush);
  // The 1-pixel inset keeps the 2-pixel outline inside the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

void LoginFrame::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first; clicked is emitted for every press that reaches the frame itself.
  QFrame::mousePressEvent(event);
  emit clicked();
}

TFoStartUp::TFoStartUp(Context& ctx, LoginState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      ctx_(ctx),
      state_(state) {
  setObjectName("TFoStartUp");
  setWindowTitle("Quillomark");
  SetBackground(this, kGroundColour);
  BuildControls();
}

void TFoStartUp::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(20, 10, 10, 8);

  // Top: the program's name on the left, the options and close buttons on the right.
  auto* top = new QHBoxLayout;
  auto* emblem = new QLabel(this);
  emblem->setObjectName("ImLogo");
  emblem->setPixmap(Emblem(44));
  auto* title = new QLabel("Quillomark", this);
  title->setObjectName("LbTitle");
  QFont titleFont = NamedFont("DejaVu Serif", 22, true);
  title->setFont(titleFont);
  title->setStyleSheet(StyleSheetOf(ControlLook::kTitleText));
  auto* subtitle = new QLabel("Practise, check, improve", this);
  subtitle->setObjectName("LbSubtitle");
  subtitle->setStyleSheet(StyleSheetOf(ControlLook::kLoginSubtitle));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  titles->addWidget(title);
  titles->addWidget(subtitle);
  top->addWidget(emblem);
  top->addSpacing(8);
  top->addLayout(titles);
  top->addStretch();
  options_ = TopButton(this, "BtOptions", QString::fromUtf8("\u2630"), "Options",
                       ControlLook::kOptionsButton);
  // The menu opens at the press, without a separate arrow part.
  options_->setPopupMode(QToolButton::InstantPopup);
  options_->setMenu(BuildOptionsMenu());
  close_ = TopButton(this, "BtClose", QString::fromUtf8("\u2715"), "Close Quillomark",
                     ControlLook::kCloseButton);
  connect(close_, &QToolButton::clicked, this, &TFoStartUp::Exit);
  top->addWidget(options_, 0, Qt::AlignTop);
  top->addWidget(close_, 0, Qt::AlignTop);
  root->addLayout(top);
  root->addStretch(3);

  // Centre: the card with the two fields in their frame and the "Login" button.
  auto* card = new QFrame(this);
  card->setObjectName("PnCard");
  card->setFixedWidth(380);
  card->setStyleSheet(StyleSheetOf(ControlLook::kLoginCard));
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(28, 22, 28, 22);
  cardLayout->setSpacing(12);
  auto* heading = new QLabel("Welcome", card);
  heading->setObjectName("LbWelcome");
  heading->setFont(NamedFont("DejaVu Sans", 13, true));
  heading->setStyleSheet(StyleSheetOf(ControlLook::kTitleText));
  cardLayout->addWidget(heading);

  frame_ = new LoginFrame(card);
  auto* fields = new QGridLayout(frame_);
  fields->setContentsMargins(12, 12, 12, 12);
  fields->setVerticalSpacing(10);
  user_ = new QComboBox(frame_);
  user_->setObjectName("CbUser");
  user_->setEditable(true);
  // Typed names are not added to the list; the list comes only from FillUsers.
  user_->setInsertPolicy(QComboBox::NoInsert);
  user_->setFixedHeight(32);
  user_->lineEdit()->setPlaceholderText("User name");
  user_->lineEdit()->setMaxLength(100);
  // The password field and its placeholder share one place; the placeholder lies on top.
  auto* passwordBox = new QWidget(frame_);
  passwordBox->setFixedHeight(32);
  auto* stack = new QStackedLayout(passwordBox);
  // StackAll shows every page at once, so the placeholder, added last, lies over the password
  // field.
  stack->setStackingMode(QStackedLayout::StackAll);
  password_ = new QLineEdit(passwordBox);
  password_->setObjectName("EdPassword");
  password_->setEchoMode(QLineEdit::Password);
  placeholder_ = new QLabel("Password...", passwordBox);
  placeholder_->setObjectName("LbPassword");
  QFont hintFont = font();
  hintFont.setItalic(true);
  placeholder_->setFont(hintFont);
  placeholder_->setStyleSheet(StyleSheetOf(ControlLook::kPasswordHint));
  placeholder_->setCursor(Qt::IBeamCursor);
  stack->addWidget(password_);
  stack->addWidget(placeholder_);
  stack->setCurrentWidget(placeholder_);
  fields->addWidget(user_, 0, 0);
  fields->addWidget(passwordBox, 1, 0);
  cardLayout->addWidget(frame_);

  auto* buttons = new QHBoxLayout;
  auto* hint = new QLabel("No account? Leave both\nfields empty to practise.", card);
  hint->setObjectName("LbHint");
  hint->setStyleSheet(StyleSheetOf(ControlLook::kLoginHint));
  login_ = new QPushButton("Login", card);
  login_->setObjectName("BtLogin");
  login_->setMinimumSize(110, 34);
  login_->setFont(NamedFont("DejaVu Sans", 10, true));
  login_->setStyleSheet(StyleSheetOf(ControlLook::kLoginButton));
  buttons->addWidget(hint);
  buttons->addStretch();
  buttons->addWidget(login_);
  cardLayout->addLayout(buttons);

  auto* middle = new QHBoxLayout;
  middle->addStretch();
  middle->addWidget(card);
  middle->addStretch();
  root->addLayout(middle);
  root->addStretch(4);

  // Bottom: status text and the program version.
  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("LbStatus");
  status_->setStyleSheet(StyleSheetOf(ControlLook::kLoginStatus));
  version_ = new QLabel(this);
  version_->setObjectName("Label1");
  version_->setStyleSheet(StyleSheetOf(ControlLook::kLoginVersion));
  bottom->addWidget(status_, 1);
  bottom->addWidget(version_);
  root->addLayout(bottom);

  setTabOrder(user_, password_);
  setTabOrder(password_, login_);

  connect(login_, &QPushButton::clicked, this, &TFoStartUp::LoginButton);
  // Return in the password field logs in without the clearing step that LoginButton runs first.
  connect(password_, &QLineEdit::returnPressed, this, &TFoStartUp::LoginFromFields);
  // A click anywhere in the frame hides the placeholder and puts the focus in the password field.
  connect(frame_, &LoginFrame::clicked, this, &TFoStartUp::RevealPassword);
  // Both the combo box and its line edit are filtered, because in an editable combo box the key
  // presses go to the line edit.
  user_->installEventFilter(this);
  user_->lineEdit()->installEventFilter(this);
  placeholder_->installEventFilter(this);
  password_->installEventFilter(this);
}

QMenu* TFoStartUp::BuildOptionsMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("PmOptions");
  menu->setToolTipsVisible(true);
  QAction* wizard = menu->addAction("Opt. Wizard", this, [this] { OpenSetup(true); });
  wizard->setObjectName("MnOptWizard");
  QAction* setup = menu->addAction("Option", this, [this] { OpenSetup(false); });
  setup->setObjectName("MnOption");
  menu->addSeparator();
  QAction* report = menu->addAction("Report", this, [this] { OpenHelpPage(HelpPage::kReport); });
  report->setObjectName("MnReport");
  QMenu* help = menu->addMenu("Help");
  help->setObjectName("MnHelp");
  QAction* german =
      help->addAction("Hilfe [De]", this, [this] { OpenHelpPage(HelpPage::kGerman); });
  german->setObjectName("MnHelpDe");
  QAction* french = help->addAction("Aide [Fr]", this, [this] { OpenHelpPage(HelpPage::kFrench); });
  french->setObjectName("MnHelpFr");
  return menu;
}

void TFoStartUp::SetVersionText(const QString& text) { version_->setText(text); }

void TFoStartUp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, e.g. restoring a minimised window; only shows
  // made by the program reset the fields.
  if (!event->spontaneous()) PrepareForLogin();
}

void TFoStartUp::PrepareForLogin() {
  frame_->SetColour(kOliveFrame);
  std::string lastUser;
  try {
    // If the last user cannot be read, the error is reported and the user field is left empty.
    lastUser = ReadLastUser(ctx_);
  } catch (const Error& e) {
    ReportError(e.what());
  }
  password_->clear();
  FillUsers(ToQt(lastUser));
  // Shows the placeholder again and puts it back on top, covering the password field, which has
  // just been cleared.
  placeholder_->show();
  placeholder_->raise();
  user_->setFocus();
}

void TFoStartUp::RevealPassword() {
  placeholder_->hide();
  password_->setFocus();
}

bool TFoStartUp::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == user_ || watched == user_->lineEdit()) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only Tab without modifiers is taken here, so Shift+Tab still moves backwards in the usual
    // way.
    if (enter || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)) {
      RevealPassword();
      // Returning true consumes the key, so the combo box never sees this Enter or Tab.
      return true;
    }
  } else if (watched == placeholder_ && event->type() == QEvent::MouseButtonPress) {
    RevealPassword();
    return true;
  } else if (watched == password_ && event->type() == QEvent::FocusIn) {
    placeholder_->hide();  // reached another way (backwards through the controls)
  }
  // Events not consumed above still reach their widget, so the focus-in on the password field is
  // delivered as usual.
  return QWidget::eventFilter(watched, event);
}

void TFoStartUp::LoginButton() {
  // When LoginButtonClearsFields answers true, both fields are emptied first, so the login runs
  // with an empty name and password.
  if (LoginButtonClearsFields(FromQt(UserText()))) {
    user_->setEditText({});
    password_->clear();
  }
  RunLogin();
}

void TFoStartUp::LoginFromFields() { RunLogin(); }

void TFoStartUp::RunLogin() {
  ShowStatus({});
  LoginOutcome outcome;
  try {
    outcome = Login(ctx_, state_, FromQt(UserText()), FromQt(PasswordText()));
  } catch (const Error& e) {
    ReportError(e.what());
    return;
  }
  // The user field is rewritten from the outcome even when the login is refused.
  user_->setEditText(ToQt(outcome.userField));
  if (!outcome.accepted) {
    frame_->SetColour(kRedFrame);
    return;
  }
  if (outcome.showPractice) ShowPractice();
}

void TFoStartUp::ShowPractice() {
  if (!hooks_.showPractice) return;
  // The place is taken before hiding so that the practice window can open where the login window
  // stood; the window shows again once the hook returns.
  const QRect place = geometry();
  hide();
  hooks_.showPractice(place);
  show();
}

void TFoStartUp::OpenSetup(bool wizard) {
  SetupAccess access;
  try {
    access = CheckSetupAccess(ctx_, FromQt(UserText()), FromQt(PasswordText()), wizard);
  } catch (const Error& e) {
    ReportError(e.what());
    return;
  }
  if (!access.granted) {
    frame_->SetColour(kRedFrame);
    return;
  }
  // On access the frame goes back to olive and both fields take the values that CheckSetupAccess
  // returned.
  frame_->SetColour(kOliveFrame);
  user_->setEditText(ToQt(access.userField));
  password_->setText(ToQt(access.passwordField));
  if (!hooks_.showSetup) {
    ShowStatus(kSetupMissing);
    return;
  }
  hooks_.showSetup(wizard);
  // Rebuilds the user list after the set-up window has closed, keeping the name that is shown.
  FillUsers(UserText());  // accounts may have been created or deleted there
}

void TFoStartUp::FillUsers(const QString& shownUser) {
  QStringList users;
  try {
    // If listing fails, the error is reported and the list is left empty, while the shown name is
    // still set.
    for (const std::string& name : ListAccounts(ctx_)) users << ToQt(name);
  } catch (const Error& e) {
    ReportError(e.what());
  }
  user_->clear();
  user_->addItems(users);
  // Set after clear and addItems, because clearing the list also empties the edit text.
  user_->setEditText(shownUser);
}

void TFoStartUp::OpenHelpPage(HelpPage page) {
  const std::string path = HelpPagePath(ctx_.folders, page);
  // A missing page is reported with its path instead of being opened.
  if (!FileExists(path)) {
    ctx_.msgBox.Warn("Quillomark", "Page not found:", path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(ResolveCase(path))));
}

void TFoStartUp::Exit() { close(); }

void TFoStartUp::closeEvent(QCloseEvent* event) {
  // traceSaved_ makes the trace save happen only once, however many close events arrive.
  if (!traceSaved_) {
    traceSaved_ = true;
    if (ctx_.trace.TraceOn()) {
      try {
        ctx_.trace.SaveTrace(ctx_.folders.logDir, Now(ctx_));
      } catch (const Error& e) {
        ReportError(e.what());
      }
    }
  }
  event->accept();
  // The close is accepted before onExit runs, which in the desktop program quits the application.
  if (hooks_.onExit) hooks_.onExit();
}

bool TFoStartUp::PasswordPlaceholderShown() const { return !placeholder_->isHidden(); }
QColor TFoStartUp::FrameColour() const { return frame_->Colour(); }
QString TFoStartUp::UserText() const { return user_->currentText(); }
QString TFoStartUp::PasswordText() const { return password_->text(); }
QString TFoStartUp::StatusText() const { return status_->text(); }

QStringList TFoStartUp::UserList() const {
  QStringList names;
  for (int i = 0; i < user_->count(); ++i) names << user_->itemText(i);
  return names;
}

void TFoStartUp::ShowStatus(const QString& text) { status_->setText(text); }

void TFoStartUp::ReportError(const std::string& message) {
  ctx_.msgBox.Warn("Quillomark", message);
}

}  // namespace quillo
