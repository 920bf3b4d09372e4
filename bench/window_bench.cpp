// The main window on large budgets, through the real window on the offscreen
// platform: start to first paint, a month switch, a quick add, every page
// switch and calendar click.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QLocale>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "bench/plain_sqlite.h"
#include "store/data_module.h"
#include "ui/main.h"
#include "ui/side_bar.h"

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
  double paintToRunningTotal = 0, paintToPeriodSums = 0;
  double slowestPageSwitch = 0, slowestCalendarClick = 0, overviewPainted = 0;
  QString slowestPage, slowestClickPage;
};

const char* const kPageNames[] = {"Transactions", "Recurring", "Categories", "Overview"};

double Elapsed(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  QApplication::processEvents();  // the repaint the work caused
  return timer.nsecsElapsed() / 1e6;
}

Figures Measure(const QString& file, const QString& password, const QElapsedTimer& sinceStart) {
  Figures figures;
  const QString settings = QDir::tempPath() + QStringLiteral("/tallyvane-window-bench.ini");
  QFile::remove(settings);
  Tdm dm(settings);
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file, password);
  if (!dm.IsConnected()) qFatal("the budget did not open");
  TfmMain window(dm);
  window.resize(1100, 720);
  FirstPaint paint;
  window.installEventFilter(&paint);
  // The bench budgets carry overdue recurring items: the approval window at
  // start is closed as a user would, unanswered.
  QTimer dismissDialogs;
  QObject::connect(&dismissDialogs, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  dismissDialogs.start(20);
  window.show();
  while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  figures.startToPaint = sinceStart.nsecsElapsed() / 1e6;
  // The user looks at the window while the period sums are made in the
  // background (a question asked earlier waits for them).
  QElapsedTimer sincePaint;
  sincePaint.start();
  while (dm.RunningSumsBuilding() && sincePaint.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();  // the side bar shows it
  figures.paintToRunningTotal = sincePaint.nsecsElapsed() / 1e6;
  if (window.SideBar()->laRunningTotal->text() == QStringLiteral("\u2026")) qFatal("the running total stayed pending");
  for (int i = 0; i < 20; ++i) QApplication::processEvents();  // the first activation
  while (dm.PeriodSumsBuilding() && sincePaint.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  figures.paintToPeriodSums = sincePaint.nsecsElapsed() / 1e6;

  std::vector<double> switches, adds;
  for (int run = 0; run < 9; ++run) {
    switches.push_back(Elapsed([&] { window.SetCalendarDate(EncodeDate(2015, 1 + run, 10)); }));
    TTransaction t;
    adds.push_back(Elapsed([&] {
      dm.FillFromEntry(&t, kKindExpense, QStringLiteral("bench"), 12.5, 1, EncodeDate(2015, 1 + run, 11));
      dm.InsertTransaction(&t);
      window.MarkStale(rpAll & ~rpRecurring, TRefresh::Now);
    }));
    dm.DeleteTransaction(t.tid);
  }
  figures.monthSwitch = Median(switches);
  figures.quickAdd = Median(adds);

  // Each page shown after another month was chosen (its content stale), and a
  // calendar click while it is shown; the slowest of three rounds.
  for (int round = 0; round < 3; ++round) {
    for (int page = 0; page < 4; ++page) {
      window.ShowPage(kPageTransactions);
      window.SetCalendarDate(EncodeDate(2016 + round, 1 + page, 12));
      QApplication::processEvents();
      const double shown = Elapsed([&] { window.ShowPage(page); });
      if (shown > figures.slowestPageSwitch) {
        figures.slowestPageSwitch = shown;
        figures.slowestPage = QLatin1String(kPageNames[page]);
      }
      if (page == kPageOverview) figures.overviewPainted = std::max(figures.overviewPainted, shown);
      const double click = Elapsed([&] { window.SetCalendarDate(EncodeDate(2019 + round, 1 + page, 20)); });
      if (click > figures.slowestCalendarClick) {
        figures.slowestCalendarClick = click;
        figures.slowestClickPage = QLatin1String(kPageNames[page]);
      }
    }
  }
  return figures;
}

void PrintFigures(const Figures& f, const QString& kind) {
  PrintRow(kind + QStringLiteral("opening the budget to the first painted window"), f.startToPaint, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("first paint to the running total shown (added up in the background)"), f.paintToRunningTotal,
           QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("first paint to the period sums made in the background"), f.paintToPeriodSums, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("calendar click on another month to end of refresh"), f.monthSwitch, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("quick add (store + refresh pass)"), f.quickAdd, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("slowest page switch, painted (%1)").arg(f.slowestPage), f.slowestPageSwitch, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("slowest calendar click, painted (on %1)").arg(f.slowestClickPage), f.slowestCalendarClick,
           QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("Overview page shown and painted"), f.overviewPainted, QStringLiteral("ms"));
  PrintRow(kind + QStringLiteral("peak memory of the session (VmHWM)"), StatusKb("VmHWM:") / 1024.0, QStringLiteral("MB"));
}

// One window session in a process of its own, so that its start and its
// peak memory are its own: --session FILE PASSWORD LABEL.
int Session(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  // Read before the application object, which takes arguments out of argv.
  const QString file = QString::fromLocal8Bit(argv[2]), password = QString::fromLocal8Bit(argv[3]);
  const QString kind = QString::fromLocal8Bit(argv[4]);
  QApplication app(argc, argv);
  sinceStart.restart();
  PrintFigures(Measure(file, password, sinceStart), kind);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 5 && qstrcmp(argv[1], "--session") == 0) return Session(argc, argv);
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  PrintRow(QStringLiteral("window: program entry to the application object"), sinceStart.nsecsElapsed() / 1e6, QStringLiteral("ms"));
  // Optional arguments: the sizes to run (default 10000 100000 1000000).
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  const QString data = BenchDataFolder();
  for (int transactions : sizes) {
    for (const QString& password : {QString(), QStringLiteral("bench-password")}) {
      const QString file = EnsureBudget({.transactions = transactions, .password = password}, data);
      const QString kind = QStringLiteral("window, %1 transactions (%2): ")
                               .arg(QLocale(QLocale::English).toString(transactions))
                               .arg(password.isEmpty() ? QStringLiteral("unencrypted") : QStringLiteral("encrypted"));
      QProcess session;
      session.setProcessChannelMode(QProcess::ForwardedChannels);
      session.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--session"), file, password, kind});
      session.waitForFinished(-1);
      if (session.exitStatus() != QProcess::NormalExit || session.exitCode() != 0) qFatal("a session failed");
    }
  }
  return 0;
}
