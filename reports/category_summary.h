// The per-category summaries of the shown month and its year-to-date window.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "store/jet_engine.h"

struct TKeptQuery;

// The four summaries share one query shape and one list of fields.
enum class TSummaryKind {
  Categories,  // quCategories: the category list, the summary reports, the CSV export
  Color,  // quCategoriesColor: by colour, without the group
  GroupYtd,  // quMonthlyReport: by group, year to date; type 10 income, 20 expense
  Group12,  // quLast12MonthsReport: by group, the last twelve months
};

// The tag that marks the year-to-date fields.
constexpr int kYearToDateTag = 100;

struct TSummaryField {
  QString name;
  QString label;  // empty for hidden fields
  int tag = 0;
  QString displayFormat;
  int size = 0;  // characters of a text field
  int precision = 0;  // digits of a money field
};

QString CategorySummarySql(TSummaryKind kind);
// The same summary with its text on the kept month sums (reports/period_sums.h).
TKeptQuery CategorySummaryQuery(TSummaryKind kind);
QList<TSummaryField> CategorySummaryFields(TSummaryKind kind);
// The text the type field shows: "Expense" and "Income" (1 and 2; in the
// group reports 20 and 10), anything else empty.
QString SummaryTypeText(TSummaryKind kind, const QVariant& ctypeid);

// The transactions of one category in the shown month.
extern const QString kTransCatSql;

// A query dataset whose statement is fixed when it is made.
class TQueryDataset : public jet::Dataset {
 public:
  TQueryDataset(jet::Connection& connection, const QString& sql) : jet::Dataset(connection) { SetSQL(sql); }
};
