// The CSV reader: one statement line per row of the mapped dataset.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "import/import_parser.h"
#include "import/statement_text.h"
#include "import/statement_values.h"

namespace {

class TCsvReader {
 public:
  TCsvReader(TCsvMapping mapping, const QString& dateOrder, const TStatementCallbacks& callbacks)
      : dataset_(std::move(mapping.dataset)), callbacks_(callbacks), monthFirst_(IsMonthFirst(dateOrder)) {
    // A role whose column the dataset does not have reads empty texts.
    for (int role = 0; role < kCsvRoleCount; ++role) {
      const int column = mapping.columns[size_t(role)];
      if (column >= 0 && column < dataset_->ColumnCount()) mapped_.emplace_back(column, role);
    }
    std::sort(mapped_.begin(), mapped_.end());
  }

  TStatementReadResult Run() {
    callbacks_.Progress(kLoadStarted, 0);
    int row = 0;
    while (row < dataset_->RowCount() && callbacks_.Progress(kLoadStep, count_)) {
      CutRow(row);
      if (TakeRow()) {
        ++row;
      } else {
        row = 0;  // read again from the first row with the other date order
      }
    }
    callbacks_.Progress(kLoadEnded, count_);
    return result_;
  }

 private:
  // Keeps the values of the mapped columns only; a row may have very many.
  // A row whose mapped values an unterminated quote swallowed counts as malformed.
  void CutRow(int row) {
    values_.fill(QByteArrayView());
    TCsvValueCutter cutter(dataset_->RowText(row));
    QByteArrayView value;
    size_t next = 0;  // into mapped_
    for (int column = 0; next < mapped_.size(); ++column) {
      const bool wanted = mapped_[next].first == column;
      if (!cutter.Next(value, wanted ? storage_[size_t(mapped_[next].second)] : skipped_)) break;
      for (; next < mapped_.size() && mapped_[next].first == column; ++next) values_[size_t(mapped_[next].second)] = value;
    }
    if (cutter.Unterminated()) ++result_.malformedLines;
  }

  QByteArrayView Raw(TCsvRole role) const { return values_[size_t(role)]; }

  QString Text(TCsvRole role) const { return DecodeStatementText(Raw(role)); }

  // False when the row's date made the reader start again.
  bool TakeRow() {
    auto line = std::make_unique<TTransaction>();
    if (!ParseStatementDate(Raw(crDate), monthFirst_, line->tdate)) {
      if (!restarted_) {
        Restart();
        return false;
      }
      line->tdate = Today();
    }
    ParseStatementAmount(Raw(crAmount), *line, amountFormat_);
    line->notes = ComposeStatementNotes(Raw(crDescription1), Raw(crDescription2), Raw(crCheckNumber));
    line->reference = Text(crReference);
    line->account = Text(crAccountNumber);
    ++count_;
    callbacks_.Line(std::move(line));
    return true;
  }

  void Restart() {
    restarted_ = true;
    count_ = 0;
    result_ = {};
    callbacks_.Restart();
    monthFirst_ = !monthFirst_;
  }

  std::unique_ptr<TCsvDataset> dataset_;
  const TStatementCallbacks& callbacks_;
  const TAmountFormat amountFormat_;
  std::vector<std::pair<int, int>> mapped_;  // (column, role) of the roles in use, by column
  std::array<QByteArrayView, kCsvRoleCount> values_;  // by role, into the row or storage_
  std::array<std::string, kCsvRoleCount> storage_;  // quoted values without their quotes
  std::string skipped_;
  bool monthFirst_;
  bool restarted_ = false;
  int count_ = 0;
  TStatementReadResult result_;
};

}  // namespace

TStatementReadResult ReadCsvStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks) {
  if (!callbacks.chooseCsvMapping) return {};
  TCsvMapping mapping = callbacks.chooseCsvMapping(fileName);
  if (!mapping.confirmed || !mapping.dataset) return {};
  return TCsvReader(std::move(mapping), dateOrder, callbacks).Run();
}
