// Parts the Configurator's dialogs share: the OK and Cancel pair with the program's pictures,
// and the icon buttons with a hint.
#pragma once

class QDialog;
class QDialogButtonBox;
class QIcon;
class QString;
class QToolButton;
class QWidget;

namespace quillo {

// OK (BitBtn1) accepting and Cancel (BitBtn2) rejecting the dialog: the program's pictures, with
// their meaning as hint.
QDialogButtonBox* DialogButtons(QDialog* dialog);

// A flat button showing an icon, with a hint.
QToolButton* IconButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip,
                        int size = 30);

}  // namespace quillo
