/*
 * Builds the recurring-item editor, fills it from an item, and writes the values back on Save or
 * Save and Process. The constructor lays out the widgets, connects the handlers and fills the
 * schedule list. ShowItem must run before exec: it picks the kind, which fills the category list,
 * and only then the category position within that list. Switching between Expense and Income keeps
 * each type's last category position in positions_. A save button checks the amount and keeps it
 * in amount_, which ReadItem writes together with the other controls. edDateChange keeps Save and
 * Process enabled only for dates that can be processed.
 */
#include "recurring/gui/form_schedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "recurring/recurrence_rules.h"
#include "store/data_module.h"
#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/entry_forms.h"
#include "ui/side_bar.h"

namespace {
// Used both as the window title and as the caption of the amount prompts in ConfirmedAmount.
const QString kCaption = QStringLiteral("Recurring Transaction");

// The right-aligned label of a row whose control shares the row with others.
QLabel* RowLabel(const QString& name, const QString& caption, QWidget* buddy) {
  // The label is parented to the buddy's parent, so it lives in the same dialog; its shortcut
  // moves focus to the buddy.
  auto* label = new QLabel(caption, buddy->parentWidget());
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}
}  // namespace

TfmSchedule::TfmSchedule(Tdm& dm, QWidget* parent, TAddNewCategory addNew)
    : QDialog(parent), dm_(dm), addNew_(std::move(addNew)) {
  setObjectName(QStringLiteral("fmSchedule"));
  setWindowTitle(kCaption);
  // The layout comes first because ConnectHandlers and FormCreate use the widgets it creates.
  BuildLayout();
  ConnectHandlers();
  FormCreate();
}

void TfmSchedule::BuildLayout() {
  auto* Shape1 = new TShape(QStringLiteral("Shape1"), this);
  Shape1->SetColor(Qt::cyan);
  rbOutFlow = KindButton(QStringLiteral("rbOutFlow"), QStringLiteral("&Expense"), kKindExpense, this);
  // Expense is ticked by default; ShowItem later picks the kind from the item.
  rbOutFlow->setChecked(true);
  rbInFlow = KindButton(QStringLiteral("rbInFlow"), QStringLiteral("&Income"), kKindIncome, this);
  edDate = DatePicker(this);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Today"));
  ckEndDate = new QCheckBox(this);
  ckEndDate->setObjectName(QStringLiteral("ckEndDate"));
  edDateEnd = DatePicker(this);
  edDateEnd->setObjectName(QStringLiteral("edDateEnd"));
  Label2 = new QLabel(QStringLiteral("no end date"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cbScheduleType = new QComboBox(this);
  cbScheduleType->setObjectName(QStringLiteral("cbScheduleType"));
  cbScheduleType->setMaxVisibleItems(12);
  cbCategory = new TCategoryCombo(QStringLiteral("cbCategory"), 10, 14, this);
  edNotes = NotesEdit(this);
  edAmount = new TAmountEdit(QStringLiteral("edAmount"), this);
  ckScheduleHold = new QCheckBox(QStringLiteral("Hold until confirmed"), this);
  ckScheduleHold->setObjectName(QStringLiteral("ckScheduleHold"));
  btSaveAndProcess = new QPushButton(QStringLiteral("Save && &Process"), this);
  btSaveAndProcess->setObjectName(QStringLiteral("btSaveAndProcess"));
  btSaveAndProcess->setToolTip(QStringLiteral("Enabled for schedules until today"));
  btSave = new QPushButton(QStringLiteral("&Save"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  // No button is auto-default, so edDateChange alone decides which button Enter presses.
  for (QPushButton* button : {btSaveAndProcess, btSave, btCancel}) button->setAutoDefault(false);

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(rbOutFlow);
  kinds->addWidget(rbInFlow);
  kinds->addStretch(1);
  auto* start = new QHBoxLayout;
  start->addWidget(edDate, 1);
  start->addWidget(SpeedButton1);
  // The picker covers the label "no end date" while the box is ticked.
  auto* endPlace = new QGridLayout;
  endPlace->addWidget(Label2, 0, 0);
  // Both widgets share one cell; ShowEndDatePicker shows exactly one of them.
  endPlace->addWidget(edDateEnd, 0, 0);
  auto* end = new QHBoxLayout;
  end->addWidget(ckEndDate);
  end->addLayout(endPlace, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btSaveAndProcess);
  buttons->addWidget(btSave);
  buttons->addWidget(btCancel);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Shape1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addLayout(kinds, 0, 1);
  grid->addWidget(RowLabel(QStringLiteral("laDate"), QStringLiteral("Start &Date:"), edDate), 1, 0);
  grid->addLayout(start, 1, 1);
  grid->addWidget(RowLabel(QStringLiteral("Label1"), QStringLiteral("End Date:"), ckEndDate), 2, 0);
  grid->addLayout(end, 2, 1);
  AddLabelled(grid, 3, QStringLiteral("Sched&ule:"), cbScheduleType)->setObjectName(QStringLiteral("laScheduleType"));
  AddLabelled(grid, 4, QStringLiteral("&Category:"), cbCategory)->setObjectName(QStringLiteral("laSecond"));
  AddLabelled(grid, 5, QStringLiteral("&Notes:"), edNotes, Qt::AlignRight | Qt::AlignTop)->setObjectName(QStringLiteral("Label5"));
  AddLabelled(grid, 6, QStringLiteral("&Amount:"), edAmount)->setObjectName(QStringLiteral("Label4"));
  grid->addWidget(ckScheduleHold, 7, 1);
  grid->addLayout(buttons, 8, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  edNotes->setFixedHeight(62);
  // Fixed in size, and never smaller than the desktop's font needs.
  setFixedSize(sizeHint().expandedTo(QSize(337, 312)));
}

void TfmSchedule::ConnectHandlers() {
  // rbOutFlowClick receives the button, whose tag gives the category type to show.
  OnKindChecked({rbOutFlow, rbInFlow}, this, [this](QRadioButton* button) { rbOutFlowClick(button); });
  // The position at drop-down is recorded so that a cancelled "Add new..." can restore it.
  connect(cbCategory, &TCategoryCombo::DroppedDown, this, &TfmSchedule::cbCategoryDropDown);
  connect(edDate, &QDateEdit::dateChanged, this, &TfmSchedule::edDateChange);
  connect(edDateEnd, &QDateEdit::dateChanged, this, &TfmSchedule::edDateChange);
  connect(ckEndDate, &QCheckBox::toggled, this, &TfmSchedule::ckEndDateClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TfmSchedule::SpeedButton1Click);
  connect(cbCategory, &TCategoryCombo::Chosen, this, &TfmSchedule::cbCategorySelect);
  connect(btSave, &QPushButton::clicked, this, &TfmSchedule::btSaveClick);
  connect(btSaveAndProcess, &QPushButton::clicked, this, &TfmSchedule::btSaveAndProcessClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmSchedule::FormCreate() {
  // The end date defaults to now, so ticking the end box later starts from today.
  edDateEnd->setDate(ValueToDate(Now()));
  ShowEndDatePicker();
  // ShowItem selects entries by ScheduleTypeToIndex, so these names must be in the same list
  // order.
  cbScheduleType->addItems(dm_.ScheduleNames);
}

void TfmSchedule::ShowEndDatePicker() {
  edDateEnd->setVisible(ckEndDate->isChecked());
  Label2->setVisible(!ckEndDate->isChecked());
}

// ------------------------------------------------------------ filling and reading

int TfmSchedule::ItemType() const { return rbInFlow->isChecked() ? kKindIncome : kKindExpense; }

void TfmSchedule::ShowItem(const TSchedule& item) {
  // A zero date means no date, and the form shows today instead; the end date below is handled the
  // same way.
  edDate->setDate(ValueToDate(item.tdate != 0 ? item.tdate : Now()));
  ckEndDate->setChecked(item.tend != 0);
  edDateEnd->setDate(ValueToDate(item.tend != 0 ? item.tend : Now()));
  // A type of 0, or above kKindRefund, is read as expense. Any other type that is not income shows
  // the Expense button, but still picks its own category list and, since it is not expense, its
  // inflow.
  const int type = item.typeid_ == 0 || item.typeid_ > kKindRefund ? kKindExpense : item.typeid_;
  rbClicked(type == kKindIncome ? rbInFlow : rbOutFlow);
  // This is set after the kind, so the category list already holds that type's entries.
  cbCategory->setCurrentIndex(dm_.CategoryIndex(type, item.catid));
  edAmount->SetValue(type == kKindExpense ? item.outflow : item.inflow);
  edNotes->setPlainText(item.notes);
  ckScheduleHold->setChecked(item.hold);
  const int position = ScheduleTypeToIndex(item.stype);
  // An unknown code falls back to Monthly.
  cbScheduleType->setCurrentIndex(position >= 0 ? position : ScheduleTypeToIndex(stMonthly));
  // Called directly so that the process button matches the loaded dates even when no date signal
  // fired.
  edDateChange();
}

void TfmSchedule::ReadItem(TSchedule* item) {
  // With the end box unticked the end is stored as 0; a ticked end is cut to its whole day.
  const TDateTime end = ckEndDate->isChecked() ? WholeDay(DateToValue(edDateEnd->date())) : 0;
  // amount_ is the value confirmed at the last save press, not read again from the editor; both
  // list positions are passed as they are.
  dm_.SetScheduleFields(item, ItemType(), ckScheduleHold->isChecked(), edNotes->toPlainText(), amount_,
                        cbCategory->currentIndex(), cbScheduleType->currentIndex(), end, DateToValue(edDate->date()));
}

// ------------------------------------------------------------ handlers

bool TfmSchedule::ConfirmedAmount() {
  // An empty result means the entry was refused, and nothing is saved.
  const std::optional<double> amount = edAmount->AcceptedAmount(kCaption);
  if (!amount || !ConfirmAmount(QStringLiteral("recurring"), kCaption, *amount)) return false;
  // Kept for ReadItem, which runs only after exec returns.
  amount_ = *amount;
  return true;
}

void TfmSchedule::btSaveClick() {
  // mrOk and mrYes both make ExecuteScheduleDialog write the item back; the caller tells Save from
  // Save and Process by the result.
  if (ConfirmedAmount()) done(mrOk);
}

void TfmSchedule::btSaveAndProcessClick() {
  if (ConfirmedAmount()) done(mrYes);
}

void TfmSchedule::SpeedButton1Click() {
  // Today rather than Now, so no time of day; edDateChange is called as well because setting an
  // unchanged date emits no signal.
  edDate->setDate(ValueToDate(Today()));
  edDateChange();
}

void TfmSchedule::ckEndDateClick() {
  // A new end date starts at today, never in the future; one in the past stays.
  if (ckEndDate->isChecked() && DateToValue(edDateEnd->date()) > Today()) edDateEnd->setDate(ValueToDate(Today()));
  ShowEndDatePicker();
  // Whether processing is allowed depends on the end date too.
  edDateChange();
}

// Save and Process books occurrences up to today: it needs a start date on
// or before today and not after the end date.
void TfmSchedule::edDateChange() {
  // Both sides are whole days, so a time of day cannot make the start look later than the end.
  const TDateTime start = WholeDay(DateToValue(edDate->date()));
  // For example, a start of 10 March with the end ticked at 5 March is ended; a start equal to the
  // end is not.
  const bool ended = ckEndDate->isChecked() && start > WholeDay(DateToValue(edDateEnd->date()));
  const bool processable = start <= Today() && !ended;
  btSaveAndProcess->setEnabled(processable);
  // Enter means Save and Process when processing is allowed, and Save otherwise.
  btSaveAndProcess->setDefault(processable);
  btSave->setDefault(!processable);
}

// Each category type's list comes back with the entry chosen when it was left.
void TfmSchedule::rbOutFlowClick(QRadioButton* button) {
  const int type = TagOf(button);
  // On the first call shownType_ is 0 and nothing is saved; types index positions_ directly, so
  // they must stay below 3.
  if (shownType_ != 0) positions_[size_t(shownType_)] = cbCategory->currentIndex();
  cbCategory->Tag = type;
  cbCategory->Fill(dm_.CategoryList(type));
  // The -1 of a type not shown yet becomes 0, the first entry; a saved position past the end of
  // the new list gives no selection.
  const int position = std::max(positions_[size_t(type)], 0);
  cbCategory->setCurrentIndex(position < cbCategory->count() ? position : -1);
  shownType_ = type;
}

void TfmSchedule::cbCategoryDropDown() { droppedDownPosition_ = cbCategory->currentIndex(); }

// "Add new...": the category editor for the type shown; cancelled, the list
// goes back to the entry chosen before.
void TfmSchedule::cbCategorySelect(int position) {
  // Only the last entry, "Add new...", opens the category editor; every other entry is an ordinary
  // choice.
  if (position < 0 || position != cbCategory->count() - 1) return;
  // The position saved at drop-down is the one a cancelled add restores.
  AddNewCategoryFromList(dm_, cbCategory, ItemType(), ItemType(), droppedDownPosition_, addNew_);
}

int ExecuteScheduleDialog(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, TSchedule* item) {
  TfmSchedule form(dm, parent, addNew);
  // ShowItem runs before exec, so the form opens already filled.
  form.ShowItem(*item);
  const int result = form.exec();
  // On Cancel the item is left untouched.
  if (result == mrOk || result == mrYes) form.ReadItem(item);
  return result;
}
