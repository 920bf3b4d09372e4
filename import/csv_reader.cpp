// The CSV reader: one statement line per row of the mapped dataset.
#include <algorithm>
#include <array>
#include <string>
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
    columns_ = mapping.columns;
    for (int& column : columns_) {
      if (column >= dataset_->ColumnCount()) column = -1;
      valuesNeeded_ = std::max(valuesNeeded_, column + 1);
    }
  }

  void Run() {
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
  }

 private:
  // Keeps the values of the mapped columns only; a row may have very many.
  void CutRow(int row) {
    for (std::string& value : values_) value.clear();
    TCsvValueCutter cutter(dataset_->RowText(row));
    for (int column = 0; column < valuesNeeded_ && cutter.Next(cut_); ++column)
      for (size_t role = 0; role < columns_.size(); ++role)
        if (columns_[role] == column) values_[role] = cut_;
  }

  QByteArrayView Raw(TCsvRole role) const { return QByteArrayView(values_[size_t(role)]); }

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
    callbacks_.Restart();
    monthFirst_ = !monthFirst_;
  }

  std::unique_ptr<TCsvDataset> dataset_;
  const TStatementCallbacks& callbacks_;
  const TAmountFormat amountFormat_;
  TCsvColumns columns_;
  int valuesNeeded_ = 0;
  std::array<std::string, kCsvRoleCount> values_;  // by role
  std::string cut_;
  bool monthFirst_;
  bool restarted_ = false;
  int count_ = 0;
};

}  // namespace

void ReadCsvStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks) {
  if (!callbacks.chooseCsvMapping) return;
  TCsvMapping mapping = callbacks.chooseCsvMapping(fileName);
  if (!mapping.confirmed || !mapping.dataset) return;
  TCsvReader(std::move(mapping), dateOrder, callbacks).Run();
}
