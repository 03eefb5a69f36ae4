/*
 * Builds a fixed-size modal exit dialog with a warning picture, the text and two picture buttons
 * whose clicks end it with 1 or 2, and shows it centred over a chosen window. The constructor lays
 * out the widgets and wires the buttons. Ask places the dialog, puts the focus on Cancel and runs
 * it, folding every result other than 1 into 2.
 */
#include "gui/practice/exit_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/shell/msg_pictures.h"
#include "gui/shell/theme.h"
#include "shell/seams.h"

namespace quillo {

namespace {

// Makes a fixed 64 by 30 button whose message picture is rendered at 40 and shown at 20, named so
// it can be found by object name.
QPushButton* PictureButton(QWidget* parent, const char* name, int picture, const QString& tip) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFixedSize(64, 30);
  button->setIcon(QIcon(MsgPicturePixmap(picture, 40)));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tip);
  // Enter presses the button that has the focus (Tab and the arrow keys move it).
  button->setAutoDefault(true);
  return button;
}

}  // namespace

// CustomizeWindowHint limits the title bar to the hints given here: a title and a close button,
// with no minimise or maximise.
TForm6::TForm6(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("TForm6");
  setWindowTitle("Exit ...");
  setModal(true);
  SetBackground(this, QColor(246, 250, 246));
  setFixedSize(220, 110);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 10);
  auto* line = new QHBoxLayout;
  line->addStretch();
  auto* icon = new QLabel(this);
  icon->setObjectName("ImIcon");
  icon->setPixmap(MsgPicturePixmap(kIconWarning, 28));
  line->addWidget(icon);
  line->addSpacing(8);
  text_ = new QLabel("Stop !", this);
  text_->setObjectName("Label1");
  text_->setFont(NamedFont("Tahoma", 12, true));
  text_->setStyleSheet("color: #8b1a1a;");
  line->addWidget(text_);
  line->addStretch();
  layout->addLayout(line, 1);

  auto* bar = new QHBoxLayout;
  bar->addStretch();
  ok_ = PictureButton(this, "BtOk", kPicOk, "OK");
  cancel_ = PictureButton(this, "BtCancel", kPicCancel, "Cancel");
  bar->addWidget(ok_);
  bar->addWidget(cancel_);
  layout->addLayout(bar);
  // The values passed to done are what exec returns, and Ask relies on OK being 1.
  connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
  // Cancel is the default button, so Enter answers Cancel unless another auto-default button has
  // the focus.
  cancel_->setDefault(true);
}

int TForm6::Ask(QWidget* over) {
  // Falls back to the parent and then to the primary screen; with neither, the dialog stays where
  // it was.
  if (!over) over = parentWidget();
  QRect place = rect();
  if (over) {
    place.moveCenter(over->frameGeometry().center());
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    place.moveCenter(screen->availableGeometry().center());
  }
  move(place.topLeft());
  // The keyboard starts on Cancel: Enter there keeps the sheet, Tab (or an arrow) and Enter
  // leave it.
  cancel_->setFocus(Qt::OtherFocusReason);
  const int result = exec();
  // Closing by the title bar or Escape rejects the dialog, so exec returns 0, which is mapped to 2
  // here.
  return result == 1 ? 1 : 2;
}

}  // namespace quillo
