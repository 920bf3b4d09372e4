// A budget with one month of transactions that touches every rule of the
// totals and summaries: March 2024, with the month before the year, January,
// and the first days of April around it.
#pragma once

#include "reports/period.h"
#include "tests/support/budget_fixture.h"

inline TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

struct MarchBudgetIds {
  int salary = 0;  // income, group "Work"
  int food = 0;  // expense, group "Home"
  int fuel = 0;  // expense, group stored as null
  int empty = 0;  // expense, without transactions
  int gone = 0;  // expense, removed after its transactions were made
};

class ReportFixture : public BudgetFixture {
 protected:
  using Ids = MarchBudgetIds;

  int AddTransaction(TDateTime date, double inflow, double outflow, int catid, const QString& notes = {}) {
    TTransaction record;
    record.tdate = date;
    record.inflow = inflow;
    record.outflow = outflow;
    record.catid = catid;
    record.notes = notes;
    record.typeid_ = inflow > 0 ? kKindIncome : kKindExpense;
    return dm->InsertTransaction(&record);
  }

  // The running total's statement as written, run on the file itself.
  double RunningTotalBySql(TDateTime before) {
    return Value(QStringLiteral("SELECT sum(inflow-outflow) AS amount FROM transactions where tdate < #") + DateToIso(before) +
                 QLatin1Char('#'))
        .toDouble();
  }

  // March 2024: income 1241.00, expenses 125.00; before April the balance is 976.00.
  Ids AddMarchBudget() {
    Ids ids;
    ids.salary = AddCategory(QStringLiteral("Salary"), kKindIncome, QStringLiteral("Work"));
    ids.food = AddCategory(QStringLiteral("Food"), kKindExpense, QStringLiteral("Home"));
    ids.fuel = AddCategory(QStringLiteral("Fuel"), kKindExpense);
    dm->dbConnection.Execute(QStringLiteral("UPDATE categories SET groupname=NULL where catid=") + QString::number(ids.fuel));
    ids.empty = AddCategory(QStringLiteral("Empty"), kKindExpense);
    ids.gone = AddCategory(QStringLiteral("Gone"), kKindExpense);

    AddTransaction(Day(2023, 12, 20), 0, 40, ids.food, QStringLiteral("last year"));
    AddTransaction(Day(2024, 1, 15), 0, 100, ids.food, QStringLiteral("january"));
    AddTransaction(Day(2024, 3, 1), 1234.5, 0, ids.salary, QStringLiteral("March pay"));
    AddTransaction(Day(2024, 3, 5), 0, 20, ids.food, QStringLiteral("bread, milk"));
    AddTransaction(Day(2024, 3, 5), 2.5, 0, ids.food, QStringLiteral("say \"thanks\""));
    AddTransaction(Day(2024, 3, 10), 0, 15, ids.salary, QStringLiteral("bank fee"));
    AddTransaction(Day(2024, 3, 12), 0, 30, ids.gone, QStringLiteral("two\r\nlines"));
    AddTransaction(Day(2024, 3, 12), 4, 0, ids.gone, QStringLiteral("money back"));
    AddTransaction(Day(2024, 3, 28), 0, 60, ids.fuel, QStringLiteral("ahead of today"));
    AddTransaction(Day(2024, 4, 2), 0, 9, ids.food, QStringLiteral("april"));
    dm->RemoveCategory(ids.gone);
    return ids;
  }

  // What only the export shows: an amount of zero, a list separator in the notes.
  void AddExportExtras(const Ids& ids) { AddTransaction(Day(2024, 3, 2), 0, 0, ids.fuel, QStringLiteral("zero; nothing")); }
};
