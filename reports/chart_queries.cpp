/*
 * Builds the period-bound statements of the charts, each paired with the same question asked of
 * the kept month sums. WindowQuery bundles a statement, its kept form with kKeptMonthSums put in
 * place of %1, and the parameter names from_date and to_date. Every query therefore covers the
 * half-open window [from_date, to_date). The statements on transactions group by the month number
 * ym = year*12+month-1, while the kept forms group by s.month and derive the same ym from it. The
 * expense queries differ in their filter: typeid<>2 on transactions, s.expense=1 on the kept sums.
 */
#include "reports/chart_queries.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFrom = QStringLiteral("from_date");
const QString kTo = QStringLiteral("to_date");

// The kept text must hold a %1 for the sums' table, which every caller aliases as s.
TKeptQuery WindowQuery(const QString& statement, const QString& kept) {
  return {statement, kept.arg(kKeptMonthSums), kFrom, kTo, {kFrom, kTo}};
}

}  // namespace

// With no transaction before from_date, sum() yields NULL rather than 0.
const QString kInitialRunningSql = QStringLiteral("SELECT sum(inflow-outflow) as amount FROM transactions where tdate < :from_date");

TKeptQuery MonthTotalsQuery() {
  return WindowQuery(QStringLiteral("SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow) AS inflow, sum(outflow) as outflow "
                                    "FROM transactions where tdate >= :from_date and tdate < :to_date "
                                    "group by year(tdate)*12+month(tdate)-1") +
                         kCrLf,
                     QStringLiteral("SELECT year(s.month)*12+month(s.month)-1 as ym, total(s.inflow)/10000.0 AS inflow, "
                                    "total(s.outflow)/10000.0 as outflow FROM %1 s "
                                    "where s.month >= :from_date and s.month < :to_date group by s.month"));
}

// Besides from_date and to_date, both forms need :catid bound.
TKeptQuery CategoryMonthsQuery() {
  return WindowQuery(QStringLiteral("SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow-outflow) AS amount FROM transactions "
                                    "where catid= :catid and tdate >= :from_date and tdate < :to_date "
                                    "group by year(tdate)*12+month(tdate)-1") +
                         kCrLf,
                     QStringLiteral("SELECT year(s.month)*12+month(s.month)-1 as ym, total(s.net)/10000.0 AS amount FROM %1 s "
                                    "where s.catid= :catid and s.month >= :from_date and s.month < :to_date group by s.month"));
}

TKeptQuery ExpensesQuery(TExpenseGrouping grouping) {
  // The left join keeps transactions whose catid has no category row: their sum falls under a NULL
  // groupname.
  if (grouping == TExpenseGrouping::Groups)
    return WindowQuery(QStringLiteral("SELECT c.groupname, sum(t.inflow-t.outflow) AS expense FROM transactions t left join categories c "
                                      "on c.catid=t.catid where t.typeid<>2 and t.tdate >= :from_date and t.tdate < :to_date "
                                      "group by c.groupname"),
                       QStringLiteral("SELECT c.groupname, total(s.net)/10000.0 AS expense FROM %1 s left join categories c "
                                      "on c.catid=s.catid where s.expense=1 and s.month >= :from_date and s.month < :to_date "
                                      "group by c.groupname"));
  return WindowQuery(QStringLiteral("SELECT t.catid, sum(t.inflow-t.outflow) AS expense FROM transactions t where t.typeid<>2 and "
                                    "t.tdate >= :from_date and t.tdate < :to_date group by t.catid"),
                     QStringLiteral("SELECT s.catid, total(s.net)/10000.0 AS expense FROM %1 s where s.expense=1 and "
                                    "s.month >= :from_date and s.month < :to_date group by s.catid"));
}
