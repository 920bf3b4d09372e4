// The two CSV exports of Tdm.
#include "reports/csv_export.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include "reports/regional_format.h"
#include "store/data_module.h"

namespace {

// Writes lines to a new or emptied file; failures raise EInOutError.
class CsvWriter {
 public:
  explicit CsvWriter(const QString& fileName) : file_(fileName) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
  }
  void WriteLine(const QStringList& fields) {
    const QByteArray line = (fields.join(separator_) + QStringLiteral("\r\n")).toUtf8();
    if (file_.write(line) != line.size()) Fail();
  }
  void Close() {
    if (!file_.flush()) Fail();
    file_.close();
  }

 private:
  [[noreturn]] void Fail() {
    const QString message = QStringLiteral("Cannot write file \"%1\". %2").arg(file_.fileName(), file_.errorString());
    file_.close();
    throw EInOutError(message);
  }

  QFile file_;
  const QString separator_ = ListSeparator();
};

QString Amount(double value) { return Tdm::CsvQuote(FormatFloat(kMoneyListFormat, value)); }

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
      writer.WriteLine({yearMonth, CsvQuote(field("name").toString()), CsvQuote(field("groupname").toString()),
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
    writer.WriteLine({CsvQuote(ShortDateText(row.tdate)), CsvQuote(row.name), CsvQuote(row.notes), Amount(row.inflow),
                      Amount(row.outflow)});
  }
  writer.Close();
}
