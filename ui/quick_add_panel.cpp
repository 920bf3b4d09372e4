/*
 * Lays out the quick-add panel: a row of three kind radio buttons, then labelled date, category,
 * notes and amount fields on a two-column grid, and the Add Transaction button. It also builds the
 * category combo's pop-up menu with add, edit and delete items. No signals are connected here; the
 * fields are left public for others to wire.
 */
#include "ui/quick_add_panel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/entry_forms.h"
#include "ui/menus.h"

TQuickAddPanel::TQuickAddPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paQuickAdd"));
  rbOutFlow = KindButton(QStringLiteral("rbOutFlow"), QStringLiteral("Expense"), 1, this);
  rbInFlow = KindButton(QStringLiteral("rbInFlow"), QStringLiteral("Income"), 2, this);
  rbRefund = KindButton(QStringLiteral("rbRefund"), QStringLiteral("Refund"), 1, this);
  // Expense is the kind checked when the panel opens.
  rbOutFlow->setChecked(true);
  edDate = DatePicker(this);
  cbCategory = new TCategoryCombo(QStringLiteral("cbCategory"), 12, 15, this);
  cbCategory->OpenOnTyping = true;
  // The combo emits customContextMenuRequested instead of showing Qt's default menu; no handler is
  // connected here.
  cbCategory->setContextMenuPolicy(Qt::CustomContextMenu);
  edNotes = NotesEdit(this);
  edNotes->setFixedHeight(71);
  edAmount = new TAmountEdit(QStringLiteral("edAmount"), this);
  btAddTransaction = new QPushButton(QStringLiteral("Add Transaction"), this);
  btAddTransaction->setObjectName(QStringLiteral("btAddTransaction"));
  btAddTransaction->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));

  pmCategoryEdit = NewNamedMenu(QStringLiteral("pmCategoryEdit"), {}, this);
  mnAddNewCategory = AddNamedItem(pmCategoryEdit, QStringLiteral("mnAddNewCategory"), QStringLiteral("Add New..."));
  mnEditCategory = AddNamedItem(pmCategoryEdit, QStringLiteral("mnEditCategory"), QStringLiteral("Edit"));
  mnDeleteCategory = AddNamedItem(pmCategoryEdit, QStringLiteral("mnDeleteCategory"), QStringLiteral("Delete"));

  auto* kinds = new QHBoxLayout;
  kinds->setSpacing(4);
  for (QRadioButton* button : {rbOutFlow, rbInFlow, rbRefund}) kinds->addWidget(button);
  kinds->addStretch();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(4);
  // The kind row spans both grid columns; the rows below are label and field pairs.
  grid->addLayout(kinds, 0, 0, 1, 2);
  AddLabelled(grid, 1, QStringLiteral("Date:"), edDate);
  AddLabelled(grid, 2, QStringLiteral("Category:"), cbCategory);
  AddLabelled(grid, 3, QStringLiteral("Notes:"), edNotes, Qt::AlignRight | Qt::AlignTop);
  AddLabelled(grid, 4, QStringLiteral("Amount:"), edAmount);
  grid->addWidget(btAddTransaction, 5, 1);
  // Column 1, the fields, takes spare width; the empty row 6 takes spare height, so the fields
  // stay packed at the top.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(6, 1);

  // The kind row takes one Tab stop; the arrows move between its buttons.
  setTabOrder(rbRefund, edDate);
  setTabOrder(edDate, cbCategory);
  setTabOrder(cbCategory, edNotes);
  setTabOrder(edNotes, edAmount);
  setTabOrder(edAmount, btAddTransaction);
}
