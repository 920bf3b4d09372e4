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

  TStatementReadResult Run() {
    callbacks_.Progress(kLoadStarted, 0);
    QByteArrayView line;
    bool cancelled = false;
    while (!lines_.AtEnd()) {
      if (!callbacks_.Progress(kLoadStep, count_)) {
        cancelled = true;
        break;
      }
      lines_.NextLine(line);
      TakeLine(TrimBlanks(line));
    }
    if (!cancelled && RecordStarted()) ++result_.malformedLines;  // the last record never ended: it is lost
    callbacks_.Progress(kLoadEnded, count_);
    return result_;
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
      case 'D': Take(date_, dateSeen_, value); break;
      case 'T': Take(amount_, amountSeen_, value); break;
      case 'P': Take(payee_, payeeSeen_, value); break;
      case 'M': Take(memo_, memoSeen_, AfterColon(value)); break;
      case '^': EndRecord(); break;
      default: break;  // check number, category, cleared mark, address, splits
    }
  }

  // A field given again within a record means a record lacked its "^" and
  // runs into this one. The reading stays as it is; each missing "^" counts
  // as one malformed line, and the count goes on as if a record began here.
  void Take(std::string& field, bool& seen, QByteArrayView value) {
    if (seen) {
      ++result_.malformedLines;
      dateSeen_ = amountSeen_ = payeeSeen_ = memoSeen_ = false;
    }
    seen = true;
    field.assign(value.data(), size_t(value.size()));
  }

  bool RecordStarted() const { return dateSeen_ || amountSeen_ || payeeSeen_ || memoSeen_; }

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
    dateSeen_ = amountSeen_ = payeeSeen_ = memoSeen_ = false;
  }

  // The first date that fails tells that the other date order is the file's:
  // the whole file is read again with it, once.
  void Restart() {
    callbacks_.Restart();
    restarted_ = true;
    monthFirst_ = !monthFirst_;
    count_ = 0;
    result_ = {};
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
  bool dateSeen_ = false, amountSeen_ = false, payeeSeen_ = false, memoSeen_ = false;
  TStatementReadResult result_;
};

}  // namespace

TStatementReadResult ReadQifStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks) {
  return TQifReader(fileName, dateOrder, callbacks).Run();
}
