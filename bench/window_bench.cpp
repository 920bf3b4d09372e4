// The main window on a large budget, through the real window on the offscreen
// platform: start to first paint, a month switch, a quick add.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "store/data_module.h"
#include "ui/main.h"

namespace {

class FirstPaint : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct Figures {
  double startToPaint = 0, monthSwitch = 0, quickAdd = 0;
};

Figures Measure(const QString& file, const QString& password, const QElapsedTimer& sinceStart) {
  Figures figures;
  const QString settings = QDir::tempPath() + QStringLiteral("/tallyvane-window-bench.ini");
  QFile::remove(settings);
  Tdm dm(settings);
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file, password);
  if (!dm.IsConnected()) qFatal("the budget did not open");
  TfmMain window(dm);
  FirstPaint paint;
  window.installEventFilter(&paint);
  window.show();
  while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  figures.startToPaint = sinceStart.nsecsElapsed() / 1e6;

  std::vector<double> switches, adds;
  for (int run = 0; run < 9; ++run) {
    QElapsedTimer timer;
    timer.start();
    window.SetCalendarDate(EncodeDate(2015, 1 + run, 10));  // a click on another month: the whole refresh pass
    QApplication::processEvents();
    switches.push_back(timer.nsecsElapsed() / 1e6);

    timer.restart();
    TTransaction t;
    dm.FillFromEntry(&t, kKindExpense, QStringLiteral("bench"), 12.5, 1, EncodeDate(2015, 1 + run, 11));
    dm.InsertTransaction(&t);
    window.MarkStale(rpAll & ~rpRecurring, TRefresh::Now);
    QApplication::processEvents();
    adds.push_back(timer.nsecsElapsed() / 1e6);
    dm.DeleteTransaction(t.tid);
  }
  figures.monthSwitch = Median(switches);
  figures.quickAdd = Median(adds);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PrintRow(QStringLiteral("window: program entry to the application object"), sinceStart.nsecsElapsed() / 1e6, QStringLiteral("ms"));
  const QString data = BenchDataFolder();
  for (const QString& password : {QString(), QStringLiteral("bench-password")}) {
    const QString file = EnsureBudget({.password = password}, data);
    sinceStart.restart();  // generating the budget is not part of the start
    const Figures f = Measure(file, password, sinceStart);
    const QString kind = password.isEmpty() ? QStringLiteral("unencrypted") : QStringLiteral("encrypted");
    PrintRow(QStringLiteral("window, 1,000,000 transactions (%1): opening the budget to the first painted window").arg(kind), f.startToPaint, QStringLiteral("ms"));
    PrintRow(QStringLiteral("window, 1,000,000 transactions (%1): calendar click on another month to end of refresh").arg(kind), f.monthSwitch, QStringLiteral("ms"));
    PrintRow(QStringLiteral("window, 1,000,000 transactions (%1): quick add (store + refresh pass)").arg(kind), f.quickAdd, QStringLiteral("ms"));
  }
  return 0;
}
