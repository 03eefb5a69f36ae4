/*
 * Moves the window, keeping its size, so that its centre lies on the active window's frame centre,
 * or on its own screen's free area otherwise.
 */
#include "gui/followup/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace quillo {

void CentreOverActiveWindow(QWidget* window) {
  QRect place(window->pos(), window->size());
  QWidget* over = QApplication::activeWindow();
  // The window itself being active counts as no active window, so it is never centred on itself.
  if (over && over != window) {
    place.moveCenter(over->frameGeometry().center());
  } else if (const QScreen* screen = window->screen()) {
    place.moveCenter(screen->availableGeometry().center());
  }
  window->move(place.topLeft());
}

}  // namespace quillo
