// tallyvane-cli read: a statement file's lines as the import window would list
// them, one tab-separated line each, printed and freed as they come.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

void AppendNumber(std::string& out, qint64 value, int width) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  for (int pad = width - int(end - digits); pad > 0; --pad) out += '0';
  out.append(digits, end);
}

// An amount with "." and as many decimals as it needs, at least two. Most
// amounts are whole cents: written from the cents, they read the same as the
// shortest exact form padded to two decimals (below 1e13 no two amounts of
// two decimals share a double).
void AppendAmount(std::string& out, double value) {
  if (value >= 0 && value < 1e13) {
    const qint64 cents = std::llround(value * 100);
    if (double(cents) / 100 == value) {
      AppendNumber(out, cents / 100, 1);
      out += '.';
      AppendNumber(out, cents % 100, 2);
      return;
    }
  }
  char digits[400];  // the longest fixed form of a double has 309 integer digits
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  const std::string_view text(digits, error == std::errc() ? size_t(end - digits) : 0);
  out += text;
  const size_t point = text.find('.');
  if (point == std::string_view::npos) out += ".00";
  else if (text.size() - point == 2) out += '0';
}

void AppendDate(std::string& out, TDateTime value) {
  int year = 0, month = 0, day = 0;
  ValueToDate(value).getDate(&year, &month, &day);
  AppendNumber(out, year, 4);
  out += '-';
  AppendNumber(out, month, 2);
  out += '-';
  AppendNumber(out, day, 2);
}

// UTF-8, with a tab, line feed or backslash written as \t, \n or \\.
void AppendText(std::string& out, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) {
      out += text.sliced(i).toUtf8().replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").toStdString();
      return;
    }
    if (c == u'\t') out += "\\t";
    else if (c == u'\n') out += "\\n";
    else if (c == u'\\') out += "\\\\";
    else out += char(c);
  }
}

void AppendLine(std::string& out, const TTransaction& line) {
  AppendDate(out, line.tdate);
  out += '\t';
  AppendNumber(out, line.typeid_, 1);
  out += '\t';
  AppendAmount(out, line.inflow);
  out += '\t';
  AppendAmount(out, line.outflow);
  out += '\t';
  AppendText(out, line.reference);
  out += '\t';
  AppendText(out, line.account);
  out += '\t';
  AppendNumber(out, line.accountKind, 1);
  out += '\t';
  AppendText(out, line.notes);
  out += '\n';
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

  void Print(const TTransaction& line) {
    AppendLine(pending_, line);
    if (pending_.size() >= kChunk) WritePending();
  }

  // The lines so far were read with the wrong date order; no further restart can come.
  void Restart() {
    pending_.clear();
    spool_.resize(0);
    spool_.seek(0);
    sink_ = &out_;
  }

  void Finish() {
    WritePending();
    if (sink_ == &spool_ && spool_.seek(0)) {
      while (!spool_.atEnd()) out_.write(spool_.read(1 << 20));
    }
    out_.flush();
  }

 private:
  static constexpr size_t kChunk = 1 << 16;

  void WritePending() {
    sink_->write(pending_.data(), qint64(pending_.size()));
    pending_.clear();
  }

  std::string pending_;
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
