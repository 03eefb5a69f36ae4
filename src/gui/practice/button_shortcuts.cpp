/*
 * Goes through a table of button names and key texts, gives each named button in the window its
 * shortcut, and adds the keys to that button's tooltip once.
 */
#include "gui/practice/button_shortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

namespace quillo {

void ApplyButtonShortcuts(QWidget* window, std::span<const ButtonShortcut> table) {
  if (!window) return;
  for (const ButtonShortcut& line : table) {
    auto* button = window->findChild<QAbstractButton*>(line.button);
    if (!button) continue;
    const QKeySequence keys(QString::fromLatin1(line.keys));
    button->setShortcut(keys);
    // NativeText gives the keys in the platform's own form, so the same table text can read
    // differently on each platform.
    const QString shown = " (" + keys.toString(QKeySequence::NativeText) + ")";
    const QString tip = button->toolTip();
    if (!tip.endsWith(shown)) button->setToolTip(tip + shown);
  }
}

}  // namespace quillo
