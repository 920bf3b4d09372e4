// CSV files as rows and named columns. Values are separated by commas; a value
// that starts with a double quote runs to the next lone double quote, and a
// doubled quote inside it stands for one quote. Every line of the file is one
// row; lines without any character hold no row.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

// Cuts one line into its values, one at a time.
class TCsvValueCutter {
 public:
  explicit TCsvValueCutter(QByteArrayView line) : line_(line) {}
  // The next value, raw as in the file; false when the line has no more values.
  // Every line has at least one value, an empty line one empty value.
  bool Next(std::string& value);
  // The same without copying: the value is a view into the line, or into
  // `storage` when quotes had to be taken out.
  bool Next(QByteArrayView& value, std::string& storage);
  // A quoted value ran to the end of the line without its closing quote,
  // taking the values after it along.
  bool Unterminated() const { return unterminated_; }

 private:
  void CutQuoted(std::string& value);
  QByteArrayView line_;
  qsizetype pos_ = 0;
  bool done_ = false;
  bool unterminated_ = false;
};

class TCsvDataset {
 public:
  // `lines` are the positions of the lines in `content`.
  struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
  };
  TCsvDataset(QByteArray content, std::vector<Span> lines);

  int ColumnCount() const { return columnCount_; }
  QString ColumnName(int column) const;
  QStringList ColumnNames() const;
  // False when the first line could not name the columns: every line is then
  // a row and the columns are called Field1, Field2 and so on.
  bool HasHeaderRow() const { return hasHeaderRow_; }

  int RowCount() const;
  // The row's line as in the file.
  QByteArrayView RowText(int row) const { return Line(row + (hasHeaderRow_ ? 1 : 0)); }
  // The row's values of every column, decoded (empty where the row has none).
  QStringList Row(int row) const;

 private:
  bool UseFirstLineAsHeader();
  void UseGenericColumns();
  QByteArrayView Line(qsizetype index) const;

  QByteArray content_;
  std::vector<Span> lines_;
  bool hasHeaderRow_ = false;
  int columnCount_ = 0;
  QStringList headerNames_;
};

// Reads the file into a dataset whose columns are named by the first line.
// When the first line cannot name them (an empty or a repeated name) the
// columns get generic names instead. When the file cannot be read the result
// is empty and *error, when given, says why.
std::unique_ptr<TCsvDataset> LoadCsvFile(const QString& fileName, QString* error = nullptr);
