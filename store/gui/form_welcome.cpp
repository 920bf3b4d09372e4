/*
 * Runs the modal dialog in which the user chooses to create a budget file, use an existing one or
 * restore one from a backup, and gives its location and alias. The constructor fills the fields
 * from Tdm's defaults or from the edited entry, depending on the use code. It then checks one
 * radio button, whose toggled handler calls ChooseAction to record the action and shape the file
 * boxes. Proceed checks the choice against Tdm and the file system before accepting.
 * ShowBudgetFileDialog copies the file name, alias and backup name out of an accepted dialog and
 * returns the action.
 */
#include "store/gui/form_welcome.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "store/data_module.h"
#include "ui/file_box.h"
#include "base/utils.h"

TfmWelcome::TfmWelcome(Tdm& dm, TBudgetFile* entry, int use, QWidget* parent)
    : QDialog(parent), dm_(dm), entry_(entry) {
  setObjectName(QStringLiteral("fmWelcome"));
  // buAdd and buEdit get their own titles. Every other use value, buFirstRun included, gets the
  // welcome title.
  setWindowTitle(use == buAdd ? QStringLiteral("Add New Tallyvane File")
                              : use == buEdit ? QStringLiteral("Edit Existing Tallyvane File") : QStringLiteral("Welcome to Tallyvane!"));
  auto* heading = new QLabel(QStringLiteral("Please choose one of the following options:"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  rbCreate_ = new QRadioButton(QStringLiteral("Create New Database"), this);
  rbUse_ = new QRadioButton(QStringLiteral("Use existing Database"), this);
  rbRestore_ = new QRadioButton(QStringLiteral("Restore Database From Backup"), this);
  laBackup_ = new QLabel(QStringLiteral("Backup Location:"), this);
  edBackup_ = new TFileBox(this);
  edBackup_->Request = {FileDialogKind::Open, QStringLiteral("Backup Location"), {}, kBudgetFileFilter, {}};
  auto* laDatabase = new QLabel(QStringLiteral("Database Location:"), this);
  edDatabase_ = new TFileBox(this);
  auto* laAlias = new QLabel(QStringLiteral("Alias:"), this);
  edAlias_ = new QLineEdit(this);
  btProceed_ = new QPushButton(QStringLiteral("Proceed"), this);
  btProceed_->setDefault(true);
  // Exit and Cancel both only reject the dialog. Only the label differs, and only on the first
  // run.
  btExit_ = new QPushButton(use == buFirstRun ? QStringLiteral("Exit") : QStringLiteral("Cancel"), this);

  rbCreate_->setObjectName(QStringLiteral("rbCreate"));
  rbUse_->setObjectName(QStringLiteral("rbUse"));
  rbRestore_->setObjectName(QStringLiteral("rbRestore"));
  laBackup_->setObjectName(QStringLiteral("laBackup"));
  edBackup_->setObjectName(QStringLiteral("edBackup"));
  edDatabase_->setObjectName(QStringLiteral("edDatabase"));
  edAlias_->setObjectName(QStringLiteral("edAlias"));
  btProceed_->setObjectName(QStringLiteral("btProceed"));
  btExit_->setObjectName(QStringLiteral("btExit"));
  laBackup_->setBuddy(edBackup_);
  laDatabase->setBuddy(edDatabase_);
  laAlias->setBuddy(edAlias_);

  auto* form = new QGridLayout;
  form->addWidget(laBackup_, 0, 0);
  form->addWidget(edBackup_, 0, 1);
  form->addWidget(laDatabase, 1, 0);
  form->addWidget(edDatabase_, 1, 1);
  form->addWidget(laAlias, 2, 0);
  form->addWidget(edAlias_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btProceed_);
  buttons->addWidget(btExit_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(rbCreate_);
  layout->addWidget(rbUse_);
  layout->addWidget(rbRestore_);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(buttons);
  setMinimumWidth(480);

  // toggled fires for the button switched off as well as the one switched on. Only the one
  // switched on calls ChooseAction, so each choice records its action once.
  connect(rbCreate_, &QRadioButton::toggled, this, [this](bool on) { if (on) ChooseAction(baCreate); });
  connect(rbUse_, &QRadioButton::toggled, this, [this](bool on) { if (on) ChooseAction(baUseExisting); });
  connect(rbRestore_, &QRadioButton::toggled, this, [this](bool on) { if (on) ChooseAction(baRestore); });
  connect(btProceed_, &QPushButton::clicked, this, &TfmWelcome::btProceedClick);
  connect(btExit_, &QPushButton::clicked, this, &QDialog::reject);

  // These setChecked calls come after the connects above, so their toggled signals reach
  // ChooseAction. That sets action_, the backup row's visibility and the database request before
  // the dialog is shown. Checked earlier, action_ would stay baNone.
  switch (use) {
    case buAdd:
      edDatabase_->SetText(dm_.DefaultBudgetFileName(false));
      edAlias_->setText(dm_.DefaultAlias());
      rbCreate_->setChecked(true);
      break;
    case buEdit:
      // Edit reads entry_ here, so this use needs a non-null entry.
      edDatabase_->SetText(entry_->FileName);
      edAlias_->setText(entry_->Alias);
      rbUse_->setChecked(true);
      break;
    default: {
      // First run: Use is preselected when the proposed default file already exists, and Create
      // when it does not.
      const QString proposed = dm_.DefaultBudgetFileName(true);
      edDatabase_->SetText(proposed);
      edAlias_->setText(dm_.DefaultAlias());
      (QFileInfo::exists(proposed) ? rbUse_ : rbCreate_)->setChecked(true);
    }
  }
}

void TfmWelcome::ChooseAction(int action) {
  action_ = action;
  // The backup label and box are visible only for a restore.
  laBackup_->setVisible(action == baRestore);
  edBackup_->setVisible(action == baRestore);
  // Create asks for a save dialog with the default suffix tvnf. Use and Restore ask for an open
  // dialog with no suffix.
  edDatabase_->Request = {action == baCreate ? FileDialogKind::Save : FileDialogKind::Open, QStringLiteral("Database Location"), {},
                          kBudgetFileFilter, action == baCreate ? QStringLiteral("tvnf") : QString()};
}

// File name and alias are trimmed, so surrounding spaces neither pass the checks in btProceedClick
// nor reach the entry. The backup name is returned as typed.
QString TfmWelcome::FileName() const { return edDatabase_->Text().trimmed(); }
QString TfmWelcome::Alias() const { return edAlias_->text().trimmed(); }
QString TfmWelcome::BackupName() const { return edBackup_->Text(); }
void TfmWelcome::SetBackupName(const QString& name) { edBackup_->SetText(name); }

// Shows the message in an information box. The dialog stays open, so the user can correct the
// fields and press Proceed again.
bool TfmWelcome::Refuse(const QString& message) {
  MessageBoxText(message, kApplicationTitle, mb::Ok | mb::IconInformation);
  return false;
}

void TfmWelcome::btProceedClick() {
  // The checks run in a fixed order and stop at the first failure: alias in use, file name in use,
  // then whether the file exists.
  if (dm_.AliasInUse(Alias(), entry_)) {
    Refuse(QStringLiteral("This alias is already used for another budget file."));
    return;
  }
  if (dm_.FileNameInUse(FileName(), entry_)) {
    Refuse(QStringLiteral("This file name is already used for another budget file."));
    return;
  }
  // Only Create and Use test existence. Create refuses a file that is already there, Use refuses a
  // missing one, and Restore passes whatever the file system holds.
  const bool exists = QFileInfo::exists(FileName());
  if (action_ == baCreate && exists) {
    Refuse(QStringLiteral("This file name already exists."));
    return;
  }
  if (action_ == baUseExisting && !exists) {
    Refuse(QStringLiteral("This file name does not exist."));
    return;
  }
  accept();
}

void OfferToReportCreateFailure(const QString& message, const std::function<void(const QString&)>& report) {
  // The question wraps the message in a leading and a trailing line. A Yes hands the bare message,
  // not the wrapped text, to report.
  const int answer = MessageBoxText(QStringLiteral("Tallyvane has tried to create a budget file and received this message:\n") + message +
                                        QStringLiteral("\nWould you like to report it?"),
                                    kApplicationTitle, mb::YesNo | mb::IconWarning);
  if (answer == mb::IdYes) report(message);
}

int ShowBudgetFileDialog(Tdm& dm, TBudgetFile* entry, QString* backupName, int use, QWidget* parent) {
  TfmWelcome dialog(dm, entry, use, parent);
  // backupName is in and out: its value seeds the backup box, and an accepted dialog writes the
  // box's text back.
  dialog.SetBackupName(*backupName);
  // On cancel the function returns baNone, and neither the entry nor backupName changes.
  if (dialog.exec() != QDialog::Accepted) return baNone;
  entry->FileName = dialog.FileName();
  entry->Alias = dialog.Alias();
  *backupName = dialog.BackupName();
  return dialog.Action();
}
