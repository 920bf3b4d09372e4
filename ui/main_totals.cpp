// The side bar's totals.
#include <QLabel>
#include <QPointer>

#include "reports/totals_texts.h"
#include "store/data_module.h"
#include "ui/colors.h"
#include "ui/main.h"
#include "ui/side_bar.h"

// Without a connection the labels keep their last text. The data module computes the totals,
// SidePanelTexts turns them into texts and colours, and the expected net is refreshed too, since
// it shares the panel.
void TfmMain::ShowActualTotals() {
  if (!dm_.IsConnected()) return;
  dm_.ComputeActualTotals(TRunningTotal::LaterIfBeingMade);
  const TSidePanelTexts texts = SidePanelTexts(dm_);
  sideBar_->laIncome->setText(texts.income);
  sideBar_->laExpenses->setText(texts.expenses);
  sideBar_->laNetIncome->setText(texts.netIncome);
  sideBar_->ShapeNetIncome->SetColor(ColorFromValue(texts.netIncomeColor));
  ShowExpectedNet();
  sideBar_->laRunningTotal->setText(texts.runningTotal);
  // While RunningTotalPending is set, the tooltip tells the user the running total is still being
  // added up.
  sideBar_->laRunningTotal->setToolTip(dm_.RunningTotalPending ? QStringLiteral("Adding up every transaction...") : QString());
  sideBar_->ShapeRunningTotal->SetColor(ColorFromValue(texts.runningTotalColor));
}

void TfmMain::PrepareRunningTotal() {
  // The QPointer becomes null if the window is destroyed before the background work calls back,
  // and the callback then does nothing.
  dm_.PrepareRunningSumsInBackground([window = QPointer<TfmMain>(this)] {
    if (!window) return;
    try {
      window->ShowActualTotals();
    } catch (...) {
      // the totals stay as they were; the next refresh tries again
    }
  });
}

// UpdateExpectedTotals runs before SidePanelTexts, so the texts read the new expected figures.
void TfmMain::ShowExpectedTotals() {
  if (!dm_.IsConnected()) return;
  dm_.UpdateExpectedTotals();
  const TSidePanelTexts texts = SidePanelTexts(dm_);
  sideBar_->laExpectedIncome->setText(texts.expectedIncome);
  sideBar_->laExpectedExpense->setText(texts.expectedExpense);
  ShowExpectedNet();
}

void TfmMain::ShowExpectedNet() {
  // Texts are taken again here, so this can run on its own as well as from both Show methods.
  const TSidePanelTexts texts = SidePanelTexts(dm_);
  sideBar_->laExpectedTotal->setText(texts.expectedTotal);
  sideBar_->laExpectedTotal->setToolTip(texts.expectedTotalHint);
  sideBar_->ShapeExpectedTotal->setToolTip(texts.expectedTotalHint);
  sideBar_->ShapeExpectedTotal->SetColor(ColorFromValue(texts.expectedTotalColor));
}
