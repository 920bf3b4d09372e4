/*
 * Builds the budget file's declared schema in the constructor. Each table is created, given its
 * columns, and for two of the tables its indexes, and is then passed to AddTable. Every AddField
 * call gives a column name, a type and two numbers; the first number is non-zero only on text
 * columns, and the second is always 0. The helper indexes of reports/totals_index.cpp are not
 * declared here.
 */
#include "store/application_schema.h"

namespace {
// Table returns a new structure, and each one is passed to AddTable right after its fields and
// indexes are added.
TTableStructure* Table(const QString& name) { return new TTableStructure(name); }
}  // namespace

TApplicationSchema::TApplicationSchema() {
  TTableStructure* categories = Table(QStringLiteral("categories"));
  categories->AddField(QStringLiteral("catid"), ftCounter, 0, 0);
  categories->AddField(QStringLiteral("name"), ftText, 31, 0);
  categories->AddField(QStringLiteral("typeid"), ftTinyInt, 0, 0);
  categories->AddField(QStringLiteral("color"), ftText, 15, 0);
  categories->AddField(QStringLiteral("backcolor"), ftText, 15, 0);
  categories->AddField(QStringLiteral("groupname"), ftText, 24, 0);
  // The only index on categories; the index takes its column's name.
  categories->AddIndex(QStringLiteral("groupname"), QStringLiteral("groupname"));
  AddTable(categories);

  // schedule declares no index.
  TTableStructure* schedule = Table(QStringLiteral("schedule"));
  schedule->AddField(QStringLiteral("atid"), ftCounter, 0, 0);
  schedule->AddField(QStringLiteral("tnext"), ftDateTime, 0, 0);
  schedule->AddField(QStringLiteral("tend"), ftDateTime, 0, 0);
  schedule->AddField(QStringLiteral("stype"), ftTinyInt, 0, 0);
  schedule->AddField(QStringLiteral("inflow"), ftMoney, 0, 0);
  schedule->AddField(QStringLiteral("outflow"), ftMoney, 0, 0);
  schedule->AddField(QStringLiteral("catid"), ftInteger, 0, 0);
  schedule->AddField(QStringLiteral("typeid"), ftTinyInt, 0, 0);
  schedule->AddField(QStringLiteral("notes"), ftText, 200, 0);
  schedule->AddField(QStringLiteral("hold"), ftTinyInt, 0, 0);
  AddTable(schedule);

  TTableStructure* transactions = Table(QStringLiteral("transactions"));
  transactions->AddField(QStringLiteral("tid"), ftCounter, 0, 0);
  transactions->AddField(QStringLiteral("tdate"), ftDateTime, 0, 0);
  transactions->AddField(QStringLiteral("inflow"), ftMoney, 0, 0);
  transactions->AddField(QStringLiteral("outflow"), ftMoney, 0, 0);
  transactions->AddField(QStringLiteral("catid"), ftInteger, 0, 0);
  transactions->AddField(QStringLiteral("typeid"), ftTinyInt, 0, 0);
  transactions->AddField(QStringLiteral("atid"), ftInteger, 0, 0);
  transactions->AddField(QStringLiteral("notes"), ftText, 200, 0);
  transactions->AddField(QStringLiteral("reference"), ftText, 63, 0);
  transactions->AddField(QStringLiteral("account"), ftText, 24, 0);
  // Five single-column indexes, each named after its column.
  for (const char* column : {"tdate", "catid", "typeid", "atid", "reference"})
    transactions->AddIndex(QLatin1String(column), QLatin1String(column));
  AddTable(transactions);

  // catimle declares no index; its first column is its counter, as in the other three tables.
  TTableStructure* catimle = Table(QStringLiteral("catimle"));
  catimle->AddField(QStringLiteral("cilid"), ftCounter, 0, 0);
  catimle->AddField(QStringLiteral("patterntype"), ftTinyInt, 0, 0);
  catimle->AddField(QStringLiteral("pattern"), ftText, 51, 0);
  catimle->AddField(QStringLiteral("catid"), ftInteger, 0, 0);
  catimle->AddField(QStringLiteral("vorder"), ftInteger, 0, 0);
  AddTable(catimle);
}
