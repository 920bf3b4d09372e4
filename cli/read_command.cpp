// tallyvane-cli read: a statement file's lines as the import window would list
// them, one tab-separated line each, printed and freed as they come.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "cli/commands.h"
#include "import/import_parser.h"
#include "import/statement_values.h"

namespace cli {
namespace {

const QStringList kStatementExtensions = {QStringLiteral("QIF"), QStringLiteral("CSV"), QStringLiteral("OFX"),
                                          QStringLiteral("QFX"), QStringLiteral("QBO"), QStringLiteral("OFC")};

// The option names of the CSV roles, in role order.
const QStringList kRoleNames = {QStringLiteral("date"),  QStringLiteral("account"), QStringLiteral("check"),
                                QStringLiteral("amount"), QStringLiteral("desc1"),  QStringLiteral("desc2"),
                                QStringLiteral("reference")};

QString DateOrderOption(const Args& args) {
  const QString order = args.Option(QStringLiteral("date-order"), kDateOrderMonthFirst);
  if (order != kDateOrderMonthFirst && order != kDateOrderDayFirst)
    throw CliError(QStringLiteral("--date-order takes MM/DD/YYYY or DD/MM/YYYY"), kUsage);
  return order;
}

// "--map date=0,amount=2": the roles named get their columns, the others none.
TCsvColumns ParseColumnMap(const QString& text) {
  TCsvColumns columns = TCsvMapping::NoCsvColumns();
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList parts = item.split(QLatin1Char('='));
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

// An amount with "." and as many decimals as it needs, at least two.
QString StatementAmount(double value) {
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) return text + QStringLiteral(".00");
  if (text.size() - point == 2) text += QLatin1Char('0');
  return text;
}

// A tab, line feed or backslash inside a text is written as \t, \n or \\.
QString Escaped(const QString& text) {
  if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\\')))
    return text;
  QString escaped;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) escaped += QStringLiteral("\\t");
    else if (c == QLatin1Char('\n')) escaped += QStringLiteral("\\n");
    else if (c == QLatin1Char('\\')) escaped += QStringLiteral("\\\\");
    else escaped += c;
  }
  return escaped;
}

QByteArray LineText(const TTransaction& line) {
  const QChar tab = QLatin1Char('\t');
  return (DateToIso(line.tdate) + tab + QString::number(line.typeid_) + tab + StatementAmount(line.inflow) + tab +
          StatementAmount(line.outflow) + tab + Escaped(line.reference) + tab + Escaped(line.account) + tab +
          QString::number(line.accountKind) + tab + Escaped(line.notes) + QLatin1Char('\n'))
      .toUtf8();
}

// Writes the lines to standard output as they come. While the reader may
// still start again with the other date order, the lines go to a spool file
// instead, which a restart empties: output stays right and memory flat.
class TLinePrinter {
 public:
  explicit TLinePrinter(bool mayRestart) {
    if (!out_.open(stdout, QIODevice::WriteOnly)) throw CliError(QStringLiteral("cannot write to standard output"));
    if (mayRestart && !spool_.open()) throw CliError(QStringLiteral("cannot create a temporary file"));
    sink_ = mayRestart ? static_cast<QIODevice*>(&spool_) : &out_;
    out_.write("date\ttypeid\tinflow\toutflow\treference\taccount\taccountKind\tnotes\n");
  }

  void Print(const TTransaction& line) { sink_->write(LineText(line)); }

  // The lines so far were read with the wrong date order; no further restart can come.
  void Restart() {
    spool_.resize(0);
    spool_.seek(0);
    sink_ = &out_;
  }

  void Finish() {
    if (sink_ == &spool_ && spool_.seek(0)) {
      while (!spool_.atEnd()) out_.write(spool_.read(1 << 20));
    }
    out_.flush();
  }

 private:
  QFile out_;
  QTemporaryFile spool_;
  QIODevice* sink_ = nullptr;
};

}  // namespace

int CmdRead(const Args& args) {
  const QString fileName = args.Positional(0, QStringLiteral("FILE"));
  QString dateOrder = DateOrderOption(args);
  const bool mapGiven = args.Has(QStringLiteral("map"));
  const TCsvColumns map = mapGiven ? ParseColumnMap(args.Option(QStringLiteral("map"))) : TCsvColumns{};
  if (!QFileInfo(fileName).isFile()) throw CliError(QStringLiteral("no such file: ") + fileName);
  const QString extension = StatementExtension(fileName);
  if (!kStatementExtensions.contains(extension))
    throw CliError(QStringLiteral("not a statement file (QIF, OFX, QFX, QBO, OFC or CSV): ") + fileName);

  const bool mayRestart = extension == u"QIF" || extension == u"CSV";
  TLinePrinter printer(mayRestart);
  bool csvLoaded = true;
  TStatementCallbacks callbacks;
  callbacks.onLine = [&printer](std::unique_ptr<TTransaction> line) { printer.Print(*line); };
  callbacks.onRestart = [&] {
    printer.Restart();
    dateOrder = IsMonthFirst(dateOrder) ? kDateOrderDayFirst : kDateOrderMonthFirst;
  };
  callbacks.chooseCsvMapping = [&](const QString& file) {
    TCsvMapping mapping = GuessCsvMapping(file);
    if (mapGiven) mapping.columns = map;
    csvLoaded = mapping.confirmed;
    return mapping;
  };
  ReadStatement(fileName, extension, dateOrder, callbacks);
  printer.Finish();
  Err() << "date order: " << dateOrder << '\n';
  return csvLoaded ? kSuccess : kFailure;
}

}  // namespace cli
