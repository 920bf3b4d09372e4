/*
 * Catches any exception that escapes an event handler and reports its text to the installed error
 * handler, or in a message box before one is set.
 */
#include "app/application.h"

#include "base/utils.h"
#include "store/jet_engine.h"
#include "support/gui/application_errors.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString CurrentErrorMessage() {
  try {
    // Rethrows the exception in flight so the catches below can sort it by type.
    throw;
  } catch (const jet::EngineError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error.");
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString message = CurrentErrorMessage();
    if (errors_) errors_->HandleApplicationError(message);
    else MessageBoxText(message, kApplicationTitle, mb::Ok | mb::IconError);
  }
  return false;
}
