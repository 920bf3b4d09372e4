// The side bar's totals and the day summary line.
#include "ui/main.h"

void TfmMain::ShowActualTotals() {}
void TfmMain::ShowExpectedTotals() {}
void TfmMain::ShowExpectedNet() {}
void TfmMain::ShowDaySummary() {}
