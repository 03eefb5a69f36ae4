/*
 * Shows a frameless popup holding one list of values, sized to the values and placed under a given
 * line of the sheet. Offer refills the list, sizes and places the frame, shows it and gives the
 * list the keyboard. An event filter on the list and its viewport turns Enter into a pick, and
 * Escape or a right click into closing. A double click also picks. PickCurrent closes the picker
 * before it emits ValuePicked, so receivers always find it already closed.
 */
#include "gui/practice/value_picker.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/practice/hint_box.h"
#include "gui/practice/sheet_text.h"
#include "gui/shell/qt_text.h"

namespace quillo {

namespace {

// Cap on the visible height in rows; any further values are reached by scrolling the list.
constexpr int kMostRowsShown = 12;

}  // namespace

// Qt::Popup makes Qt close the frame when the user clicks outside it, which gives the "click
// elsewhere" way of closing.
TForm1::TForm1(QWidget* parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setObjectName("TForm1");
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  list_ = new QListWidget(this);
  list_->setObjectName("LB_ValueForInsert");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setFont(SheetFont(kDefaultText));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet(
      "QListWidget { background: rgb(213,232,208); color: black; }"
      "QListWidget::item { padding: 1px 3px; }"
      "QListWidget::item:selected { background: rgb(0,128,0); color: white; }");
  // Key presses reach the list widget itself, while mouse presses reach its viewport, so the
  // filter is installed on both.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { PickCurrent(); });
}

void TForm1::Offer(const std::vector<std::string>& values, int width, const QRect& globalLine) {
  list_->clear();
  for (const std::string& value : values) list_->addItem(ToQt(value));
  // On an empty list no row becomes current, so a later Enter picks nothing, because PickCurrent
  // returns when there is no item.
  if (list_->count() > 0) list_->setCurrentRow(0);
  // Gives at least one row even for no values. For example, 20 values show 12 rows and 3 values
  // show 3 rows.
  const int rows = std::clamp(list_->count(), 1, kMostRowsShown);
  // The floor of 1 keeps the height positive when row 0 has no usable hint, as on an empty list.
  // For example, an 18 px row and 5 rows give 5*18+4 = 94 px.
  const int rowHeight = std::max(list_->sizeHintForRow(0), 1);
  // One pixel of frame and one of margin on each side.
  resize(width, rows * rowHeight + 4);
  move(PlaceBelowLine(globalLine, size()));
  show();
  raise();
  activateWindow();
  // The list needs the focus so that Enter and Escape pass through the event filter.
  list_->setFocus(Qt::PopupFocusReason);
}

void TForm1::PickCurrent() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  // The text is copied before close(), so the emitted value does not depend on the list after the
  // picker has closed.
  const QString value = item->text();
  close();
  emit ValuePicked(value);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == list_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      PickCurrent();
      // Consuming Enter stops the list from handling the key itself after the pick.
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  // A right click closes without a pick and is consumed, so the selection under the pointer does
  // not change.
  if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    close();
    return true;
  }
  // Every other event goes on to the list as usual.
  return QFrame::eventFilter(watched, event);
}

}  // namespace quillo
