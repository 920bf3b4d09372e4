// The application object: one place where errors escaping an event handler
// end up.
#pragma once

#include <QApplication>

class TApplicationErrors;

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Errors go to this handler once it is set, to a message box before.
  void SetErrorHandler(TApplicationErrors* errors) { errors_ = errors; }

 private:
  TApplicationErrors* errors_ = nullptr;
};

// The message of the exception being handled; call only inside a catch block.
QString CurrentErrorMessage();
