// The two CSV exports of Tdm.
#include "reports/csv_export.h"

#include <QDate>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <QStringList>

#include "reports/regional_format.h"
#include "store/data_module.h"

namespace {

// Writes lines into a temporary file beside the target, which takes the
// target's place only when complete: a failure (a full disk) leaves an
// earlier file of that name as it was. Failures raise EInOutError with the
// system's reason.
class CsvWriter {
 public:
  explicit CsvWriter(const QString& fileName) : file_(fileName) {
    if (!file_.open(QIODevice::WriteOnly))
      throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
  }
  void WriteLine(const QStringList& fields) {
    const QByteArray line = (fields.join(separator_) + QStringLiteral("\r\n")).toUtf8();
    if (file_.write(line) != line.size()) Fail();
  }
  // The buffer is written out first: commit() would put a file whose last
  // write failed in place all the same. A failed flush leaves no reason in
  // errorString() ("Unknown error"): the system's own is taken.
  void Close() {
    errno = 0;
    if (!file_.flush()) Fail(errno);
    if (!file_.commit()) Fail();
  }

 private:
  [[noreturn]] void Fail(int systemError = 0) {
    const QString reason = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : file_.errorString();
    const QString message = QStringLiteral("Cannot write file \"%1\". %2").arg(file_.fileName(), reason);
    file_.cancelWriting();
    throw EInOutError(message);
  }

  QSaveFile file_;
  const QString separator_ = ListSeparator();
};

QString Amount(double value) { return Tdm::CsvQuote(FormatFloat(kMoneyListFormat, value)); }

// A text field (a name, a group, notes). One that starts with "=", "+", "-"
// or "@" would run as a formula when a spreadsheet opens the file: an
// apostrophe in front makes the spreadsheet show it as the text it is.
QString Text(const QString& text) {
  const bool formula = !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
  return Tdm::CsvQuote(formula ? QLatin1Char('\'') + text : text);
}

// A whole number as plain text; empty when the field is empty.
QString PlainNumber(const QVariant& value) { return value.isNull() ? QString() : QString::number(value.toLongLong()); }

}  // namespace

QString Tdm::CsvQuote(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  // The list separator too: in a region whose separator is ";" a field holding
  // one would otherwise split into two columns.
  const bool enclose = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
                       text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) || text.contains(ListSeparator());
  return enclose ? QLatin1Char('"') + quoted + QLatin1Char('"') : quoted;
}

void Tdm::ExportCategoriesCsv(const QString& fileName, TDateTime calendarDate) {
  CsvWriter writer(fileName);
  writer.WriteLine({QStringLiteral("Year/Month"), QStringLiteral("Category"), QStringLiteral("Group"), QStringLiteral("Type"),
                    QStringLiteral("Count"), QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("YTD_In"),
                    QStringLiteral("YTD_Out"), QStringLiteral("YTD_Net")});
  if (quCategories.Active()) {
    const QDate month = ValueToDate(calendarDate);
    const QString yearMonth = CsvQuote(QString::number(month.year()) + DateSeparator() +
                                       QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')));
    // Read by position: the current row, and the grids that follow it, stay put.
    for (int row = 0; row < quCategories.RecordCount(); ++row) {
      auto field = [&](const char* name) { return quCategories.FieldAt(row, QLatin1String(name)); };
      writer.WriteLine({yearMonth, Text(field("name").toString()), Text(field("groupname").toString()),
                        CsvQuote(PlainNumber(field("ctypeid"))), CsvQuote(PlainNumber(field("tcount"))),
                        Amount(field("inflow").toDouble()), Amount(field("outflow").toDouble()),
                        Amount(field("inflowYTD").toDouble()), Amount(field("outflowYTD").toDouble()),
                        Amount(field("YTDNet").toDouble())});
    }
  }
  writer.Close();
}

void Tdm::ExportTransactionsCsv(const QString& fileName) {
  CsvWriter writer(fileName);
  writer.WriteLine({QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Notes"), QStringLiteral("In"),
                    QStringLiteral("Out")});
  // Read by index: the list's current row does not move.
  for (int i = 0; tmTransactions.Active() && i < tmTransactions.RecordCount(); ++i) {
    const TTransactionRow& row = tmTransactions.Row(i);
    writer.WriteLine({CsvQuote(ShortDateText(row.tdate)), Text(row.name), Text(row.notes), Amount(row.inflow),
                      Amount(row.outflow)});
  }
  writer.Close();
}
