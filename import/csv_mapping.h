// Which CSV column holds which part of a statement line, and the guess of it
// from the column names.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "import/utils_csv.h"

enum TCsvRole : int {
  crDate,
  crAccountNumber,
  crCheckNumber,
  crAmount,
  crDescription1,
  crDescription2,
  crReference,
  kCsvRoleCount
};

using TCsvColumns = std::array<int, kCsvRoleCount>;  // 0-based column per role, -1 unused

struct TCsvMapping {
  bool confirmed = false;
  TCsvColumns columns = NoCsvColumns();
  std::unique_ptr<TCsvDataset> dataset;  // handed to the reader with the mapping
  QString error;  // why the file could not be read

  static TCsvColumns NoCsvColumns() {
    TCsvColumns none;
    none.fill(-1);
    return none;
  }
};

// The column whose name holds one of the role's keywords (keywords in their
// order, then columns from the first; letter case does not count), else -1.
int GuessCsvColumn(TCsvRole role, const QStringList& columnNames);
TCsvColumns GuessCsvColumns(const TCsvDataset& dataset);

// Loads the file and takes the guessed columns as confirmed; not confirmed
// when the file cannot be loaded. For callers without the mapping dialog.
TCsvMapping GuessCsvMapping(const QString& fileName);
