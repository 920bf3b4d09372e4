// The transaction list on a large budget, through the window's own list code
// on the offscreen platform: loading a month of 10,000 transactions out of
// 1,000,000, one keystroke in the search box (text rule and amount rule), one
// click on the "Category" title. Each figure includes the repaint.
#include <sqlite3.h>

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
#include "ui/main.h"
#include "ui/pages/transactions_page.h"

namespace {

// Nine runs, so each median is one actual run: the fifth-fastest.
constexpr int kRuns = 9;

// The prepare callback runs untimed before each of the nine timed actions.
double Time(const std::function<void()>& prepare, const std::function<void()>& action) { return MedianTime(kRuns, prepare, action); }

// The month's query prepared and stepped on the plain library, every column read.
double PlainMonthQuery(const QString& file, const QString& password) {
  sqlite3* db = nullptr;
  // Read-only open; the file is only queried here.
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (!password.isEmpty()) {
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
  }
  // Rows within [from, next month) by tdate, with the category name joined on.
  const char* sql =
      "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= :from_date and tdate < :to_date "
      "order by tdate";
  const double from = EncodeDate(kBusyMonthYear, kBusyMonth, 1);
  // Every timed run prepares, binds, steps and finalizes, so statement preparation is part of the
  // figure.
  const double ms = Time([] {}, [&] {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_bind_double(statement, 1, from);
    sqlite3_bind_double(statement, 2, AddMonths(1, from));
    // Each column is read by its type, so text columns are decoded too and every value is fetched.
    while (sqlite3_step(statement) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        if (sqlite3_column_type(statement, i) == SQLITE_TEXT) sqlite3_column_text(statement, i);
        else sqlite3_column_double(statement, i);
    sqlite3_finalize(statement);
  });
  sqlite3_close(db);
  return ms;
}

void MeasureLoad(const QString& file, const QString& password, const QString& kind) {
  PrintRow(QStringLiteral("list (%1): the month's query on the plain library, every column read").arg(kind), PlainMonthQuery(file, password),
           QStringLiteral("ms"));
  const QString settings = QDir::tempPath() + QStringLiteral("/tallyvane-lists-bench.ini");
  // Settings left by the previous pass are removed, so each pass starts from the same state.
  QFile::remove(settings);
  Tdm dm(settings);
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file, password);
  if (!dm.IsConnected()) qFatal("the budget did not open");
  // The period is set to the busy month before the first refresh.
  dm.SetMonthPeriod(EncodeDate(kBusyMonthYear, kBusyMonth, 1));
  PrintRow(QStringLiteral("list (%1): load the month into tmTransactions, no window").arg(kind), Time([] {}, [&] { dm.RefreshTransactionList(0); }),
           QStringLiteral("ms"));
  TfmMain window(dm);
  window.show();
  window.SetCalendarDate(EncodeDate(kBusyMonthYear, kBusyMonth, 1));
  // The other rows all fall before 2026, so the busy month holds exactly the 10,000 generated for
  // it; any other count is fatal.
  if (dm.tmTransactions.RecordCount() != 10000) qFatal("the month holds %d transactions", dm.tmTransactions.RecordCount());
  PrintRow(QStringLiteral("list (%1): load the month in the window, list reset and repainted").arg(kind),
           Time([] {}, [&] { dm.RefreshTransactionList(0); }), QStringLiteral("ms"));
  // Search and sort are measured only on the unencrypted budget.
  if (!password.isEmpty()) return;

  QLineEdit* box = window.TransactionsPage()->edSearchTransactions;
  box->setFocus();
  // The untimed step sets the starting text and the timed step sets the text one character
  // different, so one keystroke is measured.
  auto keystroke = [&](const QString& before, const QString& after) {
    return Time([&] { box->setText(before); }, [&] { box->setText(after); });
  };
  PrintRow(QStringLiteral("list: one keystroke, text rule (\"shop 1\" to \"shop 12\", 10,000 rows)"),
           keystroke(QStringLiteral("shop 1"), QStringLiteral("shop 12")), QStringLiteral("ms"));
  PrintRow(QStringLiteral("list: one keystroke, amount rule (\"12.\" to \"12.5\", 10,000 rows)"),
           keystroke(QStringLiteral("12."), QStringLiteral("12.5")), QStringLiteral("ms"));
  // Going from "s" to empty removes the filter, so all 10,000 rows return.
  PrintRow(QStringLiteral("list: the keystroke that empties the box (back to 10,000 rows)"),
           keystroke(QStringLiteral("s"), QString()), QStringLiteral("ms"));

  TDataGrid* grid = window.TransactionsPage()->grTransactions;
  // The untimed step resets the order to tdate;tid, so every timed click sorts from the same
  // starting order.
  PrintRow(QStringLiteral("list: click on the \"Category\" title (sort by name;tid, 10,000 rows)"),
           Time([&] { dm.SortTransactionList(QStringLiteral("tdate;tid"), false); }, [&] { grid->ApplySort({{QStringLiteral("name"), false}}); }),
           QStringLiteral("ms"));
  // The category order set by the click is still in effect, so this reload is sorted by name.
  PrintRow(QStringLiteral("list: load the month again, sorted by category"), Time([] {}, [&] { dm.RefreshTransactionList(0); }),
           QStringLiteral("ms"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString data = BenchDataFolder();
  for (const QString& password : {QString(), QStringLiteral("bench-password")}) {
    // With a busy month of 10,000, the file name gets the "-busy10000" suffix and differs from the
    // default budget's.
    const QString file = EnsureBudget({.password = password, .busyMonthTransactions = 10000}, data);
    MeasureLoad(file, password, password.isEmpty() ? QStringLiteral("unencrypted") : QStringLiteral("encrypted"));
  }
  return 0;
}
