// The hint box: a small borderless pale-yellow box below the caret's line that shows a field's
// word-bank entry. It closes on a click, or when the pointer moves over it once it has been
// open for about three seconds.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace quillo {

// Where a small window of that size opens for a line of text (global coordinates): its top left
// just below the line, starting at the line's left; above the line when it does not fit below on
// the screen; kept on the screen sideways. The line itself stays in sight.
QPoint PlaceBelowLine(const QRect& globalLine, const QSize& size);

class HintBox : public QWidget {
  Q_OBJECT

 public:
  explicit HintBox(QWidget* parent = nullptr);

  // Shows text with the given size below the line (global coordinates, see PlaceBelowLine).
  void ShowHint(const QString& text, const QSize& size, const QRect& globalLine);
  const QString& Text() const { return text_; }

  // How long the box stays open under a moving pointer (3000 ms; tests shorten it).
  void SetMoveCloseDelay(int milliseconds) { moveCloseDelay_ = milliseconds; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QString text_;
  QElapsedTimer opened_;
  int moveCloseDelay_ = 3000;
};

}  // namespace quillo
