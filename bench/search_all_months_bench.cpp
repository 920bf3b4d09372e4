// The search in every month on a budget of 1,000,000 transactions, through
// the window's own code on the offscreen platform: opening the window (the
// index is read), and single keystrokes in its search box, each with the
// list's reset and repaint.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/form_view_transactions.h"
#include "ui/search_box.h"

namespace {

constexpr int kRuns = 9;

// Wraps MedianTime with kRuns, taking a function that prepares the box and one that types the
// keystroke.
double Time(const std::function<void()>& prepare, const std::function<void()>& action) { return MedianTime(kRuns, prepare, action); }

}  // namespace

int main(int argc, char** argv) {
  // Always offscreen, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The default budget: the check below expects 1,000,000 rows in it.
  const QString file = EnsureBudget({}, BenchDataFolder());
  const QString settings = QDir::tempPath() + QStringLiteral("/tallyvane-search-bench.ini");
  // The settings file is removed first, so the window opens with no settings stored by an earlier
  // run.
  QFile::remove(settings);
  Tdm dm(settings);
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file);
  if (!dm.IsConnected()) qFatal("the budget did not open");

  // Both command callbacks return false.
  TTransactionViewCommands none{[](jet::Dataset*) { return false; }, [](TDataGrid*) { return false; }};
  // The time spans making the window, OpenAllMonths with an empty text, show and the events that
  // follow.
  QElapsedTimer opening;
  opening.start();
  TfmTransactionView window(dm, none);
  window.OpenAllMonths(QString());
  window.show();
  QApplication::processEvents();
  PrintRow(QStringLiteral("all months: open the window, every transaction read into the index"), opening.nsecsElapsed() / 1e6,
           QStringLiteral("ms"));
  // Stops the run unless the grid holds every transaction.
  if (window.grTransactionsView->GridModel()->rowCount() != 1000000) qFatal("the index holds the wrong number of rows");

  QLineEdit* box = window.edSearchTransactions;
  box->setFocus();
  // A trial search before timing: a result that is empty or all 1,000,000 rows means the box did
  // not filter, and the run stops.
  SearchBoxEnter(box);
  box->setText(QStringLiteral("shop 12"));
  const int found = window.grTransactionsView->GridModel()->rowCount();
  if (found == 0 || found == 1000000) qFatal("the search box did not search (%d rows)", found);
  // Each keystroke sets the text to before, then to after, through Time, nine runs.
  auto keystroke = [&](const QString& before, const QString& after) {
    return Time([&] { box->setText(before); }, [&] { box->setText(after); });
  };
  struct Step {
    const char* what;
    QString before, after;
  };
  // Each step moves between two texts; the last one empties the box and brings every row back.
  const Step steps[] = {
      {"first keystroke into the empty box (\"\" to \"s\")", QString(), QStringLiteral("s")},
      {"text rule, narrowing (\"shop 1\" to \"shop 12\")", QStringLiteral("shop 1"), QStringLiteral("shop 12")},
      {"text rule, backspace: a whole pass (\"shop 12\" to \"shop 1\")", QStringLiteral("shop 12"), QStringLiteral("shop 1")},
      {"amount rule (\"12.\" to \"12.5\")", QStringLiteral("12."), QStringLiteral("12.5")},
      {"a text found nowhere (\"zqx\" to \"zqxw\")", QStringLiteral("zqx"), QStringLiteral("zqxw")},
      {"the keystroke that empties the box (all 1,000,000 rows back)", QStringLiteral("s"), QString()},
  };
  // One row per step, in the order listed.
  for (const Step& step : steps)
    PrintRow(QStringLiteral("all months: one keystroke, ") + QLatin1String(step.what), keystroke(step.before, step.after), QStringLiteral("ms"));
  return 0;
}
