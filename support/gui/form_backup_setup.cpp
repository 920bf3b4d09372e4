/*
 * Builds the backup settings dialog from the data module's stored settings and writes the edited
 * values back when Save is pressed. The constructor loads the settings before it builds the folder
 * box, suffix line and copy-count spin box from them. btSaveClick reads the three widgets into a
 * fresh TBackupSettings, hands it to the data module, and only then accepts. ExecuteBackupSetup
 * runs the dialog modally and reports whether Save closed it.
 */
#include "support/gui/form_backup_setup.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "store/data_module.h"
#include "ui/file_box.h"

TfmBackupSetup::TfmBackupSetup(Tdm& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmBackupSetup"));
  setWindowTitle(QStringLiteral("Backup Settings"));
  // Loaded first because the folder, suffix and copy count shown below are read from the module
  // right after this call.
  dm_.LoadBackupSettings();

  edBackupLocation = new TFileBox(this);
  edBackupLocation->setObjectName(QStringLiteral("edBackupLocation"));
  edBackupLocation->Request = {FileDialogKind::Folder, QStringLiteral("Backup location"), {}, {}, {}};
  // Shown with the platform's separators; btSaveClick converts back with fromNativeSeparators
  // before storing.
  edBackupLocation->SetText(QDir::toNativeSeparators(dm_.BackupFolder()));
  edBackupSuffix = new QLineEdit(dm_.BackupSettings.Suffix, this);
  edBackupSuffix->setObjectName(QStringLiteral("edBackupSuffix"));
  edHistoryCopies = new QSpinBox(this);
  edHistoryCopies->setObjectName(QStringLiteral("edHistoryCopies"));
  // QSpinBox clamps setValue to this range, so a stored count above 20 is shown as 20.
  edHistoryCopies->setRange(0, 20);
  edHistoryCopies->setValue(dm_.BackupSettings.Histories);

  auto* btSave = new QPushButton(QStringLiteral("Save"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  btSave->setDefault(true);
  auto* btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  connect(btSave, &QPushButton::clicked, this, &TfmBackupSetup::btSaveClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Backup location:"), edBackupLocation);
  form->addRow(QStringLiteral("Backup Name Suffix:"), edBackupSuffix);
  form->addRow(QStringLiteral("History Copies:"), edHistoryCopies);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSave);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumWidth(440);
}

void TfmBackupSetup::btSaveClick() {
  TBackupSettings settings;
  // Trimmed so spaces typed around the path do not become part of the stored location.
  settings.Location = QDir::fromNativeSeparators(edBackupLocation->Text().trimmed());
  settings.Suffix = edBackupSuffix->text();
  // A number box that does not hold a number counts as one older copy.
  bool ok = false;
  const int copies = edHistoryCopies->text().trimmed().toInt(&ok);
  settings.Histories = ok ? copies : 1;
  dm_.SaveBackupSettings(settings);
  // Accepted only after the save, so a true result from ExecuteBackupSetup means the settings were
  // handed to the module.
  accept();
}

// exec() blocks until Save or Cancel; Cancel is wired to reject, so only Save yields true.
bool ExecuteBackupSetup(Tdm& dm, QWidget* parent) {
  TfmBackupSetup dialog(dm, parent);
  return dialog.exec() == QDialog::Accepted;
}
