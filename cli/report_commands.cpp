// Report commands: the category summaries, the month's totals, the CSV export.
#include <QDate>
#include <algorithm>

#include "cli/commands.h"
#include "reports/csv_export.h"
#include "reports/report_document.h"
#include "reports/report_pdf.h"
#include "reports/totals_texts.h"
#include "store/data_module.h"

namespace cli {
namespace {

// Maps --report names to summary kinds; any other name is a usage error.
TSummaryKind ParseReport(const QString& name) {
  if (name == QLatin1String("categories")) return TSummaryKind::Categories;
  if (name == QLatin1String("color")) return TSummaryKind::Color;
  if (name == QLatin1String("group-ytd")) return TSummaryKind::GroupYtd;
  if (name == QLatin1String("group-12")) return TSummaryKind::Group12;
  throw CliError(QStringLiteral("--report takes categories, color, group-ytd or group-12"), kUsage);
}

// The order each summary is shown in.
QStringList NaturalOrder(TSummaryKind kind) {
  // Categories falls out of the switch to the catid order below.
  switch (kind) {
    case TSummaryKind::Color: return {QStringLiteral("backcolor"), QStringLiteral("name")};
    case TSummaryKind::GroupYtd:
    case TSummaryKind::Group12: return {QStringLiteral("ctypeid"), QStringLiteral("groupname"), QStringLiteral("name")};
    case TSummaryKind::Categories: break;
  }
  return {QStringLiteral("catid")};
}

// The summaries do not all have the same columns, so a field the dataset lacks prints as an empty
// value.
QString Text(jet::Dataset& dataset, const QString& field) {
  return dataset.FieldIndex(field) < 0 ? QString() : dataset.Field(field).toString();
}

QString Integer(jet::Dataset& dataset, const QString& field) {
  // A null value prints empty; any other value prints as a whole number.
  const QVariant value = dataset.Field(field);
  return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// Opens the budget with the period set to the month of --month.
std::unique_ptr<Tdm> OpenMonth(const Args& args, double* month) {
  *month = ParseIsoMonth(args.Required(QStringLiteral("month")), QStringLiteral("month"));
  // The month is parsed before the budget is opened, so a bad --month never opens the file. The
  // parsed month also goes back to the caller.
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  dm->SetMonthPeriod(*month);
  return dm;
}

// --day takes the day of the month (dd) or a whole date in the month.
double ParseDayOfMonth(const QString& text, double month) {
  // A plain number is a day of the month. With --month 2024-04, "15" gives the month's value plus
  // 14, and "31" is rejected because April has 30 days. Text that is not a number must be a whole
  // date lying in that month.
  bool isNumber = false;
  const int day = text.toInt(&isNumber);
  if (!isNumber) {
    const double date = ParseIsoDate(text, QStringLiteral("day"));
    if (MonthKey(date) != MonthKey(month)) throw CliError(QStringLiteral("--day must lie in --month"), kUsage);
    return date;
  }
  const QDate first = ValueToDate(month);
  if (day < 1 || day > first.daysInMonth()) throw CliError(QStringLiteral("--day must be a day of --month"), kUsage);
  return month + day - 1;
}

// One "name<TAB>amount" line.
void PrintValue(const char* name, double value) { Out() << name << '\t' << MachineAmount(value) << '\n'; }

}  // namespace

int CmdSummary(const Args& args) {
  // Without --report the category summary is shown.
  const TSummaryKind kind = ParseReport(args.Option(QStringLiteral("report"), QStringLiteral("categories")));
  double month = 0;
  std::unique_ptr<Tdm> dm = OpenMonth(args, &month);
  // The category summary is refreshed first. Every kind reads its dataset after this refresh, and
  // each is then sorted into its natural order.
  dm->RefreshCategorySummary(-1);
  jet::Dataset& summary = dm->SummaryDataset(kind);
  if (kind != TSummaryKind::Categories) summary.Requery();  // the reports re-run their own dataset
  summary.Sort(NaturalOrder(kind));
  for (summary.First(); !summary.Eof(); summary.Next()) {
    // Every kind prints the same columns: catid, ctypeid, groupname, name and tcount, then five
    // amounts, then backcolor.
    QStringList fields{Integer(summary, QStringLiteral("catid")), Integer(summary, QStringLiteral("ctypeid")),
                       Text(summary, QStringLiteral("groupname")), Text(summary, QStringLiteral("name")),
                       Integer(summary, QStringLiteral("tcount"))};
    for (const char* amount : {"inflow", "outflow", "inflowYTD", "outflowYTD", "YTDNet"})
      fields << MachineAmount(summary.AsFloat(QLatin1String(amount)));
    fields << Text(summary, QStringLiteral("backcolor"));
    Out() << fields.join(QLatin1Char('\t')) << '\n';
  }
  return kSuccess;
}

int CmdTotals(const Args& args) {
  double month = 0;
  std::unique_ptr<Tdm> dm = OpenMonth(args, &month);
  if (args.Has(QStringLiteral("day"))) {
    const double day = ParseIsoDate(args.Option(QStringLiteral("day")), QStringLiteral("day"));
    if (MonthKey(day) != MonthKey(month)) throw CliError(QStringLiteral("--day must lie in --month"), kUsage);
    dm->SetDayPeriod(day);
  }
  // Runs after any --day narrowing. The actual totals are computed before the expected totals are
  // updated.
  dm->ComputeActualTotals(TRunningTotal::Now);
  dm->UpdateExpectedTotals();
  PrintValue("ActualIncome", dm->ActualIncome);
  PrintValue("ActualExpenses", dm->ActualExpenses);
  PrintValue("ActualNet", dm->ActualNet);
  PrintValue("ExpectedIncome", dm->ExpectedIncome);
  PrintValue("ExpectedExpenses", dm->ExpectedExpenses);
  PrintValue("ExpectedTotal", ExpectedTotal(*dm));
  PrintValue("RunningTotal", dm->RunningTotal);

  std::vector<TDailyTotal*> days;
  // The daily totals are copied out and stable-sorted by Day, so the lines come in day order and
  // equal days keep their stored order.
  for (int i = 0; i < dm->DailyTotals.Count(); ++i) days.push_back(dm->DailyTotals.Items(i));
  std::stable_sort(days.begin(), days.end(), [](const TDailyTotal* a, const TDailyTotal* b) { return a->Day < b->Day; });
  for (const TDailyTotal* day : days)
    Out() << "day\t" << day->Day << '\t' << MachineAmount(day->Income) << '\t' << MachineAmount(day->Expenses) << '\t'
          << MachineAmount(day->Refunds) << '\n';
  return kSuccess;
}

int CmdExport(const Args& args) {
  const bool transactions = args.Has(QStringLiteral("transactions"));
  // Giving both options or neither gives equal values here, and either way it is a usage error.
  if (transactions == args.Has(QStringLiteral("categories")))
    throw CliError(QStringLiteral("give one of --transactions and --categories"), kUsage);
  // The output path is the second positional word.
  const QString output = args.Positional(1, QStringLiteral("OUTPUT"));
  double month = 0;
  std::unique_ptr<Tdm> dm = OpenMonth(args, &month);
  try {
    if (transactions) {
      dm->RefreshTransactionList(0);  // the whole month in date order, no search
      dm->ExportTransactionsCsv(output);
    } else {
      dm->RefreshCategorySummary(-1);
      dm->ExportCategoriesCsv(output, month);
    }
  } catch (const EInOutError& e) {
    // Converted to a CliError so that main reports the write failure with exit code 1.
    throw CliError(e.Message());
  }
  return kSuccess;
}

int CmdReport(const Args& args) {
  TReportKind kind = TReportKind::Transactions;
  if (!ReportKindFromName(args.Required(QStringLiteral("kind")), &kind))
    throw CliError(QStringLiteral("--kind takes ") + ReportKindNames().join(QLatin1Char('|')), kUsage);
  const QString output = args.Required(QStringLiteral("pdf"));
  double month = 0;
  std::unique_ptr<Tdm> dm = OpenMonth(args, &month);
  TReportPeriod period;
  // The calendar date is the month, unless --day is given. Then both the day and the calendar date
  // become that day, and the data module gets the day period too.
  period.calendarDate = month;
  if (args.Has(QStringLiteral("day"))) {
    period.dayPeriod = true;
    period.day = period.calendarDate = ParseDayOfMonth(args.Option(QStringLiteral("day")), month);
    dm->SetDayPeriod(period.day);
  }
  // The search text is the one of the window's lists: it filters the
  // transactions and the category list, and the period line names it.
  period.searchText = args.Option(QStringLiteral("search"));
  // The transaction search is set before the transaction list is refreshed. The category search is
  // set only after the category summary has been refreshed.
  dm->SetSearchText(ssTransactions, period.searchText);
  dm->RefreshTransactionList(0);
  dm->RefreshCategorySummary(-1);
  dm->SetSearchText(ssCategories, period.searchText);
  const TReportDocument document = BuildReport(*dm, kind, period, Now());
  // A false return from WriteReportPdf is reported as a failure with the output path.
  if (!WriteReportPdf(document, output)) throw CliError(QStringLiteral("cannot write ") + output);
  return kSuccess;
}

}  // namespace cli
