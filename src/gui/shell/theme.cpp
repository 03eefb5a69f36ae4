/*
 * Builds the program's look from Qt pieces and keeps no state: every call makes a new value.
 * ApplyProgramStyle sets application-wide font substitutions, the Fusion style and a 9-point
 * default font. NamedFont and SetBackground dress single widgets. The remaining functions return
 * Qt style-sheet text. SetupStyleSheet selects widgets by dynamic properties and object names.
 * StyleSheetOf gives one sheet per ControlLook for a single control, and LargeButtonStyle derives
 * every shade of a start-page button from one colour.
 */
#include "gui/shell/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace quillo {

void ApplyProgramStyle(QApplication& app) {
  // Qt tries the listed families in order whenever a font asks for a family that is not installed,
  // so windows asking for Tahoma, Segoe UI or Courier New still get a matching face.
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Sans Serif"});
  QFont::insertSubstitutions("Segoe UI", {"DejaVu Sans", "Sans Serif"});
  QFont::insertSubstitutions("Courier New", {"DejaVu Sans Mono", "Monospace"});
  // create() gives null when Fusion is unavailable; the platform style then stays.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  QFont base("DejaVu Sans");
  base.setPointSize(9);
  // Becomes the default for every widget that sets no font of its own.
  app.setFont(base);
}

QFont NamedFont(const QString& family, int pointSize, bool bold) {
  // The family may be one of the substituted names above; the size is in points, not pixels.
  QFont font(family);
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
  // Copies the current palette so only the Window role changes and the other roles keep their
  // values.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // Without auto-fill, a child widget does not paint its Window colour and shows its parent
  // through.
  widget->setAutoFillBackground(true);
}

}  // namespace quillo

namespace quillo {

// Rules keyed on dynamic properties match only widgets whose property is set to true (for example
// setProperty("view", true)). Because Qt evaluates these selectors when the style is applied,
// changing a property later needs a re-polish. The rules with "#Name" match only the widget of
// that objectName. The password character 42 is the code of the "*" named in the header.
QString SetupStyleSheet() {
  return QStringLiteral(
      "QLineEdit { lineedit-password-character: 42; }"
      "QPushButton[view=\"true\"] { border: 1px solid #7fa67f; border-radius: 6px;"
      " padding: 6px 14px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7fbf7,"
      " stop:1 #d3e6d3); color: #1c3a1c; font-weight: bold; }"
      "QPushButton[view=\"true\"]:hover { background: #e8f3e8; }"
      "QPushButton[view=\"true\"]:checked { background: #4f8f4f; color: white;"
      " border-color: #3b6f3b; }"
      "QPushButton[view=\"true\"]:disabled { background: #dfe9df; color: #9aab9a;"
      " border-color: #b5cfb5; }"
      "QPushButton[category=\"true\"] { text-align: left; border: 1px solid #9dbf9d;"
      " border-radius: 5px; padding: 6px 10px; background: #eef6ee; color: #1c3a1c; }"
      "QPushButton[category=\"true\"]:hover { background: #ffffff; }"
      "QPushButton[category=\"true\"]:checked { background: #2f6f9f; color: white;"
      " border-color: #245a82; font-weight: bold; }"
      "QPushButton[action=\"true\"] { border: 1px solid #8fb08f; border-radius: 5px;"
      " padding: 5px 10px; background: #f6faf6; color: #1c3a1c; text-align: left; }"
      "QPushButton[action=\"true\"]:hover { background: #ffffff; border-color: #4f8f4f; }"
      "QPushButton[action=\"true\"]:disabled { color: #8a9a8a; background: #e3ece3; }"
      "QLabel[heading=\"true\"] { color: #1f4d1f; font-weight: bold; padding-top: 4px;"
      " border-bottom: 1px solid #8fb08f; }"
      "QLabel[value=\"true\"] { color: #10307a; font-weight: bold; }"
      "QLabel[value=\"true\"]:disabled { color: #8a9a8a; }"
      "QFrame[group=\"true\"] { background: #f4f9f4; border: 1px solid #b5cfb5;"
      " border-radius: 6px; }"
      "QFrame[panel=\"true\"] { background: #e6f1e6; border: 1px solid #9dbf9d;"
      " border-radius: 8px; }"
      "QLabel#Label12 { color: #10307a; font-weight: bold; font-size: 11pt; }"
      "QLabel#LbWizTitle { color: white; font-size: 15pt; font-weight: bold; }"
      "QLabel#Label5 { color: white; font-weight: bold; }"
      "QDialog#TFoWizard { border: 1px solid #6f946f; }"
      "QFrame#PnWizHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 #2f6f2f, stop:1 #6fa86f); border-radius: 6px; }");
}

}  // namespace quillo

namespace quillo {

// Each sheet is meant for the one control that sets it. Bare declarations such as "color: ...;"
// apply to that widget itself, while selector rules also reach its children of the named type.
QString StyleSheetOf(ControlLook look) {
  // The two buttons at the top of the login window differ only in their hover colour.
  const auto topButton = [](const char* hover) {
    // %1 fills in the hover background; the rest is shared by both top buttons.
    return QString(
               "QToolButton { border: none; border-radius: 4px; font-size: 16px;"
               " color: #1f3d1f; }"
               "QToolButton:hover { background: %1; color: white; }"
               "QToolButton::menu-indicator { image: none; }")
        .arg(hover);
  };
  // Every enumerator returns here; the empty sheet after the switch is reached only for a value
  // outside the enum.
  switch (look) {
    case ControlLook::kTitleText: return "color: #1f4d1f;";
    case ControlLook::kLoginSubtitle: return "color: #3d6b3d;";
    case ControlLook::kLoginCard:
      // The "#PnCard" selector keeps the card's frame and background off the login fields inside
      // it, which would otherwise inherit the rule.
      return "#PnCard { background: #f6faf6; border: 1px solid #9dbf9d; border-radius: 10px; }";
    case ControlLook::kPasswordHint:
      return "QLabel { color: #808080; background: white; border: 1px solid #a8a8a8;"
             " border-radius: 3px; padding-left: 5px; }";
    case ControlLook::kLoginHint: return "color: #5a7a5a; font-size: 8pt;";
    case ControlLook::kLoginButton:
      return "QPushButton { background: #4f8f4f; color: white; border: 1px solid #3b6f3b;"
             " border-radius: 5px; padding: 4px 16px; }"
             "QPushButton:hover { background: #5fa05f; }"
             "QPushButton:pressed { background: #3b6f3b; }";
    case ControlLook::kLoginStatus: return "color: #3d5d3d;";
    case ControlLook::kLoginVersion: return "color: #4d6d4d;";
    case ControlLook::kOptionsButton: return topButton("#5f8f5f");
    case ControlLook::kCloseButton: return topButton("#c0392b");
    case ControlLook::kPageStrip:
      return "QToolButton { border: 1px solid transparent; border-radius: 8px; }"
             "QToolButton:hover { border-color: #5f8f5f; background: #d4ead4; }"
             "QToolButton:checked { border: 2px solid #3d6b3d; background: #c0dcc0; }";
    case ControlLook::kValueList:
      return "QListWidget { background: rgb(213,232,208); color: black; }"
             "QListWidget::item { padding: 1px 3px; }"
             "QListWidget::item:selected { background: rgb(0,128,0); color: white; }";
    case ControlLook::kKeyboardClose:
      return "QToolButton { border: none; background: transparent; }";
    case ControlLook::kKeyboardCaption: return "color: rgb(64,64,64); background: transparent;";
    case ControlLook::kKeyboardLetter:
      return "QPushButton { background: rgb(255,204,153); color: black;"
             " border: 1px solid rgb(204,122,41); border-radius: 3px; padding: 0px; }"
             "QPushButton:hover { background: rgb(255,160,66); }"
             "QPushButton:pressed { background: rgb(230,130,40); }";
    case ControlLook::kExitText: return "color: #8b1a1a;";
    case ControlLook::kPracticeQuit:
      return "QToolButton { border-radius: 6px; }"
             "QToolButton:hover { background: #f3d9d4; }"
             "QToolButton:focus { border: 2px solid #8b1a1a; }";
    case ControlLook::kPracticeTitle: return "color: #2d5a2d;";
    case ControlLook::kPracticeToolbar:
      return "QToolButton { border-radius: 5px; }"
             "QToolButton:hover { background: #bcd9bc; }"
             "QToolButton:pressed { background: #a3c9a3; }";
    case ControlLook::kDialogToolButton:
      return "QToolButton { border-radius: 6px; }"
             "QToolButton:hover { background: rgba(255, 255, 255, 120); }"
             "QToolButton:pressed { background: rgba(0, 0, 0, 40); }"
             "QToolButton:disabled { background: transparent; }";
    case ControlLook::kFramedJobList:
      // Uses kRedFrame's "#rrggbb" name, so the job list is framed in the same red as a refused
      // login field. The object-name selector keeps the frame off the tree's children.
      return QString("QTreeView#LvConfTorQstJob { border: 2px solid %1; }").arg(kRedFrame.name());
  }
  return QString();
}

// %1 is the colour darkened to about 71% brightness (darker(140)) and serves as the border. %2 is
// the colour lightened 1.5 times and serves as the gradient end and the pressed background. %3 is
// lightened 1.7 times for the hover gradient. For example, (0,128,0) gives a border near (0,91,0)
// and a gradient end near (0,192,0).
QString LargeButtonStyle(const QColor& colour) {
  return QString(
             "QPushButton { text-align: left; padding-left: 18px; border-radius: 10px;"
             " border: 1px solid %1; color: #1c331c; font-size: 15pt; font-weight: bold;"
             " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdfb, stop:1 %2); }"
             "QPushButton:hover { border: 2px solid %1; background: qlineargradient(x1:0, y1:0,"
             " x2:0, y2:1, stop:0 #ffffff, stop:1 %3); }"
             "QPushButton:pressed { background: %2; }"
             "QPushButton:focus { border: 3px solid %1; outline: none; }"
             "QPushButton:disabled { color: #8a9a8a; border-color: #a9bca9;"
             " background: #dde8dd; }")
      .arg(colour.darker(140).name(), colour.lighter(150).name(), colour.lighter(170).name());
}

}  // namespace quillo
