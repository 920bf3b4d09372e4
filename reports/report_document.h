// A printed report filled from the budget: its texts and its bands, group
// headers, data lines and lines of totals in print order, every value
// already formatted. The renderer only places and paints them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/utils.h"
#include "reports/report_layouts.h"
#include "store/business_model.h"

class Tdm;
class TTransactionList;
namespace jet {
class Dataset;
}

// What the report variables are made of: the calendar, the day of a day
// period and the transaction list's search text (empty for none).
struct TReportPeriod {
  TDateTime calendarDate = 0;
  bool dayPeriod = false;
  TDateTime day = 0;
  QString searchText;
};

// The texts of the variables "period", "period1" and "period12"; empty for
// any other name.
QString ReportVariable(const QString& name, const TReportPeriod& period);

enum class TBandKind { GroupHeader, Data, GroupFooter, ColumnFooter, Summary };

struct TReportBand {
  TBandKind kind = TBandKind::Data;
  int level = 0;  // the group level of headers and footers, 0 the outermost
  int line = 0;  // data: the line number within its group, from 1 (odd lines print white)
  // Data and totals: one text per column of the layout (empty under the
  // columns a total leaves out). A group header: its caption.
  QStringList cells;
  // The colour swatch of a group header: the group's colour, or none for the
  // window colour (a group without colour).
  std::optional<TColor> swatch;
};

struct TReportDocument {
  const TReportLayout* layout = nullptr;
  QString title;
  QString period;  // the text of the layout's period variable
  QString stamp;  // the print date and time
  std::vector<TReportBand> bands;
};

// Fills the report from the rows of the data module that it reads: the
// transaction list as shown, the category list as shown, or a summary dataset
// re-run and put in its order. printedAt is the moment of the stamp.
TReportDocument BuildReport(Tdm& dm, TReportKind kind, const TReportPeriod& period, TDateTime printedAt);

// The parts, for callers that hold their own rows.
TReportDocument BuildTransactionsReport(const TTransactionList& list, const TReportPeriod& period, TDateTime printedAt);
TReportDocument BuildSummaryReport(jet::Dataset& rows, TReportKind kind, const TReportPeriod& period, TDateTime printedAt);
// Re-runs (or opens) the summary dataset of a group or colour report with
// the period's parameters last set and gives it the report's order; the
// category list's own dataset is returned as shown.
jet::Dataset& ReportDataset(Tdm& dm, TReportKind kind);
