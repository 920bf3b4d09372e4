/*
 * Builds the modal transaction editor and runs it over a caller's record. The constructor lays out
 * kind buttons, date, category combo, notes and amount, wires their signals, and then FormCreate
 * sets today's date and clears the remembered list positions. Switching the kind refills the
 * category combo for that kind's tag through rbOutFlowClick. Choosing the combo's last entry adds
 * a category, and Save accepts only a confirmed amount. EditTransactionDialog loads the record
 * into the editor, runs it, and writes the entry back through FillFromEntry only when the user
 * accepts.
 */
#include "ui/transaction.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "store/data_module.h"
#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/entry_forms.h"
#include "ui/notes_completer.h"

namespace {
// The small lime rounded square at the top left of the editor.
class TLimeMark : public QWidget {
 public:
  explicit TLimeMark(QWidget* parent) : QWidget(parent) { setFixedSize(12, 12); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 255, 0));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
  }
};
}  // namespace

TfmTransaction::TfmTransaction(Tdm& dm, QWidget* parent, TAddNewCategory addNew)
    : QDialog(parent), dm_(dm), addNew_(std::move(addNew)) {
  setObjectName(QStringLiteral("fmTransaction"));
  setWindowTitle(QStringLiteral("Transaction"));
  rbOutFlow = KindButton(QStringLiteral("rbOutFlow"), QStringLiteral("&Expense"), 1, this);
  rbInFlow = KindButton(QStringLiteral("rbInFlow"), QStringLiteral("&Income"), 2, this);
  // Refund gets the same number 1 as Expense; Income gets 2.
  rbRefund = KindButton(QStringLiteral("rbRefund"), QStringLiteral("&Refund"), 1, this);
  // The check is set before OnKindChecked connects the handler, so it fills no category list.
  rbOutFlow->setChecked(true);
  edDate = DatePicker(this);
  cbCategory = new TCategoryCombo(QStringLiteral("cbCategory"), 10, 14, this);
  edNotes = NotesEdit(this);
  edNotes->setFixedHeight(62);
  edAmount = new TAmountEdit(QStringLiteral("edAmount"), this);
  edAmount->setMinimumWidth(173);
  btSave = new QPushButton(QStringLiteral("&Save"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  // As the default button, Save is triggered by Enter in any field that does not consume the key.
  btSave->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(new TLimeMark(this), 0, Qt::AlignTop);
  kinds->addSpacing(8);
  for (QRadioButton* button : {rbOutFlow, rbInFlow, rbRefund}) kinds->addWidget(button);
  kinds->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSave);
  buttons->addWidget(btCancel);
  auto* grid = new QGridLayout(this);
  grid->addLayout(kinds, 0, 0, 1, 2);
  AddLabelled(grid, 1, QStringLiteral("&Date:"), edDate);
  AddLabelled(grid, 2, QStringLiteral("&Category:"), cbCategory);
  AddLabelled(grid, 3, QStringLiteral("&Notes:"), edNotes, Qt::AlignRight | Qt::AlignTop);
  AddLabelled(grid, 4, QStringLiteral("&Amount:"), edAmount);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // Tab order runs from the last kind button through the fields to Save and Cancel.
  setTabOrder(rbRefund, edDate);
  setTabOrder(edDate, cbCategory);
  setTabOrder(cbCategory, edNotes);
  setTabOrder(edNotes, edAmount);
  setTabOrder(edAmount, btSave);
  setTabOrder(btSave, btCancel);

  OnKindChecked({rbOutFlow, rbInFlow, rbRefund}, this, [this](QRadioButton* button) { rbOutFlowClick(button); });
  connect(cbCategory, &TCategoryCombo::DroppedDown, this, &TfmTransaction::cbCategoryDropDown);
  connect(cbCategory, &TCategoryCombo::Chosen, this, &TfmTransaction::cbCategorySelect);
  connect(btSave, &QPushButton::clicked, this, &TfmTransaction::btSaveClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  AttachNotesCompletion();
  FormCreate();
  // The dialog is fixed at its layout hint or 299 by 224, whichever is larger in each direction,
  // so the user cannot resize it.
  setFixedSize(sizeHint().expandedTo(QSize(299, 224)));
}

// A chosen earlier note brings its category while the category is still "Unknown".
void TfmTransaction::AttachNotesCompletion() {
  // The local reference lets the lambdas capture the Tdm itself rather than this.
  Tdm& dm = dm_;
  new TNotesCompleter(
      edNotes, [&dm](const QString& typed) { return dm.ProposeNotes(typed); },
      [this, &dm](const TNoteProposal& chosen) {
        // A non-zero category id at the current position means a category is already chosen, and
        // the proposal leaves it alone.
        if (dm.CategoryIdAt(cbCategory->Tag, cbCategory->currentIndex()) != 0) return;
        const int position = dm.CategoryIndex(cbCategory->Tag, chosen.catid);
        // A proposal with no category, one missing from the list, or one at position 0 changes
        // nothing.
        if (chosen.catid > 0 && position > 0) cbCategory->setCurrentIndex(position);
      });
}

void TfmTransaction::FormCreate() {
  edDate->setDate(ValueToDate(Today()));
  // -1 marks each tag's list as not yet left.
  positions_.fill(-1);
}

int TfmTransaction::EntryKind() const {
  if (rbInFlow->isChecked()) return kKindIncome;
  if (rbRefund->isChecked()) return kKindRefund;
  return kKindExpense;
}

// Each list comes back to the category it showed when the user last left it;
// Expense and Refund share a list and so keep the category.
void TfmTransaction::rbOutFlowClick(QRadioButton* button) {
  const int tag = TagOf(button);
  cbCategory->Tag = tag;
  positions_[size_t(tag)] = cbCategory->currentIndex();
  cbCategory->Fill(dm_.CategoryList(tag));
  // A shownTag_ outside 0 to 2, or a -1 entry, falls back to position 0.
  const int position = std::max(shownTag_ >= 0 && shownTag_ < 3 ? positions_[size_t(shownTag_)] : 0, 0);
  shownTag_ = tag;
  // The position is applied only when Fill left no current item and the position lies within the
  // new list.
  if (position < cbCategory->count() && cbCategory->currentIndex() < 0) cbCategory->setCurrentIndex(position);
}

// Captured when the list opens, before a choice changes the index, and later handed to
// AddNewCategoryFromList.
void TfmTransaction::cbCategoryDropDown() { droppedDownPosition_ = cbCategory->currentIndex(); }

void TfmTransaction::cbCategorySelect(int position) {
  // Only the list's last entry starts adding a category.
  if (position != cbCategory->count() - 1) return;
  AddNewCategoryFromList(dm_, cbCategory, EntryKind(), CategoryTypeOfKind(EntryKind()), droppedDownPosition_, addNew_);
}

void TfmTransaction::btSaveClick() {
  const std::optional<double> amount = edAmount->AcceptedAmount(QStringLiteral("New Transaction"));
  // When the amount is rejected the dialog simply stays open.
  if (!amount) return;
  if (!ConfirmAmount(QStringLiteral("transaction"), QStringLiteral("New Transaction"), *amount)) return;
  // Stored before accept, so Amount() holds the value once exec returns.
  amount_ = *amount;
  accept();
}

bool EditTransactionDialog(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, TTransaction* record) {
  TfmTransaction editor(dm, parent, addNew);
  // A zero date means the record has none yet, so the current time is shown.
  editor.edDate->setDate(ValueToDate(record->tdate != 0 ? record->tdate : Now()));
  // The record's type is derived first because it decides which kind button and which list are
  // used.
  dm.DeriveTransactionType(record);
  const int kind = record->typeid_;
  rbClicked(kind == kKindIncome ? editor.rbInFlow : kind == kKindRefund ? editor.rbRefund : editor.rbOutFlow);
  // A category whose type changed after it was used is in no list of this
  // kind: the list shows nothing, and saving keeps the stored category unless
  // the user picks another one.
  const int storedCatid = record->catid;
  // CategoryIndex gives a negative position when the category is not in this kind's list.
  const bool listShowsCategory = dm.CategoryIndex(kind, storedCatid) >= 0;
  editor.cbCategory->setCurrentIndex(dm.CategoryIndex(kind, storedCatid));
  // Income and refund show the inflow, and an expense shows the outflow.
  editor.edAmount->SetValue(kind == kKindIncome || kind == kKindRefund ? record->inflow : record->outflow);
  editor.edNotes->setPlainText(record->notes);
  if (editor.exec() != QDialog::Accepted) return false;
  const int position = editor.cbCategory->currentIndex();
  dm.FillFromEntry(record, editor.EntryKind(), editor.edNotes->toPlainText(), editor.Amount(), position, DateToValue(editor.edDate->date()));
  // A negative position means no category was picked, so the stored one is written back over what
  // FillFromEntry set.
  if (!listShowsCategory && position < 0) record->catid = storedCatid;
  return true;
}
