// Starts like the program does as far as the single-instance guard, for the
// test that starts several at the same moment. The one that runs prints
// "running" and waits until every other start has reached it; the others
// print "handed over".
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "app/single_instance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QString serverName = arguments.value(1);
  const int otherStarts = arguments.value(2).toInt();
  TSingleInstanceGuard guard(serverName);
  QTextStream out(stdout);
  if (!guard.Check({QStringLiteral("/budgets/%1.tvnf").arg(QCoreApplication::applicationPid())})) {
    out << "handed over" << Qt::endl;
    return 0;
  }
  out << "running" << Qt::endl;
  int raised = 0;
  QObject::connect(&guard, &TSingleInstanceGuard::RaiseRequested, &app, [&] {
    if (++raised == otherStarts) app.quit();
  });
  QTimer::singleShot(20000, &app, [&] { app.exit(1); });  // never hang the test run
  if (otherStarts > 0) app.exec();
  out << "raised " << raised << Qt::endl;
  return 0;
}
