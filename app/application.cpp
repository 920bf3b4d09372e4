#include "app/application.h"

#include "store/jet_engine.h"
#include "base/utils.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const jet::EngineError& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error.");
  }
  MessageBoxText(message, kApplicationTitle, mb::Ok | mb::IconError);
  return false;
}
