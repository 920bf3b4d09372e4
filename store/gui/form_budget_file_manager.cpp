/*
 * Runs the dialog that lists the budget files registered in Tdm and lets the user add, edit and
 * remove entries, mark one as the default, and choose one to open. FillList builds the rows in the
 * order of dm_.BudgetFiles, and SelectedEntry maps the current row back to that list by index, so
 * the two must stay in step. Each change to the list is followed by SaveRegistry and a FillList
 * refresh. ShowBudgetFileManager fills the list, runs the dialog modally and returns the selected
 * entry when the dialog is accepted.
 */
#include "store/gui/form_budget_file_manager.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/data_module.h"
#include "store/gui/form_welcome.h"
#include "base/utils.h"

TfmBudgetFileManager::TfmBudgetFileManager(Tdm& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmBudgetFileManager"));
  setWindowTitle(QStringLiteral("Database File Manager"));
  auto* label = new QLabel(QStringLiteral("Database files:"), this);
  ListView1_ = new QTreeWidget(this);
  ListView1_->setObjectName(QStringLiteral("ListView1"));
  ListView1_->setColumnCount(2);
  ListView1_->setHeaderLabels({QStringLiteral("Alias"), QStringLiteral("File Name")});
  ListView1_->setRootIsDecorated(false);
  ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1_->header()->setSectionsClickable(false);
  ListView1_->setColumnWidth(0, 150);
  ListView1_->setColumnWidth(1, 220);
  // A style sheet for the items replaces the style's drawing of the selection
  // too: it has to name the selection colours, or the selected row is blank.
  ListView1_->setStyleSheet(QStringLiteral(
      "QTreeWidget::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }"
      "QTreeWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
  label->setBuddy(ListView1_);

  btAdd_ = new QPushButton(QStringLiteral("Add"), this);
  btEdit_ = new QPushButton(QStringLiteral("Edit"), this);
  btDelete_ = new QPushButton(QStringLiteral("Remove"), this);
  cbMarkDefault_ = new QCheckBox(QStringLiteral("Mark selected as default"), this);
  btOpenSelected_ = new QPushButton(QStringLiteral("Open selected"), this);
  btOpenSelected_->setDefault(true);
  btAdd_->setObjectName(QStringLiteral("btAdd"));
  btEdit_->setObjectName(QStringLiteral("btEdit"));
  btDelete_->setObjectName(QStringLiteral("btDelete"));
  cbMarkDefault_->setObjectName(QStringLiteral("cbMarkDefault"));
  btOpenSelected_->setObjectName(QStringLiteral("btOpenSelected"));

  auto* side = new QVBoxLayout;
  side->addWidget(btAdd_);
  side->addWidget(btEdit_);
  side->addWidget(btDelete_);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(ListView1_, 1);
  middle->addLayout(side);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cbMarkDefault_);
  bottom->addStretch();
  bottom->addWidget(btOpenSelected_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(middle);
  layout->addLayout(bottom);
  resize(520, 300);

  connect(btAdd_, &QPushButton::clicked, this, &TfmBudgetFileManager::btAddClick);
  connect(btEdit_, &QPushButton::clicked, this, &TfmBudgetFileManager::btEditClick);
  connect(btDelete_, &QPushButton::clicked, this, &TfmBudgetFileManager::btDeleteClick);
  connect(cbMarkDefault_, &QCheckBox::clicked, this, &TfmBudgetFileManager::cbMarkDefaultClick);
  // Accepting does not require a selection; in that case ShowBudgetFileManager returns null.
  connect(btOpenSelected_, &QPushButton::clicked, this, &QDialog::accept);
  connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, &TfmBudgetFileManager::ListView1DblClick);
  // Keeps the default check box in step with whichever row becomes current.
  connect(ListView1_, &QTreeWidget::currentItemChanged, this, &TfmBudgetFileManager::UpdateDefaultCheck);
}

void TfmBudgetFileManager::FillList(const TBudgetFile* select) {
  // Signals are blocked during the rebuild, so UpdateDefaultCheck is called once at the end
  // instead of on each change of current item.
  const QSignalBlocker blocker(ListView1_);
  ListView1_->clear();
  QTreeWidgetItem* selected = nullptr;
  for (int i = 0; i < dm_.BudgetFiles.Count(); ++i) {
    const TBudgetFile* entry = dm_.BudgetFiles.Objects(i);
    auto* item = new QTreeWidgetItem(ListView1_, {entry->Alias, entry->FileName});
    item->setToolTip(1, entry->FileName);
    // The first row is chosen unless a later row holds select. For example, with three entries and
    // select pointing to the second, the second row ends up current.
    if (i == 0 || entry == select) selected = item;
  }
  if (selected) ListView1_->setCurrentItem(selected);
  UpdateDefaultCheck();
}

TBudgetFile* TfmBudgetFileManager::SelectedEntry() const {
  // The row index is valid only because FillList adds rows in BudgetFiles order. With no current
  // item the row is -1, and the result is null.
  const int row = ListView1_->currentItem() ? ListView1_->indexOfTopLevelItem(ListView1_->currentItem()) : -1;
  return row >= 0 && row < dm_.BudgetFiles.Count() ? dm_.BudgetFiles.Objects(row) : nullptr;
}

void TfmBudgetFileManager::UpdateDefaultCheck() {
  // Blocking stops the programmatic setChecked from emitting the box's signals. The box is
  // disabled when no files are registered.
  const QSignalBlocker blocker(cbMarkDefault_);
  cbMarkDefault_->setEnabled(dm_.BudgetFiles.Count() > 0);
  cbMarkDefault_->setChecked(SelectedEntry() && dm_.IsDefaultFile(SelectedEntry()));
}

void TfmBudgetFileManager::btAddClick() {
  // The unique_ptr keeps owning the new entry, and frees it on return, unless the dialog succeeds
  // with a non-empty file name that exists on disk.
  auto entry = std::make_unique<TBudgetFile>();
  if (dm_.RunBudgetFileDialog(entry.get(), buAdd) && !entry->FileName.isEmpty() && QFileInfo::exists(entry->FileName)) {
    TBudgetFile* added = entry.release();
    dm_.BudgetFiles.AddObject(added->Alias, added);
    FillList(added);
    dm_.SaveRegistry();
  }
}

void TfmBudgetFileManager::btEditClick() {
  TBudgetFile* entry = SelectedEntry();
  if (!entry) return;
  // The list is refilled with the edited entry passed in, so it stays selected after its alias or
  // file name changes.
  if (dm_.RunBudgetFileDialog(entry, buEdit)) {
    dm_.SaveRegistry();
    FillList(entry);
  }
}

void TfmBudgetFileManager::btDeleteClick() {
  TBudgetFile* entry = SelectedEntry();
  if (!entry) return;
  // Yes also closes the open budget and deletes the file; if the delete fails, the user only gets
  // a warning. With either answer, the entry is unregistered below.
  if (MessageBoxText(QStringLiteral("Would you like also delete the budget file"), kApplicationTitle,
                     mb::YesNo | mb::IconQuestion) == mb::IdYes) {
    dm_.CloseBudget();
    if (QFileInfo::exists(entry->FileName) && !QFile::remove(entry->FileName))
      MessageBoxText(QStringLiteral("File ") + entry->FileName + QStringLiteral(" is locked and cannot be deleted right now."),
                     kApplicationTitle, mb::Ok | mb::IconError);
  }
  // A checked box means the entry being removed is the default, so the default is cleared before
  // removal.
  if (cbMarkDefault_->isChecked()) dm_.SetDefaultFile(nullptr);
  dm_.RemoveRegistryEntry(dm_.BudgetFiles.IndexOfObject(entry));
  dm_.SaveRegistry();
  FillList(nullptr);
}

void TfmBudgetFileManager::cbMarkDefaultClick() {
  // Unchecking the box, or having no selection, clears the default.
  if (cbMarkDefault_->isChecked() && SelectedEntry()) dm_.SetDefaultFile(SelectedEntry());
  else dm_.SetDefaultFile(nullptr);
}

void TfmBudgetFileManager::ListView1DblClick() {
  // A double-click with no current entry does nothing.
  if (SelectedEntry()) accept();
}

TBudgetFile* ShowBudgetFileManager(Tdm& dm, TBudgetFile* select, QWidget* parent) {
  // The dialog lives on the stack. The returned pointer is an entry of dm.BudgetFiles, not part of
  // the dialog.
  TfmBudgetFileManager manager(dm, parent);
  manager.FillList(select);
  if (manager.exec() != QDialog::Accepted) return nullptr;
  return manager.SelectedEntry();
}
