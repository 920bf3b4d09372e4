/*
 * Polls every 10 ms for the active modal widget, so a test can act on a dialog that opens inside a
 * blocking exec() call.
 */
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "tests/support/test_support.h"

void WhenDialogShows(std::function<void(QWidget* dialog)> action, std::function<bool(QWidget* dialog)> ready) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  // The timer is stopped and scheduled for deletion before the action runs, so each call acts
  // once, even when the action opens further dialogs.
  QObject::connect(timer, &QTimer::timeout, [timer, action, ready] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (ready && !ready(modal))) return;
    timer->stop();
    timer->deleteLater();
    action(modal);
  });
  timer->start();
}
