// The Edit menu: Undo and Redo of the steps the data module's history keeps.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "store/data_module.h"
#include "ui/main.h"
#include "ui/menus.h"
#include "ui/pages/transactions_page.h"

void TfmMain::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("Edit1"));
  QAction* undo = AddNamedItem(edit, QStringLiteral("mnUndo"), QStringLiteral("Undo"));
  undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  QAction* redo = AddNamedItem(edit, QStringLiteral("mnRedo"), QStringLiteral("Redo"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(undo, &QAction::triggered, this, &TfmMain::mnUndoClick);
  connect(redo, &QAction::triggered, this, &TfmMain::mnRedoClick);

  // The history outlives the window: the actions are looked at only while they exist.
  TUndoHistory& history = dm_.History();
  const QPointer<QAction> undoItem(undo), redoItem(redo);
  history.OnChanged = [&history, undoItem, redoItem] {
    if (!undoItem || !redoItem) return;
    undoItem->setText(history.UndoText());
    undoItem->setEnabled(history.CanUndo());
    redoItem->setText(history.RedoText());
    redoItem->setEnabled(history.CanRedo());
  };
  history.OnChanged();
}

void TfmMain::mnUndoClick() {
  if (dm_.IsConnected()) ShowUndoneStep(dm_.History().Undo());
}

void TfmMain::mnRedoClick() {
  if (dm_.IsConnected()) ShowUndoneStep(dm_.History().Redo());
}

// Every view follows; the transaction the step wrote back is shown in its month.
void TfmMain::ShowUndoneStep(int tid) {
  TTransaction record;
  std::unique_ptr<jet::Dataset> row = tid > 0 ? dm_.OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tid) : nullptr;
  if (row && !row->Eof() && dm_.ReadTransactionRecord(&record, row.get())) transactionsPage_->ShowTransaction(record);
  ReloadCategoryCombo();  // a step may have brought a category back or taken one away
  MarkStale(rpAll, TRefresh::NowForced);
}
