#include "gui/shell/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace quillo {

void ApplyProgramStyle(QApplication& app) {
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Sans Serif"});
  QFont::insertSubstitutions("Segoe UI", {"DejaVu Sans", "Sans Serif"});
  QFont::insertSubstitutions("Courier New", {"DejaVu Sans Mono", "Monospace"});
  if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  QFont base("DejaVu Sans");
  base.setPointSize(9);
  app.setFont(base);
}

QFont NamedFont(const QString& family, int pointSize, bool bold) {
  QFont font(family);
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace quillo

namespace quillo {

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
