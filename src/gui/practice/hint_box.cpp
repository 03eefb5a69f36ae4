/*
 * Draws and places the hint box. ShowHint stores the text, sizes the box, positions it with
 * PlaceBelowLine and restarts the clock that mouseMoveEvent checks before closing. paintEvent
 * fills the box, draws a one-pixel grey border and puts the text 5 pixels in from the top left.
 */
#include "gui/practice/hint_box.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "gui/practice/sheet_text.h"

namespace quillo {

namespace {

const QColor kHintBackground{238, 238, 170};
const QColor kHintBorder{128, 128, 128};
constexpr int kTextLeft = 5;
constexpr int kTextTop = 5;

}  // namespace

// A tooltip window shown without activation, so the sheet keeps the keyboard; mouse tracking
// delivers move events without a pressed button.
HintBox::HintBox(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("HintBox");
  setMouseTracking(true);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(SheetFont(kDefaultText));
}

// Example: a line from top 500 to bottom 519, a box 300 high and a free area from 0 to 767 give y
// 522 below; 822 exceeds 768 while 500 - 2 - 300 = 198 is at least 0, so the box goes to y 198.
// The x is clamped between the area's left edge and right + 1 - width; max keeps the left edge as
// the bound when the box is wider than the screen.
QPoint PlaceBelowLine(const QRect& globalLine, const QSize& size) {
  constexpr int kGap = 2;
  QPoint at(globalLine.left(), globalLine.bottom() + 1 + kGap);
  if (const QScreen* screen = QGuiApplication::screenAt(globalLine.center())) {
    const QRect area = screen->availableGeometry();
    if (at.y() + size.height() > area.bottom() + 1 &&
        globalLine.top() - kGap - size.height() >= area.top())
      at.setY(globalLine.top() - kGap - size.height());
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  }
  return at;
}

void HintBox::ShowHint(const QString& text, const QSize& size, const QRect& globalLine) {
  text_ = text;
  resize(size);
  move(PlaceBelowLine(globalLine, size));
  opened_.start();
  show();
  update();
}

void HintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kHintBackground);
  painter.setPen(kHintBorder);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.setFont(font());
  painter.drawText(rect().adjusted(kTextLeft, kTextTop, 0, 0), Qt::AlignLeft | Qt::AlignTop, text_);
}

void HintBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  close();
}

void HintBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  // isValid is false until ShowHint has started the timer, so moves before the first hint never
  // close the box.
  if (opened_.isValid() && opened_.elapsed() >= moveCloseDelay_) close();
}

}  // namespace quillo
