/*
 * Builds the Categories page's grid models over the data module's quCategories and quTransCat
 * datasets, each with its own column list. The summary model also turns the stored type value into
 * text for its type column.
 */
#include "ui/category_list_models.h"

#include "reports/category_summary.h"
#include "store/data_module.h"

namespace {
// Columns bind to dataset fields by name; the order here is the grid's initial column order.
QList<TGridColumn> SummaryColumns() {
  const Qt::Alignment right = Qt::AlignRight;
  QList<TGridColumn> columns{
      {QStringLiteral("ctypeid"), QStringLiteral("Type"), 76},
      {QStringLiteral("name"), QStringLiteral("Category"), 164},
      {QStringLiteral("groupname"), QStringLiteral("Group"), 70},
      {QStringLiteral("tcount"), QStringLiteral("Count"), 44, false, TColumnFormat::Count, right},
      {QStringLiteral("inflow"), QStringLiteral("In"), 57, false, TColumnFormat::Money, right},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 53, false, TColumnFormat::Money, right},
      {QStringLiteral("inflowYTD"), QStringLiteral("YTD In"), 50, false, TColumnFormat::Money, right},
      {QStringLiteral("outflowYTD"), QStringLiteral("YTD Out"), 54, false, TColumnFormat::Money, right},
      {QStringLiteral("YTDNet"), QStringLiteral("YTD Net"), 10, true, TColumnFormat::Money, right},
  };
  // The year-to-date fields carry their tag; those columns get the button-face background.
  for (const TSummaryField& field : CategorySummaryFields(TSummaryKind::Categories))
    for (TGridColumn& column : columns)
      if (column.field == field.name) column.yearToDate = field.tag == kYearToDateTag;
  return columns;
}

QList<TGridColumn> TransCatColumns() {
  const Qt::Alignment right = Qt::AlignRight;
  return {
      {QStringLiteral("tdate"), QStringLiteral("Date"), 54, false, TColumnFormat::Date},
      {QStringLiteral("inflow"), QStringLiteral("In"), 54, false, TColumnFormat::Money, right},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 56, false, TColumnFormat::Money, right},
      {QStringLiteral("notes"), QStringLiteral("Notes"), 115},
  };
}
}  // namespace

// The column list is built anew for each model, with the year-to-date flags taken from the summary
// field list at that moment.
TCategorySummaryModel::TCategorySummaryModel(Tdm& dm, QObject* parent)
    : TDatasetModel(dm, dm.quCategories, SummaryColumns(), {QStringLiteral("catid")}, parent) {}

QString TCategorySummaryModel::DisplayText(int row, int column) const {
  // Only the ctypeid column is rewritten: the type is read from the row's field by name and passed
  // through SummaryTypeText, and every other cell gets the base formatting.
  if (Columns()[column].field == QLatin1String("ctypeid"))
    return SummaryTypeText(TSummaryKind::Categories, FieldValue(row, QStringLiteral("ctypeid")));
  return TDatasetModel::DisplayText(row, column);
}

TDatasetModel* NewCategoryTransactionsModel(Tdm& dm, QObject* parent) {
  // This is a plain TDatasetModel, so every cell uses the base formatting.
  return new TDatasetModel(dm, dm.quTransCat, TransCatColumns(), {QStringLiteral("tid")}, parent);
}
