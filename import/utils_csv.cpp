/*
 * Loads a CSV file whole and serves it as rows and columns without copying each line. LoadCsvFile
 * reads the bytes, and SplitLines records each non-empty line as a start/length span into them.
 * TCsvDataset keeps the bytes and the spans and decides once, in its constructor, whether the
 * first line names the columns; RowCount, RowText, Row and ColumnName all follow that choice
 * through hasHeaderRow_. TCsvValueCutter walks one line a value at a time, handing out views into
 * the line and copying only values whose quotes had to be taken out.
 */
#include "import/utils_csv.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstring>

#include "import/statement_text.h"
#include "base/utils.h"

namespace {

// Returns the absolute index in text, or -1; from must lie between 0 and the size, and from equal
// to the size searches no bytes and gives -1.
qsizetype IndexOf(QByteArrayView text, char byte, qsizetype from) {
  const void* hit = std::memchr(text.data() + from, byte, size_t(text.size() - from));
  return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

// The text size stands for "not found", so a caller can take the smaller of two searches without
// checking for -1 first.
qsizetype IndexOfOrEnd(QByteArrayView text, char byte, qsizetype from) {
  const qsizetype at = IndexOf(text, byte, from);
  return at < 0 ? text.size() : at;
}

// The lines of the text (CR, LF or CR LF ends), leaving out empty ones and a
// UTF-8 byte-order mark at the start.
std::vector<TCsvDataset::Span> SplitLines(const QByteArray& content) {
  std::vector<TCsvDataset::Span> lines;
  const QByteArrayView text(content);
  const qsizetype size = text.size();
  qsizetype pos = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  // The next CR and LF, each searched again only once passed.
  qsizetype nextCr = -1;
  qsizetype nextLf = -1;
  while (pos < size) {
    if (nextCr < pos) nextCr = IndexOfOrEnd(text, '\r', pos);
    if (nextLf < pos) nextLf = IndexOfOrEnd(text, '\n', pos);
    const qsizetype end = std::min(nextCr, nextLf);
    // Two line ends in a row (end == pos) give no span, so "a\n\nb" yields only "a" and "b".
    if (end > pos) lines.push_back({pos, end - pos});
    pos = end + 1;
    // A CR directly followed by LF is one line end: for "a\r\nb", end is 1 (the CR), pos becomes
    // 2, which is nextLf, so pos skips to 3 and no empty line is seen between them.
    if (end == nextCr && pos == nextLf) ++pos;
  }
  return lines;
}

}  // namespace

bool TCsvValueCutter::Next(QByteArrayView& value, std::string& storage) {
  if (done_) return false;
  // A value counts as quoted only when its very first byte is a quote; a quote later in an
  // unquoted value is kept as a plain byte.
  const bool quoted = pos_ < line_.size() && line_[pos_] == '"';
  if (quoted) {
    storage.clear();
    CutQuoted(storage);
  }
  // Unquoted text, or whatever follows a closing quote, runs to the next comma.
  const qsizetype comma = IndexOf(line_, ',', pos_);
  const qsizetype end = comma < 0 ? line_.size() : comma;
  if (quoted) {
    // Bytes between the closing quote and the comma are kept: "a""b"x gives a"bx.
    storage.append(line_.data() + pos_, size_t(end - pos_));
    value = QByteArrayView(storage);
  } else {
    value = line_.sliced(pos_, end - pos_);
  }
  pos_ = end + 1;
  // Only the missing comma ends the line, so "a," yields "a" and then one empty value; after an
  // unterminated quote pos_ is the line size, the search finds nothing and the line ends.
  done_ = comma < 0;
  return true;
}

bool TCsvValueCutter::Next(std::string& value) {
  QByteArrayView view;
  if (!Next(view, value)) return false;
  // When quotes were taken out the view already points into value itself; otherwise the slice of
  // the line is copied into it.
  if (view.data() != value.data()) value.assign(view.data(), size_t(view.size()));
  return true;
}

// An opening quote without a closing one takes the rest of the line.
void TCsvValueCutter::CutQuoted(std::string& value) {
  ++pos_;
  for (;;) {
    const qsizetype quote = IndexOf(line_, '"', pos_);
    if (quote < 0) {
      value.append(line_.data() + pos_, size_t(line_.size() - pos_));
      pos_ = line_.size();
      unterminated_ = true;
      return;
    }
    value.append(line_.data() + pos_, size_t(quote - pos_));
    pos_ = quote + 1;
    // A quote followed by a second quote is an escaped quote and the loop goes on; any other quote
    // closes the value with pos_ just past it, so "x""y" gives x"y.
    if (pos_ >= line_.size() || line_[pos_] != '"') return;
    value += '"';
    ++pos_;
  }
}

TCsvDataset::TCsvDataset(QByteArray content, std::vector<Span> lines)
    : content_(std::move(content)), lines_(std::move(lines)) {
  // Empty content leaves no header, zero columns and zero rows.
  if (lines_.empty()) return;
  if (!UseFirstLineAsHeader()) UseGenericColumns();
}

QByteArrayView TCsvDataset::Line(qsizetype index) const {
  const Span& span = lines_[size_t(index)];
  return QByteArrayView(content_.constData() + span.start, span.length);
}

// Column names must be present and distinct (letter case does not count).
bool TCsvDataset::UseFirstLineAsHeader() {
  // Returns at the first empty or repeated name before changing any member, so UseGenericColumns
  // starts from the defaults; "Date,date" or a trailing comma ("a,b,") both lead there.
  TCsvValueCutter cutter(Line(0));
  std::string raw;
  QSet<QString> seen;
  QStringList names;
  while (cutter.Next(raw)) {
    QString name = DecodeStatementText(raw);
    const QString key = name.toCaseFolded();
    if (name.isEmpty() || seen.contains(key)) return false;
    seen.insert(key);
    names << name;
  }
  headerNames_ = names;
  columnCount_ = int(names.size());
  hasHeaderRow_ = true;
  return true;
}

// As many columns as the first line has values.
void TCsvDataset::UseGenericColumns() {
  TCsvValueCutter cutter(Line(0));
  std::string raw;
  qsizetype count = 0;
  while (cutter.Next(raw)) ++count;
  // The count is clamped so it fits the int column count.
  columnCount_ = int(std::min<qsizetype>(count, INT_MAX));
  hasHeaderRow_ = false;
}

QString TCsvDataset::ColumnName(int column) const {
  // Out of range gives an empty string.
  if (hasHeaderRow_) return headerNames_.value(column);
  // Generic names count from 1: column 0 is Field1.
  return QStringLiteral("Field%1").arg(column + 1);
}

QStringList TCsvDataset::ColumnNames() const {
  if (hasHeaderRow_) return headerNames_;
  QStringList names;
  for (int i = 0; i < columnCount_; ++i) names << ColumnName(i);
  return names;
}

int TCsvDataset::RowCount() const { return int(lines_.size()) - (hasHeaderRow_ ? 1 : 0); }

QStringList TCsvDataset::Row(int row) const {
  TCsvValueCutter cutter(RowText(row));
  std::string raw;
  QStringList values;
  while (values.size() < columnCount_ && cutter.Next(raw)) values << DecodeStatementText(raw);
  while (values.size() < columnCount_) values << QString();
  return values;
}

std::unique_ptr<TCsvDataset> LoadCsvFile(const QString& fileName, QString* error) {
  QFile file(fileName);
  QByteArray content;
  bool readable = file.open(QIODevice::ReadOnly);
  if (readable) {
    content = file.readAll();
    // A read error after a successful open counts as unreadable too, and the message takes the
    // device's error text.
    readable = file.error() == QFileDevice::NoError;
  }
  if (!readable) {
    if (error) *error = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString());
    return nullptr;
  }
  // The spans are positions, so they stay right after content is moved into the dataset.
  std::vector<TCsvDataset::Span> lines = SplitLines(content);
  return std::make_unique<TCsvDataset>(std::move(content), std::move(lines));
}
