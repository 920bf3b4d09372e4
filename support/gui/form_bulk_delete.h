// The dialog that chooses the range of days whose transactions are deleted.
#pragma once

#include <QDialog>

#include "base/utils.h"

class QDateEdit;

class TfmBulkDelete : public QDialog {
  Q_OBJECT
 public:
  // Starts at the oldest transaction's day and, as the last day, 31 December
  // three years before this year (or of the first day's year when that is later).
  TfmBulkDelete(TDateTime oldest, QWidget* parent = nullptr);
  TDateTime FirstDay() const;
  TDateTime LastDay() const;

  QDateEdit* dtFrom;
  QDateEdit* dtTo;
};

// Shows the dialog; true with the chosen days on "Delete".
bool ChooseDeletionRange(TDateTime oldest, TDateTime* firstDay, TDateTime* lastDay, QWidget* parent);
