// A budget with recurring items, "today" pinned to 15 March 2024.
#pragma once

#include "recurring/recurrence_rules.h"
#include "tests/support/budget_fixture.h"

// Builds a TDateTime from year, month and day through EncodeDate, so that the cases can write
// dates in one short call.
inline TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// With no fields given, this is an unheld monthly expense of 10 with no next date, no category and
// no notes, so each case sets only the fields it checks.
struct ItemValues {
  int stype = stMonthly;
  TDateTime tnext = 0;
  TDateTime tend = 0;  // none
  bool hold = false;
  int typeid_ = kKindExpense;
  double inflow = 0;
  double outflow = 10;
  int catid = 0;
  QString notes{};
};

class RecurringFixture : public BudgetFixture {
 protected:
  int AddItem(const ItemValues& values) {
    TSchedule item;
    // The item's next date goes into TSchedule's tdate field.
    item.stype = values.stype, item.tdate = values.tnext, item.tend = values.tend, item.hold = values.hold;
    item.typeid_ = values.typeid_, item.inflow = values.inflow, item.outflow = values.outflow;
    item.catid = values.catid, item.notes = values.notes;
    EXPECT_TRUE(dm->AddSchedule(&item));
    // The cases pass the tid that AddSchedule sets as the atid in their schedule queries.
    return item.tid;
  }
  // A row as another program may have written it: "values" lists tnext,
  // tend, stype, inflow, outflow and hold as SQL.
  int InsertRaw(const QString& values) {
    // The caller gives the first six columns, and typeid 1 and catid 0 are appended here, so the
    // values must end without a trailing comma.
    dm->dbConnection.Execute(QStringLiteral("INSERT INTO schedule (tnext, tend, stype, inflow, outflow, hold, typeid, catid) VALUES (") +
                             values + QStringLiteral(", 1, 0)"));
    // The new row is taken to be the one with the largest atid.
    return Value(QStringLiteral("select max(atid) from schedule")).toInt();
  }
  QString NextDate(int atid) {
    // tnext is stored as a day count, so it is read as a double and formatted as an ISO date.
    return DateToIso(Value(QStringLiteral("select tnext from schedule where atid=") + QString::number(atid)).toDouble());
  }
  int TransactionCount() { return Value(QStringLiteral("select count(*) from transactions")).toInt(); }
  QStringList TransactionDates() {
    QStringList dates;
    jet::Dataset query(dm->dbConnection);
    query.SetSQL(QStringLiteral("select tdate from transactions order by tid"));
    query.Open();
    // Ordering by tid lists dates in the order the transactions were inserted, not by date.
    for (query.First(); !query.Eof(); query.Next()) dates << DateToIso(query.AsFloat(QStringLiteral("tdate")));
    return dates;
  }
  static QStringList Dates(const TOccurrenceList& occurrences) {
    QStringList dates;
    for (const auto& o : occurrences) dates << DateToIso(o->tdate);
    return dates;
  }

  // Today stays 15 March 2024 while the fixture lives, which sets every due date the cases expect.
  FixedToday today{QDate(2024, 3, 15)};
};
