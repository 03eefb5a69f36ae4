// The front-end seams of the desktop program besides the message box and the progress window:
// the wait cursor and the status line.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "shell/seams.h"

class QLabel;

namespace quillo {

// The busy indicator: the wait cursor while at least one SetBusy(true) is not yet undone.
class WaitCursor : public BusyIndicator {
 public:
  ~WaitCursor() override;
  void SetBusy(bool busy) override;
  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};

// The status line: a message panel of the window that shows it (set with SetPanel). A text is
// appended to what the panel shows, or set when it is empty; an empty text clears the panel.
// A flashed message shows the "not allowed" pointer and a silver bar with a beep; after 1.5
// seconds the bar returns to the ground colour, the text is cleared and the pointer restored.
class WidgetStatusLine : public StatusLine {
 public:
  explicit WidgetStatusLine(int flashMilliseconds = 1500);
  ~WidgetStatusLine() override;
  // The flash timer calls back into this object: a status line is neither copied nor moved.
  WidgetStatusLine(const WidgetStatusLine&) = delete;
  WidgetStatusLine& operator=(const WidgetStatusLine&) = delete;
  // The label that shows the messages (null: the messages are kept but not shown).
  void SetPanel(QLabel* panel);
  void StatusMessage(const std::string& text, bool flash) override;
  const QString& Text() const { return text_; }
  bool Flashing() const;

 private:
  void Render();
  void EndFlash();

  QPointer<QLabel> panel_;
  QString text_;
  QTimer flashTimer_;
  bool cursorOverridden_ = false;
};

}  // namespace quillo
