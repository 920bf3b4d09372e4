/*
 * A modal dialog that edits one recurring item. ExecuteScheduleDialog builds it, fills it from the
 * item with ShowItem, runs it and, only when the user saved (mrOk) or saved and processed (mrYes),
 * writes the fields back with ReadItem. The constructor builds the widgets, then connects the
 * signals, then fills the schedule list; ShowItem relies on those connections, because choosing a
 * radio button refills the category list through its toggled signal. The save buttons check the
 * amount text first and keep the number in amount_, which ReadItem uses instead of the field. The
 * category list is refilled for each income/expense switch, with the position last chosen per kind
 * kept in positions_, and edDateChange decides whether Save & Process can be used.
 */
#include "recurring/form_schedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QRadioButton>
#include <QToolButton>

#include "recurring/recurrence_rules.h"
#include "store/data_module.h"
#include "ui/main.h"
#include "ui/side_bar.h"

namespace {

const QString kCaption = QStringLiteral("Recurring Transaction");

QLabel* RightLabel(const QString& name, const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With a buddy, the label's & mnemonic moves focus to its field.
  if (buddy) label->setBuddy(buddy);
  return label;
}

QDateEdit* DatePicker(const QString& name, QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  return picker;
}

// Selects the button so that its click handling runs exactly once, also when
// it is selected already.
void rbClicked(QRadioButton* button, const std::function<void()>& handler) {
  // An unchecked button emits toggled when checked, and the connections made in ConnectHandlers
  // turn that into rbOutFlowClick; a checked button emits nothing, so the handler is called
  // directly instead.
  if (button->isChecked()) handler();
  else button->setChecked(true);
}

// Amounts as the amount field shows them: grouped, decimals only when present.
QString AmountFieldText(double value) {
  // Rounding to cents decides: 12.5 gives 1250, remainder 50, shown as "12.50"; 12.004 gives 1200
  // and is shown as "12".
  const bool whole = qRound64(value * 100) % 100 == 0;
  return QLocale().toString(value, 'f', whole ? 0 : 2);
}

// The entries of a category list, each carrying its category id.
void FillCategoryList(QComboBox* list, const TUniStringList<TCategory>* categories) {
  list->clear();
  if (!categories) return;
  // Each entry's data is its catid, and positions follow the order of the category list.
  for (int i = 0; i < categories->Count(); ++i) list->addItem(categories->Strings(i), categories->Objects(i)->catid);
  // Nothing is selected until the caller picks a position.
  list->setCurrentIndex(-1);
}

// A drop-down list that reports when it drops down and opens its list at
// 150 % of its own width, so that long category names show.
class TDropDownList : public QComboBox {
 public:
  TDropDownList(const QString& name, std::function<void()> droppingDown, QWidget* parent)
      : QComboBox(parent), droppingDown_(std::move(droppingDown)) {
    setObjectName(name);
  }
  void showPopup() override {
    // The hook runs before the list opens, so the entry chosen until then can be recorded before
    // the user changes it.
    droppingDown_();
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    // The popup window is sized by showPopup, so it is widened afterwards: a 200-pixel box opens a
    // 300-pixel list.
    popup->resize(width() * 15 / 10, popup->height());
  }

 private:
  std::function<void()> droppingDown_;
};

}  // namespace

TfmSchedule::TfmSchedule(TfmMain& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("fmSchedule"));
  setWindowTitle(kCaption);
  BuildLayout();
  ConnectHandlers();
  FormCreate();
}

void TfmSchedule::BuildLayout() {
  auto* Shape1 = new TShape(QStringLiteral("Shape1"), this);
  Shape1->SetColor(Qt::cyan);
  rbOutFlow = new QRadioButton(QStringLiteral("&Expense"), this);
  rbOutFlow->setObjectName(QStringLiteral("rbOutFlow"));
  // Checked before any signal is connected, so no category list is loaded here; the first one
  // comes with ShowItem.
  rbOutFlow->setChecked(true);
  rbInFlow = new QRadioButton(QStringLiteral("&Income"), this);
  rbInFlow->setObjectName(QStringLiteral("rbInFlow"));
  edDate = DatePicker(QStringLiteral("edDate"), this);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Today"));
  ckEndDate = new QCheckBox(this);
  ckEndDate->setObjectName(QStringLiteral("ckEndDate"));
  edDateEnd = DatePicker(QStringLiteral("edDateEnd"), this);
  Label2 = new QLabel(QStringLiteral("no end date"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cbScheduleType = new QComboBox(this);
  cbScheduleType->setObjectName(QStringLiteral("cbScheduleType"));
  cbScheduleType->setMaxVisibleItems(12);
  cbCategory = new TDropDownList(QStringLiteral("cbCategory"), [this] { cbCategoryDropDown(); }, this);
  edNotes = new QPlainTextEdit(this);
  edNotes->setObjectName(QStringLiteral("edNotes"));
  edNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edNotes->setTabChangesFocus(true);
  edAmount = new QLineEdit(this);
  edAmount->setObjectName(QStringLiteral("edAmount"));
  edAmount->setAlignment(Qt::AlignRight);
  ckScheduleHold = new QCheckBox(QStringLiteral("Hold until confirmed"), this);
  ckScheduleHold->setObjectName(QStringLiteral("ckScheduleHold"));
  btSaveAndProcess = new QPushButton(QStringLiteral("Save && &Process"), this);
  btSaveAndProcess->setObjectName(QStringLiteral("btSaveAndProcess"));
  btSaveAndProcess->setToolTip(QStringLiteral("Enabled for schedules until today"));
  btSave = new QPushButton(QStringLiteral("&Save"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  // Without auto-default, Enter goes only to the button that edDateChange makes the default, not
  // to whichever button has focus.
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
  // Both share one cell; ShowEndDatePicker shows one and hides the other.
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
  grid->addWidget(RightLabel(QStringLiteral("laDate"), QStringLiteral("Start &Date:"), edDate, this), 1, 0);
  grid->addLayout(start, 1, 1);
  grid->addWidget(RightLabel(QStringLiteral("Label1"), QStringLiteral("End Date:"), ckEndDate, this), 2, 0);
  grid->addLayout(end, 2, 1);
  grid->addWidget(RightLabel(QStringLiteral("laScheduleType"), QStringLiteral("Sched&ule:"), cbScheduleType, this), 3, 0);
  grid->addWidget(cbScheduleType, 3, 1);
  grid->addWidget(RightLabel(QStringLiteral("laSecond"), QStringLiteral("&Category:"), cbCategory, this), 4, 0);
  grid->addWidget(cbCategory, 4, 1);
  grid->addWidget(RightLabel(QStringLiteral("Label5"), QStringLiteral("&Notes:"), edNotes, this), 5, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(edNotes, 5, 1);
  grid->addWidget(RightLabel(QStringLiteral("Label4"), QStringLiteral("&Amount:"), edAmount, this), 6, 0);
  grid->addWidget(edAmount, 6, 1);
  grid->addWidget(ckScheduleHold, 7, 1);
  grid->addLayout(buttons, 8, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  setFixedSize(337, 312);
}

void TfmSchedule::ConnectHandlers() {
  // toggled fires for the button turned off as well, so the on check makes each switch call
  // rbOutFlowClick once, with the kind just selected.
  connect(rbOutFlow, &QRadioButton::toggled, this, [this](bool on) { if (on) rbOutFlowClick(kKindExpense); });
  connect(rbInFlow, &QRadioButton::toggled, this, [this](bool on) { if (on) rbOutFlowClick(kKindIncome); });
  connect(edDate, &QDateEdit::dateChanged, this, &TfmSchedule::edDateChange);
  // Both pickers feed the same check, since either date decides whether processing is possible.
  connect(edDateEnd, &QDateEdit::dateChanged, this, &TfmSchedule::edDateChange);
  connect(ckEndDate, &QCheckBox::toggled, this, &TfmSchedule::ckEndDateClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TfmSchedule::SpeedButton1Click);
  // activated fires only on the user's choice, not on setCurrentIndex, so the reset in
  // cbCategorySelect does not call it again.
  connect(cbCategory, &QComboBox::activated, this, &TfmSchedule::cbCategorySelect);
  connect(btSave, &QPushButton::clicked, this, &TfmSchedule::btSaveClick);
  connect(btSaveAndProcess, &QPushButton::clicked, this, &TfmSchedule::btSaveAndProcessClick);
  // A rejected dialog ends with neither mrOk nor mrYes, so ExecuteScheduleDialog leaves the item
  // untouched.
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmSchedule::FormCreate() {
  // An end date ticked later starts from today; the box starts unticked, so the label shows.
  edDateEnd->setDate(ValueToDate(Now()));
  ShowEndDatePicker();
  // ShowItem and ReadItem treat positions in this list as ScheduleTypeToIndex positions.
  cbScheduleType->addItems(main_.Dm().ScheduleNames);
}

void TfmSchedule::ShowEndDatePicker() {
  edDateEnd->setVisible(ckEndDate->isChecked());
  Label2->setVisible(!ckEndDate->isChecked());
}

// ------------------------------------------------------------ filling and reading

int TfmSchedule::ItemType() const { return rbInFlow->isChecked() ? kKindIncome : kKindExpense; }

void TfmSchedule::ShowItem(const TSchedule& item) {
  Tdm& dm = main_.Dm();
  // A zero date stands for none; the pickers then show now.
  edDate->setDate(ValueToDate(item.tdate != 0 ? item.tdate : Now()));
  ckEndDate->setChecked(item.tend != 0);
  edDateEnd->setDate(ValueToDate(item.tend != 0 ? item.tend : Now()));
  // Kind 0 or any kind above kKindRefund is shown as an expense; other kinds are kept for the
  // category lookup and the amount, where every kind but expense shows the inflow.
  const int type = item.typeid_ == 0 || item.typeid_ > kKindRefund ? kKindExpense : item.typeid_;
  QRadioButton* kind = type == kKindIncome ? rbInFlow : rbOutFlow;
  // The category list must be filled for the kind before the category position is set on the next
  // line; rbClicked makes sure it is, even when the button is checked already.
  rbClicked(kind, [this, type] { rbOutFlowClick(type == kKindIncome ? kKindIncome : kKindExpense); });
  cbCategory->setCurrentIndex(dm.CategoryIndex(type, item.catid));
  edAmount->setText(AmountFieldText(type == kKindExpense ? item.outflow : item.inflow));
  edNotes->setPlainText(item.notes);
  ckScheduleHold->setChecked(item.hold);
  const int position = ScheduleTypeToIndex(item.stype);
  // A schedule type unknown to the list falls back to monthly.
  cbScheduleType->setCurrentIndex(position >= 0 ? position : ScheduleTypeToIndex(stMonthly));
  // Called directly because setDate emits nothing when the date does not change, which would leave
  // the buttons set for the old item.
  edDateChange();
}

void TfmSchedule::ReadItem(TSchedule* item) {
  // 0 means no end date, as in ShowItem.
  const TDateTime end = ckEndDate->isChecked() ? WholeDay(DateToValue(edDateEnd->date())) : 0;
  // Category and schedule are passed as list positions, and the amount as confirmed by the save
  // button, not as the field text.
  main_.Dm().SetScheduleFields(item, ItemType(), ckScheduleHold->isChecked(), edNotes->toPlainText(), amount_,
                               cbCategory->currentIndex(), cbScheduleType->currentIndex(), end, DateToValue(edDate->date()));
}

// ------------------------------------------------------------ handlers

bool TfmSchedule::ConfirmedAmount() {
  bool ok = false;
  // Empty text counts as 0 and leaves ok false; other text is read with the locale's separators.
  const double amount = edAmount->text().trimmed().isEmpty() ? 0 : QLocale().toDouble(edAmount->text().trimmed(), &ok);
  // Only non-empty text that is no number is refused; focus goes back to the field.
  if (!ok && !edAmount->text().trimmed().isEmpty()) {
    MessageBoxText(QStringLiteral("'") + edAmount->text() + QStringLiteral("' is not a valid amount."), kCaption,
                   mb::Ok | mb::IconError);
    edAmount->setFocus();
    return false;
  }
  // A zero amount, typed or left empty, needs a Yes, and No is the default answer.
  if (amount == 0 &&
      MessageBoxText(QStringLiteral("The recurring amount was not set. Continue?"), kCaption,
                     mb::YesNo | mb::IconWarning | mb::DefButton2) != mb::IdYes)
    return false;
  // amount_ changes only when the dialog is about to close with a save.
  amount_ = amount;
  return true;
}

void TfmSchedule::btSaveClick() {
  if (ConfirmedAmount()) done(mrOk);
}

void TfmSchedule::btSaveAndProcessClick() {
  // mrYes tells the caller to process as well as save.
  if (ConfirmedAmount()) done(mrYes);
}

void TfmSchedule::SpeedButton1Click() {
  edDate->setDate(ValueToDate(Today()));
  // Called directly because setDate emits nothing when the date is today already.
  edDateChange();
}

void TfmSchedule::ckEndDateClick() {
  // A new end date starts at today, never in the future; one in the past stays.
  if (ckEndDate->isChecked() && DateToValue(edDateEnd->date()) > Today()) edDateEnd->setDate(ValueToDate(Today()));
  ShowEndDatePicker();
  // Ticking or unticking may end or reopen the processable range.
  edDateChange();
}

// Save and Process books occurrences up to today: it needs a start date on
// or before today and not after the end date.
void TfmSchedule::edDateChange() {
  const TDateTime start = WholeDay(DateToValue(edDate->date()));
  // Dates are compared as whole days, so a start after the end date counts as ended only when the
  // end box is ticked.
  const bool ended = ckEndDate->isChecked() && start > WholeDay(DateToValue(edDateEnd->date()));
  const bool processable = start <= Today() && !ended;
  btSaveAndProcess->setEnabled(processable);
  // Exactly one of the two save buttons is the default: with a start tomorrow, Save & Process is
  // disabled and Save answers Enter.
  btSaveAndProcess->setDefault(processable);
  btSave->setDefault(!processable);
}

// Each category type's list comes back with the entry chosen when it was left.
void TfmSchedule::rbOutFlowClick(int type) {
  // The position in the list being left is remembered for its kind, but not before a kind has been
  // shown.
  if (shownType_ != 0) positions_[size_t(shownType_)] = cbCategory->currentIndex();
  FillCategoryList(cbCategory, main_.Dm().CategoryList(type));
  // A remembered -1 becomes 0, selecting the first entry; a position beyond a shorter list, or any
  // position in an empty one, selects nothing.
  const int position = std::max(positions_[size_t(type)], 0);
  cbCategory->setCurrentIndex(position < cbCategory->count() ? position : -1);
  shownType_ = type;
}

// Recorded as the list opens, before the user's choice changes the current index.
void TfmSchedule::cbCategoryDropDown() { droppedDownPosition_ = cbCategory->currentIndex(); }

void TfmSchedule::cbCategorySelect(int position) {
  // Only the last entry reacts; every other choice stays as the user made it.
  if (position < 0 || position != cbCategory->count() - 1) return;
  // "Add new...": the category editor is not part of this version; the list
  // goes back to the entry chosen before.
  cbCategory->setCurrentIndex(droppedDownPosition_);
}

int ExecuteScheduleDialog(TfmMain& main, TSchedule* item) {
  TfmSchedule form(main);
  form.ShowItem(*item);
  const int result = form.exec();
  // The dialog object still exists after exec, so ReadItem can read its widgets.
  if (result == mrOk || result == mrYes) form.ReadItem(item);
  return result;
}
