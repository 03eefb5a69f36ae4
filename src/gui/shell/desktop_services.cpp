/*
 * Implements a counted wait cursor and a status line that writes to a label. WaitCursor pushes one
 * override cursor for each SetBusy(true) and pops one for each SetBusy(false). A flashed message
 * pushes a forbidden cursor once, beeps and restarts a single-shot timer whose timeout clears the
 * text and pops that cursor.
 */
#include "gui/shell/desktop_services.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"

namespace quillo {

WaitCursor::~WaitCursor() {
  while (depth_ > 0) SetBusy(false);
}

void WaitCursor::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth_;
  } else if (depth_ > 0) {
    QApplication::restoreOverrideCursor();
    --depth_;
  }
}

WidgetStatusLine::WidgetStatusLine(int flashMilliseconds) {
  flashTimer_.setSingleShot(true);
  flashTimer_.setInterval(flashMilliseconds);
  QObject::connect(&flashTimer_, &QTimer::timeout, [this] { EndFlash(); });
}

WidgetStatusLine::~WidgetStatusLine() {
  if (cursorOverridden_) QApplication::restoreOverrideCursor();
}

void WidgetStatusLine::SetPanel(QLabel* panel) {
  panel_ = panel;
  Render();
}

bool WidgetStatusLine::Flashing() const { return flashTimer_.isActive(); }

void WidgetStatusLine::StatusMessage(const std::string& text, bool flash) {
  if (text.empty()) {
    text_.clear();
  } else {
    // No separator is added: "a" and then "b" show "ab".
    text_ += ToQt(text);
  }
  if (flash && !text.empty()) {
    // Repeated flashes push the cursor only once but restart the timer each time.
    if (!cursorOverridden_) {
      QApplication::setOverrideCursor(Qt::ForbiddenCursor);
      cursorOverridden_ = true;
    }
    QApplication::beep();
    flashTimer_.start();
  }
  Render();
}

void WidgetStatusLine::EndFlash() {
  text_.clear();
  if (cursorOverridden_) {
    QApplication::restoreOverrideCursor();
    cursorOverridden_ = false;
  }
  Render();
}

void WidgetStatusLine::Render() {
  // Without a panel the text is kept but not shown.
  if (!panel_) return;
  panel_->setText(text_);
  SetBackground(panel_, Flashing() ? QColor(192, 192, 192) : kGroundColour);
}

}  // namespace quillo
