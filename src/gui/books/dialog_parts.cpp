/*
 * Builds the two widget kinds the Configurator's dialogs share: an OK and Cancel box wired to the
 * dialog's accept and reject, and flat tool buttons that show an icon with a hint and take the
 * dialog tool-button style sheet.
 */
#include "gui/books/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

#include "gui/shell/msg_pictures.h"
#include "gui/shell/theme.h"
#include "shell/seams.h"

namespace quillo {

QDialogButtonBox* DialogButtons(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = box->button(QDialogButtonBox::Ok);
  QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
  // Fixed object names identify the two buttons independently of their shown text.
  ok->setObjectName("BitBtn1");
  cancel->setObjectName("BitBtn2");
  // Picture buttons, as the program's other boxes have, with their meaning as hint.
  for (auto [button, picture, tip] :
       {std::tuple{ok, kPicOk, "OK"}, {cancel, kPicCancel, "Cancel"}}) {
    // The text is cleared so only the picture shows; it is drawn at 40 pixels and shown at 20.
    button->setText(QString());
    button->setIcon(QIcon(MsgPicturePixmap(picture, 40)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(64, 30);
    button->setToolTip(tip);
  }
  // As default button, OK is pressed by Enter.
  ok->setDefault(true);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

QToolButton* IconButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip,
                        int size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(size, size));
  // The button is 14 pixels wider and 12 higher than its icon: size 30 gives 44 by 42.
  button->setFixedSize(size + 14, size + 12);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->setStyleSheet(StyleSheetOf(ControlLook::kDialogToolButton));
  return button;
}

}  // namespace quillo
