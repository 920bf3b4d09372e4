// The application object: one place where errors escaping an event handler end up.
#pragma once

#include <QApplication>
#include <functional>

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Shows the error of a failed event handler; the main window replaces it.
  std::function<void(const QString& message)> OnError;
};
