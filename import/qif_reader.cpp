// The QIF reader. Each text line starts with a code character; "^" ends a
// record, and every record becomes a statement line, whatever the header
// ("!Type:...") in force says, so account or category lists come through too.
#include <string>

#include "import/import_parser.h"
#include "import/line_reader.h"
#include "import/statement_text.h"
#include "import/statement_values.h"

namespace {

class TQifReader {
 public:
  TQifReader(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks)
      : lines_(fileName), callbacks_(callbacks), monthFirst_(IsMonthFirst(dateOrder)) {}

  void Run() {
    callbacks_.Progress(kLoadStarted, 0);
    QByteArrayView line;
    while (!lines_.AtEnd() && callbacks_.Progress(kLoadStep, count_)) {
      lines_.NextLine(line);
      TakeLine(TrimBlanks(line));
    }
    callbacks_.Progress(kLoadEnded, count_);
  }

 private:
  // For "!" and "M" only the text after the first colon counts (none without a colon).
  static QByteArrayView AfterColon(QByteArrayView value) {
    const qsizetype colon = value.indexOf(':');
    return colon < 0 ? QByteArrayView() : value.sliced(colon + 1);
  }

  void TakeLine(QByteArrayView line) {
    if (line.isEmpty()) return;
    const QByteArrayView value = line.sliced(1);
    switch (line[0]) {
      case '!': SetHeader(AfterColon(value)); break;
      case 'D': date_.assign(value.data(), size_t(value.size())); break;
      case 'T': amount_.assign(value.data(), size_t(value.size())); break;
      case 'P': payee_.assign(value.data(), size_t(value.size())); break;
      case 'M': memo_.assign(AfterColon(value).data(), size_t(AfterColon(value).size())); break;
      case '^': EndRecord(); break;
      default: break;  // check number, category, cleared mark, address, splits
    }
  }

  void SetHeader(QByteArrayView value) {
    header_ = DecodeStatementText(value);
    creditCard_ = EqualsIgnoringAsciiCase(value, "QIF_CCARD");
  }

  void EndRecord() {
    auto line = std::make_unique<TTransaction>();
    if (!ParseStatementDate(QByteArrayView(date_), monthFirst_, line->tdate)) {
      if (!restarted_) {
        Restart();
        return;
      }
      line->tdate = Today();
    }
    ParseStatementAmount(QByteArrayView(amount_), *line, amountFormat_);
    line->notes = DecodeStatementText(payee_);
    line->reference = DecodeStatementText(memo_);
    line->accountKind = creditCard_ ? 2 : 0;
    line->account = header_;
    ClearRecord();
    ++count_;
    callbacks_.Line(std::move(line));
  }

  void ClearRecord() {
    date_.clear();
    amount_.clear();
    payee_.clear();
    memo_.clear();
  }

  // The first date that fails tells that the other date order is the file's:
  // the whole file is read again with it, once.
  void Restart() {
    callbacks_.Restart();
    restarted_ = true;
    monthFirst_ = !monthFirst_;
    count_ = 0;
    header_.clear();
    creditCard_ = false;
    ClearRecord();
    lines_.Rewind();
  }

  TLineReader lines_;
  const TStatementCallbacks& callbacks_;
  const TAmountFormat amountFormat_;
  bool monthFirst_;
  bool restarted_ = false;
  int count_ = 0;
  QString header_;
  bool creditCard_ = false;
  std::string date_, amount_, payee_, memo_;
};

}  // namespace

void ReadQifStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks) {
  TQifReader(fileName, dateOrder, callbacks).Run();
}
