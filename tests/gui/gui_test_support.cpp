/*
 * Lets window tests act on a modal window from inside its event loop, and sends a mouse double
 * click the way the window system delivers it. WhenModal polls every 10 ms for a visible modal
 * widget, runs the action once, and closes a window left open after five seconds.
 */
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace quillo::test {

void WhenModal(std::function<void(QWidget* modal)> action) {
  auto* timer = new QTimer(qApp);
  // The count is shared, so it survives between the timer's calls of the lambda.
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      // QPointer turns null if the action deletes the window, so the later check never touches a
      // freed widget.
      QPointer<QWidget> shown(modal);
      action(modal);
      // A window the action left open would block the test for good.
      QTimer::singleShot(5000, qApp, [shown] {
        if (shown && shown->isVisible() && shown == QApplication::activeModalWidget()) {
          ADD_FAILURE() << "a modal window stayed open";
          shown->close();
        }
      });
    } else if (++*ticks > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

void ClickChild(QWidget* window, const char* objectName) {
  auto* button = window->findChild<QAbstractButton*>(objectName);
  ASSERT_NE(button, nullptr) << objectName;
  button->click();
}

void DoubleClickAt(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

}  // namespace quillo::test
