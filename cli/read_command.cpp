// tallyvane-cli read: a statement file's lines as the import window would list
// them, one tab-separated line each, printed and freed as they come.
#include <QFileInfo>

#include "cli/commands.h"
#include "cli/statement_output.h"
#include "import/import_parser.h"
#include "import/statement_values.h"

namespace cli {
namespace {

// Compared with the upper-case extension that StatementExtension returns.
const QStringList kStatementExtensions = {QStringLiteral("QIF"), QStringLiteral("CSV"), QStringLiteral("OFX"),
                                          QStringLiteral("QFX"), QStringLiteral("QBO"), QStringLiteral("OFC")};

// The option names of the CSV roles, in role order.
const QStringList kRoleNames = {QStringLiteral("date"),  QStringLiteral("account"), QStringLiteral("check"),
                                QStringLiteral("amount"), QStringLiteral("desc1"),  QStringLiteral("desc2"),
                                QStringLiteral("reference")};

// Without --date-order the month-first order is used; any other text is a usage error.
QString DateOrderOption(const Args& args) {
  const QString order = args.Option(QStringLiteral("date-order"), kDateOrderMonthFirst);
  if (order != kDateOrderMonthFirst && order != kDateOrderDayFirst)
    throw CliError(QStringLiteral("--date-order takes MM/DD/YYYY or DD/MM/YYYY"), kUsage);
  return order;
}

// "--map date=0,amount=2": the roles named get their columns, the others none.
TCsvColumns ParseColumnMap(const QString& text) {
  // Starting from NoCsvColumns leaves unnamed roles with no column. "date=0,amount=2" sets roles 0
  // and 3. A repeated role keeps its last column, -1 clears a role, and an item without "=" is a
  // usage error.
  TCsvColumns columns = TCsvMapping::NoCsvColumns();
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList parts = item.split(QLatin1Char('='));
    // The role index is the name's position in kRoleNames.
    const qsizetype role = parts.size() == 2 ? kRoleNames.indexOf(parts[0].trimmed()) : -1;
    bool ok = false;
    const int column = role >= 0 ? parts[1].trimmed().toInt(&ok) : -1;
    if (role < 0 || !ok || column < -1)
      throw CliError(QStringLiteral("--map takes ROLE=INDEX,... with ROLE one of %1 and INDEX a column from 0, or -1")
                         .arg(kRoleNames.join(QStringLiteral(", "))),
                     kUsage);
    columns[size_t(role)] = column;
  }
  return columns;
}

}  // namespace

int CmdRead(const Args& args) {
  const QString fileName = args.Positional(0, QStringLiteral("FILE"));
  // Not const, because each restart flips the order.
  QString dateOrder = DateOrderOption(args);
  const bool mapGiven = args.Has(QStringLiteral("map"));
  // The map is parsed before the file checks, so a bad --map is a usage error even when the file
  // does not exist.
  const TCsvColumns map = mapGiven ? ParseColumnMap(args.Option(QStringLiteral("map"))) : TCsvColumns{};
  if (!QFileInfo(fileName).isFile()) throw CliError(QStringLiteral("no such file: ") + fileName);
  const QString extension = StatementExtension(fileName);
  if (!kStatementExtensions.contains(extension))
    throw CliError(QStringLiteral("not a statement file (QIF, OFX, QFX, QBO, OFC or CSV): ") + fileName);

  // Only QIF and CSV readers can restart, and the printer is told so when it is made.
  const bool mayRestart = extension == u"QIF" || extension == u"CSV";
  TStatementPrinter printer(mayRestart);
  bool csvLoaded = true;
  TStatementCallbacks callbacks;
  callbacks.onLine = [&printer](std::unique_ptr<TTransaction> line) { printer.Print(*line); };
  // Each restart resets the printer and flips the date order. Because the order is captured by
  // reference, the line printed at the end shows the order in effect after the last restart.
  callbacks.onRestart = [&] {
    printer.Restart();
    dateOrder = IsMonthFirst(dateOrder) ? kDateOrderDayFirst : kDateOrderMonthFirst;
  };
  callbacks.chooseCsvMapping = [&](const QString& file) {
    TCsvMapping mapping = GuessCsvMapping(file);
    // --map replaces the guessed columns, but the confirmed flag still comes from the guess, and
    // that flag decides the exit code.
    if (mapGiven) mapping.columns = map;
    csvLoaded = mapping.confirmed;
    return mapping;
  };
  ReadStatement(fileName, extension, dateOrder, callbacks);
  printer.Finish();
  // The date order goes to standard error, so standard output holds only the statement lines.
  Err() << "date order: " << dateOrder << '\n';
  return csvLoaded ? kSuccess : kFailure;
}

}  // namespace cli
