// Filling a printed report: the variables, the groups, the data lines and
// the totals.
#include "reports/report_document.h"

#include <QLocale>
#include <QTime>
#include <cmath>
#include <functional>

#include "reports/period.h"
#include "reports/regional_format.h"
#include "store/category_colors.h"
#include "store/data_module.h"

namespace {

// Inside this unnamed namespace this picture is the one ValueText finds: counts get thousands
// separators, and zero prints "0", not blank.
const QString kCountFormat = QStringLiteral(",0");

// "mmmmmm, yyyy": the full month name, a comma, a blank and the year.
QString MonthAndYear(TDateTime date) {
  const QDate day = ValueToDate(date);
  return QLocale().monthName(day.month(), QLocale::LongFormat) + QStringLiteral(", ") +
         QStringLiteral("%1").arg(day.year(), 4, 10, QLatin1Char('0'));
}

QString StampText(TDateTime moment) {
  // The fraction of the day becomes rounded seconds; the % 86400 turns a moment that rounds up to
  // midnight into 00:00. For example, a fraction of 0.5 gives 43200 s, which is 12:00.
  const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::lround((moment - std::floor(moment)) * 86400.0)) % 86400 * 1000);
  return ShortDateText(std::floor(moment)) + QLatin1Char(' ') + QLocale().toString(time, QLocale::ShortFormat);
}

// Reads a field of one row of the report's source.
using TRowReader = std::function<QVariant(int row, const QString& field)>;

// Walks the rows once, in the order given, appending bands to the document: group headers when a
// key changes, one data band per row, group footers before the next headers, and at the end the
// column footer and summary. totals_ is shared by all steps: each data line adds into every level,
// and opening a group zeros only that level and the ones inside it.
class TReportFiller {
 public:
  TReportFiller(const TReportLayout& layout, TReportDocument& document)
      : layout_(layout), document_(document), totals_(size_t(layout.groups.size()) + 1, Sums(layout.columns.size(), 0.0)) {}

  void Fill(int rowCount, const TRowReader& read) {
    QStringList keys;
    for (int row = 0; row < rowCount; ++row) {
      const QStringList rowKeys = GroupKeys(row, read);
      // changed is the outermost level whose key differs, or groups.size() when none does, in
      // which case no band opens. For keys ("Expense","Food") followed by ("Expense","Home"),
      // changed is 1: only the inner group's footer prints and the inner group reopens.
      const int changed = row == 0 ? 0 : FirstChange(keys, rowKeys);
      if (changed < layout_.groups.size()) {
        if (row > 0) CloseGroups(changed);
        OpenGroups(changed, row, read);
      }
      keys = rowKeys;
      AddDataLine(row, read);
    }
    // With no rows no group band appears, but the column footer and summary below still print from
    // the zeroed sums.
    if (rowCount > 0) CloseGroups(0);
    const Sums& grand = totals_.back();
    if (layout_.columnFooter.present) document_.bands.push_back(TotalsBand(TBandKind::ColumnFooter, 0, grand));
    if (layout_.summary.present) document_.bands.push_back(TotalsBand(TBandKind::Summary, 0, grand));
  }

 private:
  using Sums = std::vector<double>;

  QStringList GroupKeys(int row, const TRowReader& read) const {
    QStringList keys;
    for (const TReportGroup& group : layout_.groups) keys << read(row, group.field).toString();
    return keys;
  }

  static int FirstChange(const QStringList& before, const QStringList& now) {
    int level = 0;
    while (level < now.size() && before[level] == now[level]) ++level;
    return level;
  }

  // Footers from the innermost group out to the level.
  void CloseGroups(int level) {
    // Footers take their sums before OpenGroups zeros those levels, which is why CloseGroups runs
    // first.
    for (int i = int(layout_.groups.size()) - 1; i >= level; --i) {
      if (layout_.groups[i].footer.present) document_.bands.push_back(TotalsBand(TBandKind::GroupFooter, i, totals_[size_t(i)]));
    }
  }

  void OpenGroups(int level, int row, const TRowReader& read) {
    for (int i = level; i < layout_.groups.size(); ++i) {
      const TReportGroup& group = layout_.groups[i];
      // Outer levels are left alone, so they keep summing across their inner groups.
      std::fill(totals_[size_t(i)].begin(), totals_[size_t(i)].end(), 0.0);
      TReportBand band;
      band.kind = TBandKind::GroupHeader;
      band.level = i;
      const QVariant value = read(row, group.field);
      if (group.swatch) band.swatch = TextToColor(value.toString());
      // "%1" in the caption receives the value as its column would print it; a caption with empty
      // text adds no cell.
      if (!group.caption.text.isEmpty()) band.cells << group.caption.text.arg(GroupValueText(group.field, value));
      document_.bands.push_back(std::move(band));
    }
    // Data lines number from 1 within each new group. In a layout without groups OpenGroups never
    // runs, and numbering runs across the whole report.
    line_ = 0;
  }

  // A group's value as its column prints it.
  QString GroupValueText(const QString& field, const QVariant& value) const {
    for (const TReportColumn& column : layout_.columns)
      if (column.field == field) return ValueText(column, value);
    // Without a column for the field, "ctypeid" prints as the summary's type text and any other
    // field prints as a plain string.
    if (field == QLatin1String("ctypeid")) return SummaryTypeText(layout_.dataset, value);
    return value.toString();
  }

  QString ValueText(const TReportColumn& column, const QVariant& value) const {
    switch (column.format) {
      case TValueFormat::Money: return FormatFloat(kMoneyListFormat, value.toDouble());
      case TValueFormat::Count: return FormatFloat(kCountFormat, value.toDouble());
      // A null date prints empty instead of a date from the value 0.
      case TValueFormat::Date: return value.isNull() ? QString() : ShortDateText(value.toDouble());
      case TValueFormat::TypeText: return SummaryTypeText(layout_.dataset, value);
      case TValueFormat::Text: break;
    }
    return value.toString();
  }

  void AddDataLine(int row, const TRowReader& read) {
    TReportBand band;
    band.line = ++line_;
    for (int c = 0; c < layout_.columns.size(); ++c) {
      const TReportColumn& column = layout_.columns[c];
      QVariant value = read(row, column.field);
      // A net column shows the field minus minusField, and that difference is also what gets
      // summed: inflowYTD 500 with outflowYTD 320 prints and adds 180.
      if (!column.minusField.isEmpty()) value = value.toDouble() - read(row, column.minusField).toDouble();
      band.cells << ValueText(column, value);
      if (column.Summed())
        for (Sums& sums : totals_) sums[size_t(c)] += value.toDouble();
    }
    document_.bands.push_back(std::move(band));
  }

  TReportBand TotalsBand(TBandKind kind, int level, const Sums& sums) const {
    TReportBand band;
    band.kind = kind;
    band.level = level;
    for (int c = 0; c < layout_.columns.size(); ++c) {
      const TReportColumn& column = layout_.columns[c];
      // Columns that are not summed leave an empty cell, so the cells stay aligned with the
      // columns.
      band.cells << (column.Summed() ? ValueText(column, sums[size_t(c)]) : QString());
    }
    return band;
  }

  const TReportLayout& layout_;
  TReportDocument& document_;
  std::vector<Sums> totals_;  // one per group level, then the grand total
  int line_ = 0;
};

TReportDocument NewDocument(TReportKind kind, const TReportPeriod& period, TDateTime printedAt) {
  TReportDocument document;
  // ReportLayout hands out a reference into a static list, so this pointer outlives the call.
  document.layout = &ReportLayout(kind);
  document.title = document.layout->title;
  document.period = ReportVariable(document.layout->periodVariable, period);
  document.stamp = StampText(printedAt);
  return document;
}

// Only the five fields the transactions layout reads are known; any other name gives a null
// QVariant.
QVariant TransactionField(const TTransactionRow& row, const QString& field) {
  if (field == QLatin1String("tdate")) return row.tdate;
  if (field == QLatin1String("name")) return row.name;
  if (field == QLatin1String("notes")) return row.notes;
  if (field == QLatin1String("inflow")) return row.inflow;
  if (field == QLatin1String("outflow")) return row.outflow;
  return {};
}

}  // namespace

QString ReportVariable(const QString& name, const TReportPeriod& period) {
  if (name == QLatin1String("period")) {
    // A day period names its day; otherwise the month and year of the calendar date are used, with
    // any search text quoted after them.
    QString text = period.dayPeriod ? ShortDateText(period.day) : MonthAndYear(period.calendarDate);
    if (!period.searchText.isEmpty()) text += QStringLiteral(", search for \"") + period.searchText + QLatin1Char('"');
    return text;
  }
  if (name == QLatin1String("period1")) return MonthAndYear(period.calendarDate);
  if (name == QLatin1String("period12"))
    return MonthAndYear(period.calendarDate) + QStringLiteral(", totals from ") + MonthAndYear(Last12MonthsStart(period.calendarDate));
  return {};
}

TReportDocument BuildTransactionsReport(const TTransactionList& list, const TReportPeriod& period, TDateTime printedAt) {
  TReportDocument document = NewDocument(TReportKind::Transactions, period, printedAt);
  // The reader holds the list by reference; Fill uses it only during this call.
  TReportFiller(*document.layout, document).Fill(list.RecordCount(), [&list](int row, const QString& field) {
    return TransactionField(list.Row(row), field);
  });
  return document;
}

TReportDocument BuildSummaryReport(jet::Dataset& rows, TReportKind kind, const TReportPeriod& period, TDateTime printedAt) {
  TReportDocument document = NewDocument(kind, period, printedAt);
  TReportFiller(*document.layout, document).Fill(rows.RecordCount(), [&rows](int row, const QString& field) {
    return rows.FieldAt(row, field);
  });
  return document;
}

jet::Dataset& ReportDataset(Tdm& dm, TReportKind kind) {
  const TReportLayout& layout = ReportLayout(kind);
  jet::Dataset& dataset = dm.SummaryDataset(layout.dataset);
  // Layouts without an order, such as the category list, get the dataset as it stands, neither
  // re-run nor sorted.
  if (layout.order.isEmpty()) return dataset;
  // An open dataset is re-run so it reflects the parameters set last; a closed one is opened.
  if (dataset.Active()) dataset.Requery();
  else dataset.Open();
  dataset.Sort(layout.order);
  return dataset;
}

TReportDocument BuildReport(Tdm& dm, TReportKind kind, const TReportPeriod& period, TDateTime printedAt) {
  // Only the transactions kind reads the transaction list; every other kind reads its summary
  // dataset.
  if (kind == TReportKind::Transactions) return BuildTransactionsReport(dm.tmTransactions, period, printedAt);
  return BuildSummaryReport(ReportDataset(dm, kind), kind, period, printedAt);
}
