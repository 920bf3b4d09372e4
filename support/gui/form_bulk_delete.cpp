/*
 * Builds the dialog that picks the first and last day of a range of transactions to delete, using
 * two calendar date pickers and Delete and Cancel buttons. The constructor seeds the range from
 * the oldest transaction's day. FirstDay and LastDay turn the pickers' dates back into TDateTime
 * values. ChooseDeletionRange runs the dialog and copies them out only when Delete closed it.
 */
#include "support/gui/form_bulk_delete.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit* NewDatePicker(const QString& name, const QDate& date, QWidget* parent) {
  auto* picker = new QDateEdit(date, parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  // The region's short date, but with the whole year: ranges reach back decades.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // For example, "M/d/yy" becomes "M/d/yyyy"; a format already holding "yyyy" is skipped, since
  // replacing inside it would give eight y's.
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  picker->setDisplayFormat(format);
  return picker;
}
}  // namespace

TfmBulkDelete::TfmBulkDelete(TDateTime oldest, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmBulkDelete"));
  setWindowTitle(QStringLiteral("Delete Transactions"));
  const QDate first = ValueToDate(WholeDay(oldest));
  // If this year is Y, the last day is 31 December of Y-3.
  QDate last(ValueToDate(Today()).year() - 3, 12, 31);
  // If the oldest transaction falls in Y-2, the last day moves to 31 December of Y-2, so the range
  // does not start after it ends.
  if (first > last) last = QDate(first.year(), 12, 31);
  dtFrom = NewDatePicker(QStringLiteral("dtFrom"), first, this);
  dtTo = NewDatePicker(QStringLiteral("dtTo"), last, this);

  auto* btDelete = new QPushButton(QStringLiteral("Delete"), this);
  btDelete->setObjectName(QStringLiteral("btDelete"));
  auto* btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  // Delete only closes the dialog; the deleting is left to the caller of ChooseDeletionRange.
  connect(btDelete, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("from:"), dtFrom);
  form->addRow(QStringLiteral("to:"), dtTo);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btDelete);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select transactions"), this));
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumWidth(260);
}

TDateTime TfmBulkDelete::FirstDay() const { return DateToValue(dtFrom->date()); }
TDateTime TfmBulkDelete::LastDay() const { return DateToValue(dtTo->date()); }

// The output pointers are written only on Delete; on Cancel they keep whatever they held.
bool ChooseDeletionRange(TDateTime oldest, TDateTime* firstDay, TDateTime* lastDay, QWidget* parent) {
  TfmBulkDelete dialog(oldest, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  *firstDay = dialog.FirstDay();
  *lastDay = dialog.LastDay();
  return true;
}
