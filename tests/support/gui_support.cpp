#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "tests/support/test_support.h"

void WhenDialogShows(std::function<void(QWidget* dialog)> action) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(modal);
  });
  timer->start();
}
