// The program entry: the data module, then the main window, then the message loop.
#include <QFileDialog>

#include "app/application.h"
#include "app/single_instance.h"
#include "store/data_module.h"
#include "store/gui/form_budget_file_manager.h"
#include "store/gui/form_db_password.h"
#include "store/gui/form_welcome.h"
#include "ui/main.h"
#include "ui/message_box.h"
#include "base/utils.h"

namespace {

// Answers AskFileName requests with a modal Qt dialog over the active window; an empty string
// means cancelled.
QString ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.caption, request.fileName, request.filter);
  dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Save accepts a name not yet on disk, Folder picks a directory, and Open needs an existing
  // file.
  dialog.setFileMode(request.kind == FileDialogKind::Save     ? QFileDialog::AnyFile
                     : request.kind == FileDialogKind::Folder ? QFileDialog::Directory
                                                              : QFileDialog::ExistingFile);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  // A rejected dialog or one with no selection yields the empty string, which callers read as
  // cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// The hooks capture dm and guard by reference, so both must outlive every call of them; main keeps
// both on its stack until it returns.
void InstallDialogs(Tdm& dm, TSingleInstanceGuard& guard) {
  dm.Dialogs.CheckSingleInstance = [&guard] { return guard.Check(); };
  dm.Dialogs.AskDatabasePassword = [](QString* password) { return AskDatabasePassword(QApplication::activeWindow(), password); };
  dm.Dialogs.ShowBudgetFileManager = [&dm](TBudgetFile* select) { return ShowBudgetFileManager(dm, select, QApplication::activeWindow()); };
  dm.Dialogs.ShowBudgetFileDialog = [&dm](TBudgetFile* entry, QString* backupName, int use) {
    return ShowBudgetFileDialog(dm, entry, backupName, use, QApplication::activeWindow());
  };
}

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallyvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tallyvane"));
  QApplication::setApplicationVersion(QStringLiteral(TALLYVANE_VERSION));
  InstallWidgetHandlers();
  SetFileDialogHandler(ShowFileDialog);

  TSingleInstanceGuard guard;
  Tdm dm;
  InstallDialogs(dm, guard);
  dm.DataModuleCreate();
  // When creation asks to end, no window is built: the data module is torn down and its exit code
  // ends the program without a message loop.
  if (dm.TerminateRequested()) {
    dm.DataModuleDestroy();
    return dm.ExitCode();
  }

  TfmMain fmMain(dm);
  SetMessageBoxParent(&fmMain);
  // Process on a recurring item offers its due occurrences over the window.
  dm.Dialogs.ExecuteApproveDialog = [&fmMain](int atid) { return fmMain.ApproveDueOccurrences(atid); };
  // A later start that reaches the guard restores this window from minimised and brings it to the
  // front.
  QObject::connect(&guard, &TSingleInstanceGuard::RaiseRequested, &fmMain, [&fmMain] {
    fmMain.showNormal();
    fmMain.raise();
    fmMain.activateWindow();
  });
  fmMain.show();
  const int code = app.exec();
  // The data module is destroyed after the loop ends, while fmMain still exists.
  dm.DataModuleDestroy();
  return code;
}
