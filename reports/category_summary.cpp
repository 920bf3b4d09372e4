// The category summary datasets, their fields, and their refresh.
#include "reports/category_summary.h"

#include "reports/period.h"
#include "reports/period_sums.h"
#include "reports/regional_format.h"
#include "reports/totals_index.h"
#include "store/data_module.h"

namespace {

// The separator that SummaryText places between statement lines.
const QString kCrLf = QStringLiteral("\r\n");

// The statement of quCategories, line by line; the other summaries are made
// from it by the exact changes below.
const QStringList kCategoriesLines{
    QStringLiteral("select a.catid, last(a.ctypeid) as ctypeid, last(iif(a.groupname is null, '', a.groupname)) as groupname, "
                   "last(a.name) as name, last(a.backcolor) as backcolor, sum(a.tcount) as tcount, sum(a.inflow) as inflow, "
                   "sum(a.outflow) as outflow, sum(a.inflowYTD) as inflowYTD, sum(a.outflowYTD) as outflowYTD, "
                   "sum(iif(a.ctypeid=2, 1, -1)*(a.inflowYTD-a.outflowYTD)) as YTDNet from ("),
    QStringLiteral("SELECT t.catid, last(c.typeid) as ctypeid, last(c.groupname) as groupname, last(c.name) as name, "
                   "last(c.backcolor) as backcolor, sum(iif(t.tdate>=:from_date1, 1, 0)) as tcount, "
                   "sum(iif(t.tdate>=:from_date2, t.inflow, 0.00)) AS inflow, sum(iif(t.tdate>=:from_date3, t.outflow, 0.00)) as outflow,  "
                   "sum(t.inflow) AS inflowYTD, sum(t.outflow) as outflowYTD FROM transactions t left join categories c on c.catid=t.catid "
                   "where t.tdate >= :from_date and t.tdate < :to_date group by t.catid"),
    QStringLiteral("union all"),
    QStringLiteral("select catid, typeid as ctypeid, groupname, name, backcolor, 0 as tcount, 0.0 as inflow, 0.0 as outflow, "
                   "0.0 as inflowYTD, 0.0 as outflowYTD from categories"),
    QStringLiteral(") as a"),
    QStringLiteral("group by a.catid"),
};

// Line 2 asked of the kept month sums (reports/period_sums.h): the same
// fields over the window's months instead of its transactions. The window's
// dates are first days of months, so "month >= a first day" holds exactly for
// the transactions dated from that day on.
const QString kKeptLine = QStringLiteral(
    "SELECT s.catid, last(c.typeid) as ctypeid, last(c.groupname) as groupname, last(c.name) as name, "
    "last(c.backcolor) as backcolor, sum(iif(s.month>=:from_date1, s.tcount, 0)) as tcount, "
    "total(iif(s.month>=:from_date2, s.inflow, 0))/10000.0 AS inflow, total(iif(s.month>=:from_date3, s.outflow, 0))/10000.0 as outflow, "
    "total(s.inflow)/10000.0 AS inflowYTD, total(s.outflow)/10000.0 as outflowYTD FROM %1 s left join categories c on c.catid=s.catid "
    "where s.month >= :from_date and s.month < :to_date group by s.catid");

// Replaces a text that must be present in the line.
void Change(QStringList& lines, int line, const QString& from, const QString& to) {
  // In debug builds, a base statement that no longer holds the text stops here; in other builds
  // the replace simply finds nothing.
  Q_ASSERT(lines[line].contains(from));
  lines[line].replace(from, to);
}

// The money fields of every summary use the list's money format.
const QString kMoneyFormat = kMoneyListFormat;

}  // namespace

// :from_date and :to_date are set from the period window, and :catid from the current summary row
// (SetTransCatCategory).
const QString kTransCatSql = QStringLiteral(
    "select t.* from transactions t where t.catid = :catid and t.tdate >= :from_date and t.tdate < :to_date\r\n"
    "order by t.tdate");

namespace {
// The summary's text for the kind, made from the lines of quCategories.
QString SummaryText(TSummaryKind kind, QStringList lines) {
  // Categories keeps the lines as they are. Color removes the group column from the outer select,
  // the transactions part and the categories part, then regroups by backcolor before catid so that
  // rows of one colour sit together. Both group kinds keep a null group null instead of turning it
  // into '', and they recode the types: transaction rows get 1 for income and 2 otherwise, and
  // category rows get 10 for income and 20 otherwise.
  switch (kind) {
    case TSummaryKind::Categories: break;
    case TSummaryKind::Color:
      // An empty replacement removes the text, including its trailing comma and space.
      Change(lines, 0, QStringLiteral("last(iif(a.groupname is null, '', a.groupname)) as groupname, "), {});
      Change(lines, 1, QStringLiteral("last(c.groupname) as groupname, "), {});
      Change(lines, 3, QStringLiteral("groupname, "), {});
      // The whole last line is replaced, so no Change check guards it.
      lines[5] = QStringLiteral("group by a.backcolor, a.catid");
      break;
    case TSummaryKind::GroupYtd:
    case TSummaryKind::Group12:
      Change(lines, 0, QStringLiteral("last(iif(a.groupname is null, '', a.groupname)) as groupname"),
             QStringLiteral("last(a.groupname) as groupname"));
      Change(lines, 1, QStringLiteral("last(c.typeid) as ctypeid"), QStringLiteral("last(iif(c.typeid=2, 1, 2)) as ctypeid"));
      Change(lines, 3, QStringLiteral("typeid as ctypeid"), QStringLiteral("iif(typeid=2, 10, 20) as ctypeid"));
      break;
  }
  return lines.join(kCrLf);
}
}  // namespace

// The base lines are passed by value, so the kind's changes never touch the shared constant.
QString CategorySummarySql(TSummaryKind kind) { return SummaryText(kind, kCategoriesLines); }

TKeptQuery CategorySummaryQuery(TSummaryKind kind) {
  QStringList kept = kCategoriesLines;
  kept[1] = kKeptLine.arg(kKeptMonthSums);
  // Holds the text over transactions, the text over the kept month sums, the names of the window's
  // start and end parameters, and every date parameter that both texts use.
  return {CategorySummarySql(kind), SummaryText(kind, kept), QStringLiteral("from_date"), QStringLiteral("to_date"),
          {QStringLiteral("from_date"), QStringLiteral("from_date1"), QStringLiteral("from_date2"), QStringLiteral("from_date3"),
           QStringLiteral("to_date")}};
}

QList<TSummaryField> CategorySummaryFields(TSummaryKind kind) {
  // Every money field has size 0 and precision 19; only the tag differs.
  auto money = [](const QString& name, const QString& label, int tag) {
    return TSummaryField{name, label, tag, kMoneyFormat, 0, 19};
  };
  QList<TSummaryField> fields{
      {QStringLiteral("catid"), {}, 0, {}, 0, 0},
      {QStringLiteral("name"), QStringLiteral("Category"), 0, {}, 255, 0},
      {QStringLiteral("groupname"), QStringLiteral("Group"), 0, {}, 255, 0},
      {QStringLiteral("ctypeid"), QStringLiteral("Type"), 0, {}, 0, 0},
      {QStringLiteral("tcount"), QStringLiteral("Count"), 0, kCountFormat, 0, 0},
      money(QStringLiteral("inflow"), QStringLiteral("In"), 0),
      money(QStringLiteral("outflow"), QStringLiteral("Out"), 0),
      money(QStringLiteral("inflowYTD"), QStringLiteral("YTD In"), kYearToDateTag),
      money(QStringLiteral("outflowYTD"), QStringLiteral("YTD Out"), kYearToDateTag),
      money(QStringLiteral("YTDNet"), QStringLiteral("YTD Net"), kYearToDateTag),
      {QStringLiteral("backcolor"), {}, 0, {}, 255, 0},
  };
  // Index 2 is groupname, which the Color statement no longer selects.
  if (kind == TSummaryKind::Color) fields.removeAt(2);
  return fields;
}

QString SummaryTypeText(TSummaryKind kind, const QVariant& ctypeid) {
  // A null type shows nothing. Otherwise the same code reads differently by kind: 2 shows "Income"
  // in Categories and Color but nothing in the group reports, where 10 shows "Income".
  if (ctypeid.isNull()) return {};
  const bool group = kind == TSummaryKind::GroupYtd || kind == TSummaryKind::Group12;
  switch (ctypeid.toInt()) {
    case 1: return group ? QString() : QStringLiteral("Expense");
    case 2: return group ? QString() : QStringLiteral("Income");
    case 10: return group ? QStringLiteral("Income") : QString();
    case 20: return group ? QStringLiteral("Expense") : QString();
    default: return {};
  }
}

jet::Dataset& Tdm::SummaryDataset(TSummaryKind kind) {
  switch (kind) {
    case TSummaryKind::Color: return quCategoriesColor;
    case TSummaryKind::GroupYtd: return quMonthlyReport;
    case TSummaryKind::Group12: return quLast12MonthsReport;
    case TSummaryKind::Categories: break;
  }
  // Categories, and any value outside the enum, fall through to quCategories.
  return quCategories;
}

void Tdm::RefreshCategorySummary(int catid) {
  if (!IsConnected()) return;
  const TPeriodWindow window = PeriodWindow(PeriodStart, PeriodEnd);
  // All four datasets get their parameters here, but only quCategories and the detail are opened
  // or re-run below.
  for (TSummaryKind kind : {TSummaryKind::Categories, TSummaryKind::Color, TSummaryKind::GroupYtd, TSummaryKind::Group12}) {
    jet::Dataset* summary = &SummaryDataset(kind);
    // Group12 starts at the window's last-twelve-months start and the others at the year start;
    // from_date1 to from_date3 take the month start, so the plain columns cover the month and the
    // YTD columns cover the whole window.
    const TDateTime windowStart = kind == TSummaryKind::Group12 ? window.last12Start : window.yearStart;
    SetQueryParam(summary, QStringLiteral("from_date"), windowStart, TParamType::Date);
    for (const char* monthStart : {"from_date1", "from_date2", "from_date3"})
      SetQueryParam(summary, QLatin1String(monthStart), window.monthStart, TParamType::Date);
    SetQueryParam(summary, QStringLiteral("to_date"), window.monthEnd, TParamType::Date);
  }

  // The dataset's filter (the category search) stays on: a re-run applies it
  // to the new rows, and the located row is looked for among the shown ones.
  if (quCategories.Active()) {
    // A negative catid means "keep the current row": its catid is saved before the re-run so that
    // the same category can be found again. A null key leaves catid negative, so nothing is
    // located.
    if (catid < 0 && !quCategories.Eof()) {
      const QVariant current = quCategories.Field(QStringLiteral("catid"));
      if (!current.isNull()) catid = current.toInt();
    }
    quCategories.Requery();
  } else {
    quCategories.Open();
  }
  if (catid >= 0) LocateSummaryRow(catid);

  // Called before the detail query is opened or re-run.
  EnsureCategoryDatesIndex(dbConnection);
  // The end date comes first and the start second.
  SetPeriodParams(&quTransCat, window.monthEnd, window.monthStart);
  // Reads the summary's current row, which the re-run and the locate above have just set; with no
  // row the parameter becomes null.
  SetTransCatCategory();
  if (quTransCat.Active()) quTransCat.Requery();
  else quTransCat.Open();
}

void Tdm::LocateCategory(int catid) {
  if (!IsConnected() || catid < 0) return;
  try {
    // The detail is re-run only when the category was found; an engine error leaves both lists as
    // they were.
    if (LocateSummaryRow(catid)) RefreshTransCatDetail();
  } catch (const jet::EngineError&) {
    // a category that cannot be shown leaves the list where it was
  }
}

bool Tdm::LocateSummaryRow(int catid) {
  // An inactive dataset is not searched and gives false.
  return quCategories.Active() && quCategories.Locate(QStringLiteral("catid"), catid);
}

bool Tdm::SetTransCatCategory() {
  // Without a current row the parameter is set to a null QVariant.
  const bool hasRow = quCategories.Active() && !quCategories.Eof();
  const QVariant catid = hasRow ? quCategories.Field(QStringLiteral("catid")) : QVariant();
  return SetQueryParam(&quTransCat, QStringLiteral("catid"), catid, TParamType::Integer);
}

void Tdm::RefreshTransCatDetail() {
  if (!IsConnected()) return;
  // Re-runs only when the parameter was set and the detail is open; an inactive detail waits until
  // RefreshCategorySummary opens it.
  if (SetTransCatCategory() && quTransCat.Active()) quTransCat.Requery();
}
