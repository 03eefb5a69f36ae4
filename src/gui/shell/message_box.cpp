/*
 * Builds and runs the program's message box. MsgBoxDialog creates its labels and three picture
 * buttons once. For each message, Configure fills in and sizes these widgets, and PlaceButtons
 * right-aligns the visible buttons in the bottom bar. QtMessageBox keeps one reused dialog and
 * picks the window to centre it on through Anchor. If a box is asked for while the reused one is
 * still in exec(), it opens a separate temporary dialog. Run turns every result other than OK and
 * third into Cancel.
 */
#include "gui/shell/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "engine/text_toolkit.h"
#include "gui/shell/msg_pictures.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"

namespace quillo {
namespace {

// Pixel sizes of the layout: the button bar at the bottom, each picture button, the icon, and the
// margin kept from the box's left and right edges and around the text block.
constexpr int kBarHeight = 44;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 30;
constexpr int kIconSize = 16;
constexpr int kMargin = 8;

// A line of the box may itself hold line breaks (message texts from the language files do);
// each piece is drawn on its own row.
QStringList Rows(const QString& line) {
  // An empty line gives no rows at all, so an empty second line hides its label and adds no gap in
  // Configure.
  if (line.isEmpty()) return {};
  // All three break styles are split, so texts with Windows line ends leave no stray carriage
  // return in a row.
  return line.split(QRegularExpression("\r\n|\r|\n"));
}

// Fixed-size button for the bar. Auto-default is off, so moving the focus between buttons does not
// change which one Enter presses; Configure picks the default itself.
QPushButton* PictureButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFixedSize(kButtonWidth, kButtonHeight);
  button->setIconSize(QSize(20, 20));
  button->setAutoDefault(false);
  return button;
}

// Shows the button with its picture when picture is given; hides it otherwise.
void SetPicture(QPushButton* button, int picture, const QString& fallbackText) {
  // Visibility is set before the early return, so a button hidden here is skipped by PlaceButtons
  // and by the default-button search in Configure.
  button->setVisible(picture != kNoPicture);
  if (picture == kNoPicture) return;
  // The picture is drawn at 40 pixels and shown at the button's 20-pixel icon size. When no
  // picture exists for the number, the button shows the fallback text instead.
  QPixmap pixmap = MsgPicturePixmap(picture, 40);
  if (pixmap.isNull()) {
    button->setIcon({});
    button->setText(fallbackText);
    button->setToolTip({});
  } else {
    button->setIcon(QIcon(pixmap));
    button->setText({});
    button->setToolTip(MsgPictureName(picture));
  }
}

}  // namespace

// Every row of every line counts, so a line with breaks is as wide as its widest row. Example: a
// 150-pixel row of 20 characters gives 150 + 40 = 190, which is below 240, so the width stays 240.
int MsgBoxClientWidth(const QFontMetrics& metrics, const QStringList& lines) {
  int width = kMsgBoxMinWidth;
  for (const QString& line : lines) {
    for (const QString& row : Rows(line)) {
      width = std::max(width, metrics.horizontalAdvance(row) + 2 * static_cast<int>(row.size()));
    }
  }
  return width;
}

QFont MsgBoxFont() { return NamedFont("Tahoma", 8, true); }

// The children are created once here; Configure only changes their texts, geometry and visibility
// for each message. Each button ends the dialog with its own result code.
MsgBoxDialog::MsgBoxDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TFoMsgBox");
  SetBackground(this, QColor(246, 250, 246));
  icon_ = new QLabel(this);
  icon_->setObjectName("ImIcon");
  icon_->setFixedSize(kIconSize, kIconSize);
  line1_ = new QLabel(this);
  line1_->setObjectName("LbLine1");
  line2_ = new QLabel(this);
  line2_->setObjectName("LbLine2");
  for (QLabel* label : {line1_, line2_}) {
    label->setFont(MsgBoxFont());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Plain text, so characters that look like markup are shown as typed.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(20, 45, 20));
    label->setPalette(palette);
  }
  bar_ = new QFrame(this);
  bar_->setObjectName("PnButtons");
  SetBackground(bar_, kGroundColour);
  ok_ = PictureButton(bar_, "BtOk");
  cancel_ = PictureButton(bar_, "BtCancel");
  third_ = PictureButton(bar_, "BtThird");
  connect(ok_, &QPushButton::clicked, this, [this] { done(kMsgOk); });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(kMsgCancel); });
  connect(third_, &QPushButton::clicked, this, [this] { done(kMsgThird); });
}

void MsgBoxDialog::reject() { done(kMsgCancel); }

void MsgBoxDialog::Configure(const std::string& title, const std::string& line1,
                             const std::string& line2, int cancelPicture, int okPicture,
                             int thirdPicture, int icon, const QWidget* anchor) {
  line1Text_ = ToQt(Trim(line1));
  line2Text_ = ToQt(Trim(line2));
  const bool anyButton =
      okPicture != kNoPicture || cancelPicture != kNoPicture || thirdPicture != kNoPicture;
  Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // Only a box without buttons gets a close box. Closing it goes through reject and answers
  // Cancel.
  if (!anyButton) flags |= Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  setWindowTitle(ToQt(Trim(title)));

  // Where the box is shown: centred on the anchor, never wider than its screen.
  QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
  // With no screen available, a fixed 1024x768 area is assumed.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QFontMetrics metrics(MsgBoxFont());
  // The box is capped at the screen width less 40 pixels, but never below the minimum; a
  // 1920-pixel area allows up to 1880.
  const int maxWidth = std::max(kMsgBoxMinWidth, area.width() - 40);
  const int width = std::min(maxWidth, MsgBoxClientWidth(metrics, {line1Text_, line2Text_}));

  // Rows wider than the box (only when it reached the screen width) are shortened in the middle.
  auto fit = [&](const QString& line) {
    QStringList rows = Rows(line);
    // The elide width leaves kMargin on each side. Rows that already fit are returned unchanged.
    for (QString& row : rows) row = metrics.elidedText(row, Qt::ElideMiddle, width - 2 * kMargin);
    return rows;
  };
  const QStringList rows1 = fit(line1Text_);
  const QStringList rows2 = fit(line2Text_);
  line1_->setText(rows1.join('\n'));
  line2_->setText(rows2.join('\n'));
  line2_->setVisible(!rows2.isEmpty());

  const int rowHeight = metrics.lineSpacing();
  const int gap = rows2.isEmpty() ? 0 : 6;
  // Example: one row in each line with 15-pixel spacing gives block = 15 + 15 + 6 = 36. The height
  // stays 150 because 36 + 16 + 44 = 96, and top = (150 - 44 - 36) / 2 = 35, which centres the
  // text above the bar.
  const int block = static_cast<int>(rows1.size() + rows2.size()) * rowHeight + gap;
  const int height = std::max(kMsgBoxHeight, block + 2 * kMargin + kBarHeight);
  const int top = (height - kBarHeight - block) / 2;
  const int rows1Height = static_cast<int>(rows1.size()) * rowHeight;
  line1_->setGeometry(0, top, width, std::max(rows1Height, rowHeight));
  line2_->setGeometry(0, top + rows1Height + gap, width,
                      static_cast<int>(rows2.size()) * rowHeight);

  QPixmap iconPixmap = MsgPicturePixmap(icon, kIconSize);
  icon_->setPixmap(iconPixmap);
  icon_->setVisible(!iconPixmap.isNull());
  icon_->move(kMargin, top + (rowHeight - kIconSize) / 2);

  SetPicture(ok_, okPicture, "OK");
  SetPicture(cancel_, cancelPicture, "Cancel");
  SetPicture(third_, thirdPicture, "?");
  setFixedSize(width, height);
  PlaceButtons(width, height);
  // The first visible button, checked in the order OK, Cancel, third, becomes the default and
  // takes the focus, so Enter answers with it.
  for (QPushButton* button : {ok_, cancel_, third_}) {
    if (!button->isHidden()) {
      button->setDefault(true);
      button->setFocus();
      break;
    }
  }

  // The box is centred on the anchor's frame when the anchor is visible, and on the screen area
  // otherwise. The clamps keep the box inside the area; the max keeps each clamp valid when the
  // area is narrower or lower than the box.
  QRect centre = anchor && anchor->isVisible() ? anchor->frameGeometry() : area;
  QPoint pos = centre.center() - QPoint(width / 2, height / 2);
  pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - width)));
  pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - height)));
  move(pos);
}

// Buttons are walked from right to left, each taking 64 pixels plus an 8-pixel gap, starting 10
// pixels from the right edge. With all three shown in a 240-wide box, third sits at x 166, Cancel
// at 94 and OK at 22, each 7 pixels from the bar's top.
void MsgBoxDialog::PlaceButtons(int width, int height) {
  bar_->setGeometry(0, height - kBarHeight, width, kBarHeight);
  int x = width - 10;
  // Right-aligned, left to right: OK, Cancel, third.
  for (QPushButton* button : {third_, cancel_, ok_}) {
    if (button->isHidden()) continue;
    x -= kButtonWidth;
    button->move(x, (kBarHeight - kButtonHeight) / 2);
    x -= 8;
  }
}

QtMessageBox::QtMessageBox() = default;
QtMessageBox::~QtMessageBox() = default;

// Returns the first visible one of the active modal widget, the active window and the main window.
// A null result makes Configure centre the box on the primary screen.
QWidget* QtMessageBox::Anchor() const {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
    return modal;
  }
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) {
    return active;
  }
  if (mainWindow_ && mainWindow_->isVisible()) return mainWindow_;
  return nullptr;
}

int QtMessageBox::ShowMsgBox(const std::string& title, const std::string& line1,
                             const std::string& line2, int cancelPicture, int okPicture,
                             int thirdPicture, int icon) {
  // The reused dialog is created on the first request.
  if (!dialog_) dialog_ = std::make_unique<MsgBoxDialog>();
  if (dialogInUse_) {
    // A box asked for while the box is open (or still closing) gets a box of its own.
    MsgBoxDialog nested;
    return Run(nested, title, line1, line2, cancelPicture, okPicture, thirdPicture, icon);
  }
  dialogInUse_ = true;
  // Release clears dialogInUse_ whenever this call returns, even through an exception, so the
  // reused box is free for the next request.
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{dialogInUse_};
  return Run(*dialog_, title, line1, line2, cancelPicture, okPicture, thirdPicture, icon);
}

int QtMessageBox::Run(MsgBoxDialog& dialog, const std::string& title, const std::string& line1,
                      const std::string& line2, int cancelPicture, int okPicture, int thirdPicture,
                      int icon) {
  QWidget* anchor = Anchor();
  // The reused box cannot be its own anchor, so when it is the active window the main window is
  // used instead.
  if (anchor == &dialog) anchor = mainWindow_;
  dialog.Configure(title, line1, line2, cancelPicture, okPicture, thirdPicture, icon, anchor);
  dialog.setWindowModality(Qt::ApplicationModal);
  // Keep the box above the window it belongs to without handing it over to that window.
  dialog.winId();
  if (anchor && anchor->window()->windowHandle() && dialog.windowHandle()) {
    dialog.windowHandle()->setTransientParent(anchor->window()->windowHandle());
  }
  int result = dialog.exec();
  // The reused box is unlinked from this window, so the next message can attach it to another one.
  if (dialog.windowHandle()) dialog.windowHandle()->setTransientParent(nullptr);
  // Any other code becomes Cancel.
  return result == kMsgOk || result == kMsgThird ? result : kMsgCancel;
}

}  // namespace quillo
