// The column mapping dialog of a CSV statement: which column holds which part
// of a statement line, guessed from the column names and corrected by the
// user over a preview of the file.
#pragma once

#include <QDialog>
#include <array>

#include "import/csv_mapping.h"

class QComboBox;
class QShowEvent;
class QPushButton;
class QSplitter;
class QTableView;

class TfmCSVConfig : public QDialog {
  Q_OBJECT
 public:
  TfmCSVConfig(const TCsvDataset& dataset, QWidget* parent = nullptr);

  QComboBox* cbDate;
  QComboBox* cbAccountNumber;
  QComboBox* cbCheckNumber;
  QComboBox* cbAmount;
  QComboBox* cbDescription1;
  QComboBox* cbDescription2;
  QComboBox* cbReference;
  QSplitter* Splitter1;
  QTableView* grPreview;
  QPushButton* btProceed;
  QPushButton* btCancel;

  // The list of each role, in role order.
  QComboBox* RoleList(TCsvRole role) const { return roleLists_[size_t(role)]; }
  // Each role's column: its list position minus one ("Do not use" gives -1).
  TCsvColumns Columns() const;
  // A list showing "Do not use" is drawn in red once the user chose it.
  static void ShowChoiceColor(QComboBox* list);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QComboBox*, kCsvRoleCount> roleLists_{};
};

// Loads the file and asks for its columns; the mapping is confirmed only
// when the user pressed "Proceed", and then carries the loaded rows. A file
// that is missing, cannot be loaded (the loader says why) or cannot be shown
// gives a mapping that is not confirmed.
TCsvMapping ShowCsvMapping(const QString& fileName, QWidget* parent = nullptr);
