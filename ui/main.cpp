#include "ui/main.h"

#include "store/data_module.h"

TfmMain::TfmMain(Tdm& dm, QWidget* parent) : QMainWindow(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmMain"));
  resize(800, 600);
  ShowWindowCaption();
}

void TfmMain::ShowWindowCaption() {
  QString caption = QStringLiteral("Tallyvane");
  if (dm_.CurrentFile) caption += QStringLiteral(" - ") + dm_.CurrentFile->Alias;
  setWindowTitle(caption);
}
