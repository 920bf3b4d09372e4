// The chart command: a chart's data as lines, and the chart as a PNG file.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "cli/commands.h"
#include "reports/chart_data.h"
#include "store/data_module.h"

namespace cli {
namespace {

// The offscreen renderer: a program of its own beside this one, because
// drawing needs the window system's libraries, which this program does without.
const QString kRendererName = QStringLiteral("tallyvane-chart-png");

// Picks the chart data by --kind and flattens it into lines. For pie, --period picks the current
// month or the year to date, --groups adds up by group instead of by category, and --all lifts the
// top-ten limit. For history, --category is matched without regard to case in the list of all
// categories, and its position there is turned into an id. Any other kind is a usage error.
QList<TChartLine> ChartLines(Tdm& dm, const Args& args, TDateTime month) {
  const QString kind = args.Required(QStringLiteral("kind"));
  if (kind == QLatin1String("totals")) return TotalsChartLines(TotalsChartData(dm, month));
  if (kind == QLatin1String("pie")) {
    const QString period = args.Option(QStringLiteral("period"), QStringLiteral("month"));
    if (period != QLatin1String("month") && period != QLatin1String("ytd")) throw CliError(QStringLiteral("--period takes month or ytd"), kUsage);
    return ExpensesPieLines(ExpensesPieData(dm, month, period == QLatin1String("ytd") ? TPiePeriod::YearToDate : TPiePeriod::CurrentMonth,
                                            args.Has(QStringLiteral("groups")) ? TPieGrouping::Groups : TPieGrouping::Categories,
                                            args.Has(QStringLiteral("all")) ? TPieLimit::All : TPieLimit::Top10));
  }
  if (kind == QLatin1String("history")) {
    const QString name = args.Required(QStringLiteral("category"));
    const int position = CategoryPosition(dm, ckAll, name);
    return CategoryHistoryLines(CategoryHistoryData(dm, dm.CategoryIdAt(ckAll, position), month));
  }
  throw CliError(QStringLiteral("--kind takes totals, pie or history"), kUsage);
}

// Reads a required size in pixels. A non-number, or a value outside 50 to 10000, is a usage error:
// --width 49 fails and --width 50 passes.
int Dimension(const Args& args, const QString& name) {
  bool ok = false;
  const int value = args.Required(name).toInt(&ok);
  if (!ok || value < 50 || value > 10000) throw CliError(QStringLiteral("--%1 takes a number of pixels from 50 to 10000").arg(name), kUsage);
  return value;
}

// Hands the lines, with their colours, to the renderer on its standard input.
void RenderPng(const QString& kind, const QList<TChartLine>& lines, const Args& args) {
  const int width = Dimension(args, QStringLiteral("width"));
  const int height = Dimension(args, QStringLiteral("height"));
  // The renderer is looked for only in this program's own folder, not on the search path.
  const QString renderer = QDir(QCoreApplication::applicationDirPath()).filePath(kRendererName);
  if (!QFileInfo(renderer).isExecutable()) throw CliError(QStringLiteral("the chart renderer %1 is missing").arg(renderer));
  QProcess process;
  // The renderer gets four arguments: the chart kind, the PNG path, the width and the height.
  // CmdChart has already made sure that --png comes with both sizes.
  process.start(renderer, {kind, args.Option(QStringLiteral("png")), QString::number(width), QString::number(height)});
  if (!process.waitForStarted()) throw CliError(QStringLiteral("the chart renderer did not start"));
  // Each line goes out as series, label, amount and colour number, tab-separated, ended by a
  // newline and encoded as UTF-8. Closing the write channel afterwards marks the end of the input,
  // and the wait that follows has no time limit.
  for (const TChartLine& line : lines)
    process.write((QStringList{line.series, line.label, MachineAmount(line.value), QString::number(line.color)}.join(QLatin1Char('\t')) +
                   QLatin1Char('\n'))
                      .toUtf8());
  process.closeWriteChannel();
  process.waitForFinished(-1);
  // A crash or a non-zero exit turns the renderer's trimmed standard error into the message of the
  // failure.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw CliError(QString::fromUtf8(process.readAllStandardError()).trimmed());
}

}  // namespace

// Checks the month, and that --png comes with its sizes, before the budget is opened, so a usage
// mistake fails without touching the file. The data lines are written to standard output first, as
// series, label and amount. The PNG is then drawn from the same lines, with their colours.
int CmdChart(const Args& args) {
  const TDateTime month = ParseIsoMonth(args.Required(QStringLiteral("month")), QStringLiteral("month"));
  if (args.Has(QStringLiteral("png")) && !(args.Has(QStringLiteral("width")) && args.Has(QStringLiteral("height"))))
    throw CliError(QStringLiteral("--png needs --width and --height"), kUsage);
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const QList<TChartLine> lines = ChartLines(*dm, args, month);
  for (const TChartLine& line : lines) PrintLine({line.series, line.label, MachineAmount(line.value)});
  if (args.Has(QStringLiteral("png"))) RenderPng(args.Required(QStringLiteral("kind")), lines, args);
  return kSuccess;
}

}  // namespace cli
