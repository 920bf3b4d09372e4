// The OFX reader (also QFX, QBO and OFC). The document is not parsed as a
// tree: the text from the start marker on is cut into (tag, value) pairs and a
// small state machine walks them, so the tag-per-line form without closing
// tags and the form with closing tags read alike. A value is the text between
// a tag's ">" and the next "<", trimmed, joined without separator when it runs
// over several lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "import/import_parser.h"
#include "import/line_reader.h"
#include "import/statement_text.h"
#include "import/statement_values.h"

namespace {

// Text joined from several lines is kept up to this size: a value beyond it
// is cut off, and a "<" whose ">" does not follow within it starts no tag.
// Single lines are kept whole.
constexpr qsizetype kMaxJoinedText = 64 * 1024;

enum class TOfxTag {
  Other, StatementBank, StatementCreditCard, AccountId, TransactionStart, TransactionEnd,
  PostingDate, Amount, Identifier, CheckNumber, Name, Memo,
};

template <size_t N>
bool Is(QByteArrayView tag, const char (&name)[N]) {
  return tag.size() == qsizetype(N - 1) && std::memcmp(tag.data(), name, N - 1) == 0;
}

TOfxTag KnownTag(QByteArrayView tag) {
  switch (tag.size()) {
    case 6:
      if (Is(tag, "<NAME>")) return TOfxTag::Name;
      if (Is(tag, "<MEMO>")) return TOfxTag::Memo;
      break;
    case 7:
      if (Is(tag, "<FITID>")) return TOfxTag::Identifier;
      break;
    case 8:
      if (Is(tag, "<TRNAMT>")) return TOfxTag::Amount;
      if (Is(tag, "<STMTRS>")) return TOfxTag::StatementBank;
      if (Is(tag, "<ACCTID>")) return TOfxTag::AccountId;
      break;
    case 9:
      if (Is(tag, "<STMTTRN>")) return TOfxTag::TransactionStart;
      break;
    case 10:
      if (Is(tag, "</STMTTRN>")) return TOfxTag::TransactionEnd;
      if (Is(tag, "<DTPOSTED>")) return TOfxTag::PostingDate;
      if (Is(tag, "<CHECKNUM>")) return TOfxTag::CheckNumber;
      if (Is(tag, "<CCSTMTRS>")) return TOfxTag::StatementCreditCard;
      break;
  }
  return TOfxTag::Other;
}

// Tags are compared in upper case. The account type, the statement period and
// the transaction type are not used, so their tags count as other tags.
TOfxTag TagOf(QByteArrayView text) {
  constexpr qsizetype kLongestTag = 10;
  if (text.size() > kLongestTag) return TOfxTag::Other;
  const TOfxTag tag = KnownTag(text);
  if (tag != TOfxTag::Other) return tag;
  char upper[kLongestTag];
  bool lowerCase = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    lowerCase |= c >= 'a' && c <= 'z';
    upper[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  return lowerCase ? KnownTag(QByteArrayView(upper, text.size())) : TOfxTag::Other;
}

// The position of the byte in data[from, end), or -1.
inline qsizetype FindByte(const char* data, qsizetype from, qsizetype end, char byte) {
  const void* hit = std::memchr(data + from, byte, size_t(end - from));
  return hit ? static_cast<const char*>(hit) - data : -1;
}

qsizetype IndexOf(QByteArrayView text, char byte) { return FindByte(text.data(), 0, text.size(), byte); }

// Up to `count` characters from `from` on (fewer, or none, at the end).
QByteArrayView Part(QByteArrayView text, qsizetype from, qsizetype count) {
  return from >= text.size() ? QByteArrayView() : text.sliced(from, std::min(count, text.size() - from));
}

// "&amp;" (in any letter case) becomes "&"; no other character reference is decoded.
void DecodeAmpersands(std::string& text) {
  if (text.find('&') == std::string::npos) return;
  size_t out = 0;
  const QByteArrayView view(text);
  for (qsizetype in = 0; in < view.size(); ++in) {
    text[out++] = view[in];
    if (view[in] == '&' && EqualsIgnoringAsciiCase(Part(view, in, 5), "&AMP;")) in += 4;
  }
  text.resize(out);
}

// Year in characters 1-4, month 5-6, day 7-8; time and time zone are ignored.
TDateTime PostingDate(const std::string& raw) {
  TDateTime date = 0;
  if (IsAsciiText(raw)) {
    const QByteArrayView text(raw);
    if (DateFromParts(Part(text, 6, 2), Part(text, 4, 2), Part(text, 0, 4), date)) return date;
    return Today();
  }
  const QString text = DecodeStatementText(raw);
  const QStringView view(text);
  if (DateFromParts(view.mid(6, 2), view.mid(4, 2), view.left(4), date)) return date;
  return Today();
}

class TOfxReader {
 public:
  TOfxReader(const QString& fileName, const QString& startMarker, const TStatementCallbacks& callbacks)
      : lines_(fileName), startMarker_(startMarker.toUpper().toLatin1()), callbacks_(callbacks) {}

  void Run() {
    callbacks_.Progress(kLoadStarted, 0);
    bool stopped = false;
    while (!lines_.AtEnd() || !Buffered().isEmpty()) {
      if (!callbacks_.Progress(kLoadStep, count_)) {
        stopped = true;
        break;
      }
      hold_ = false;
      ReadLines();
      if (!(tagPending_ && valuePending_)) Cut();
      if (tagPending_ && valuePending_) {
        Process();
        if (!hold_) tagPending_ = valuePending_ = false;
      }
    }
    // The last tag of a file that ends right after it (a closing tag of a
    // transaction, say) has an empty value, and counts like any other.
    if (!stopped && tagPending_ && !valuePending_) {
      SetValue({});
      Process();
      if (hold_) Process();
    }
    callbacks_.Progress(kLoadEnded, count_);
  }

 private:
  // Reading -----------------------------------------------------------------

  void ReadLines() {
    QByteArrayView line;
    while (needMore_ && !lines_.AtEnd()) {
      lines_.NextLine(line);
      if (!started_) {
        line = AfterStartMarker(line);
        if (!started_) continue;
        Append(TrimBlanks(line));  // the marker's own line does not end the need for text
        continue;
      }
      Append(TrimBlanks(line));
      needMore_ = false;
    }
    atEnd_ = lines_.AtEnd();
  }

  // The rest of the line when its first tag is the start marker.
  QByteArrayView AfterStartMarker(QByteArrayView line) {
    const qsizetype open = IndexOf(line, '<');
    const qsizetype close = IndexOf(line, '>');
    if (open < 0 || close < open) return {};
    if (!EqualsIgnoringAsciiCase(line.sliced(open, close - open + 1), startMarker_)) return {};
    started_ = true;
    return line.sliced(close + 1);
  }

  // The first `byte` in the buffered text, relative to its start, or -1.
  // `searchedTo` remembers how far the buffer is known to hold none, so that
  // text joined line by line is not searched again and again.
  qsizetype FindBuffered(char byte, qsizetype& searchedTo) const {
    const qsizetype from = std::max(head_, searchedTo);
    const qsizetype hit = FindByte(buffer_.data(), from, qsizetype(buffer_.size()), byte);
    searchedTo = hit < 0 ? qsizetype(buffer_.size()) : hit;
    return hit < 0 ? -1 : hit - head_;
  }

  QByteArrayView Buffered() const {
    return QByteArrayView(buffer_.data() + head_, qsizetype(buffer_.size()) - head_);
  }

  void Consume(qsizetype length) {
    head_ += length;
    if (head_ >= qsizetype(buffer_.size())) DropBuffered();
  }

  void DropBuffered() {
    buffer_.clear();
    head_ = 0;
    openSearchedTo_ = closeSearchedTo_ = 0;
  }

  void Append(QByteArrayView text) {
    // Text already cut is dropped now and then, once it is the larger part of the buffer.
    if (head_ >= 4096 && head_ >= qsizetype(buffer_.size()) - head_) {
      buffer_.erase(0, size_t(head_));
      openSearchedTo_ = std::max<qsizetype>(0, openSearchedTo_ - head_);
      closeSearchedTo_ = std::max<qsizetype>(0, closeSearchedTo_ - head_);
      head_ = 0;
    }
    // A value still waiting for its "<" is long enough: skip to the next tag.
    if (tagPending_ && !valuePending_ && Buffered().size() >= kMaxJoinedText) {
      const qsizetype open = IndexOf(text, '<');
      if (open < 0) return;
      text = text.sliced(open);
    }
    buffer_.append(text.data(), size_t(text.size()));
  }

  // Cutting -----------------------------------------------------------------

  void Cut() {
    const QByteArrayView text = Buffered();
    if (text.isEmpty()) {
      needMore_ = true;
      return;
    }
    qsizetype open = FindBuffered('<', openSearchedTo_);
    if (open < 0) {
      needMore_ = true;
      if (!atEnd_) {
        // Without a pending tag, text before the next "<" is never used.
        if (!tagPending_) DropBuffered();
        return;
      }
      open = text.size();
    }
    if (tagPending_) {
      SetValue(TrimBlanks(text.first(open)));
      Consume(open);
    } else if (open == text.size()) {
      DropBuffered();  // the end of the file, and no tag left
    } else {
      CutTag(text, open);
    }
  }

  void CutTag(QByteArrayView text, qsizetype open) {
    const qsizetype close = FindBuffered('>', closeSearchedTo_);
    if (close > open) {
      tag_ = TagOf(text.sliced(open, close - open + 1));
      tagPending_ = true;
      Consume(close + 1);
    } else if (close >= 0) {
      Consume(close + 1);  // a stray ">" and what precedes it
    } else {
      WaitForTagEnd(open);
    }
  }

  // A "<" without ">": the tag may be cut by a line end, so more text is read.
  // A "<" too far from the end of the text starts no tag and is dropped with
  // what precedes it. At the end of the file the text cannot be cut any
  // further and is dropped.
  void WaitForTagEnd(qsizetype open) {
    needMore_ = true;
    if (atEnd_) {
      DropBuffered();
      return;
    }
    while (open >= 0 && Buffered().size() - open > kMaxJoinedText) {
      Consume(open + 1);
      open = FindBuffered('<', openSearchedTo_);
    }
    if (open < 0) {
      DropBuffered();
    } else {
      Consume(open);
    }
  }

  void SetValue(QByteArrayView value) {
    value_.assign(value.data(), size_t(value.size()));
    valuePending_ = true;
  }

  // Processing a (tag, value) pair --------------------------------------------

  void Process() {
    const bool statementTag = tag_ == TOfxTag::StatementBank || tag_ == TOfxTag::StatementCreditCard;
    if (statementTag) {
      creditCard_ = tag_ == TOfxTag::StatementCreditCard;
      StartStatement();
    }
    if (!inStatement_) return;
    if (tag_ == TOfxTag::AccountId) accountId_ = DecodeStatementText(value_);
    if (tag_ == TOfxTag::TransactionStart) StartTransaction();
    if (tag_ == TOfxTag::TransactionEnd) EndTransaction();
    if (emitNow_) {
      emitNow_ = false;
      ++count_;
      clearNow_ = true;
      callbacks_.Line(BuildLine());
    }
    if (clearNow_) {
      clearNow_ = false;
      ClearTransaction();
    }
    if (inTransaction_) StoreTransactionValue();
  }

  // A statement tag ends the open statement first (handing over its open
  // transaction) and is then processed once more to start the new one.
  void StartStatement() {
    if (!inStatement_) {
      inStatement_ = true;
      return;
    }
    if (inTransaction_) emitNow_ = true;
    inTransaction_ = false;
    inStatement_ = false;
    hold_ = true;
  }

  // An open transaction ends first, and the tag is processed once more.
  void StartTransaction() {
    if (inTransaction_) {
      emitNow_ = true;
      hold_ = true;
      inTransaction_ = false;
    } else {
      inTransaction_ = true;
      clearNow_ = true;
      emitNow_ = false;
    }
  }

  void EndTransaction() {
    if (inTransaction_) {
      emitNow_ = true;
      inTransaction_ = false;
    } else {
      emitNow_ = false;
      clearNow_ = false;
    }
  }

  void StoreTransactionValue() {
    switch (tag_) {
      case TOfxTag::PostingDate: postingDate_ = value_; break;
      case TOfxTag::Amount: amount_ = value_; break;
      case TOfxTag::Identifier: identifier_ = value_; break;
      case TOfxTag::CheckNumber: checkNumber_ = value_; break;
      case TOfxTag::Name: name_ = value_; DecodeAmpersands(name_); break;
      case TOfxTag::Memo: memo_ = value_; DecodeAmpersands(memo_); break;
      default: break;
    }
  }

  void ClearTransaction() {
    postingDate_.clear();
    amount_.clear();
    identifier_.clear();
    checkNumber_.clear();
    name_.clear();
    memo_.clear();
  }

  std::unique_ptr<TTransaction> BuildLine() const {
    auto line = std::make_unique<TTransaction>();
    line->tdate = PostingDate(postingDate_);
    ParseStatementAmount(QByteArrayView(amount_), *line, amountFormat_);
    line->notes = ComposeStatementNotes(QByteArrayView(name_), QByteArrayView(memo_), QByteArrayView(checkNumber_));
    line->reference = DecodeStatementText(identifier_);
    line->accountKind = creditCard_ ? 2 : 1;
    line->account = accountId_;
    return line;
  }

  TLineReader lines_;
  const QByteArray startMarker_;
  const TStatementCallbacks& callbacks_;
  const TAmountFormat amountFormat_;
  int count_ = 0;

  std::string buffer_;  // text not yet cut, from head_ on
  qsizetype head_ = 0;
  qsizetype openSearchedTo_ = 0;
  qsizetype closeSearchedTo_ = 0;
  bool needMore_ = true;
  bool atEnd_ = false;
  bool started_ = false;

  bool tagPending_ = false;
  TOfxTag tag_ = TOfxTag::Other;
  bool valuePending_ = false;
  std::string value_;

  bool inStatement_ = false;
  bool creditCard_ = false;
  QString accountId_;
  bool inTransaction_ = false;
  bool emitNow_ = false;
  bool clearNow_ = false;
  bool hold_ = false;
  std::string postingDate_, amount_, identifier_, checkNumber_, name_, memo_;
};

}  // namespace

void ReadOfxStatement(const QString& fileName, const QString& startMarker, const TStatementCallbacks& callbacks) {
  TOfxReader(fileName, startMarker, callbacks).Run();
}
