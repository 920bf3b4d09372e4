/*
 * Runs the program from start to end. The single-instance guard decides first whether this start
 * goes on; then the data module, its budget and the main window are built, each step reporting
 * failures to one TApplicationErrors and either retrying with the budget closed or ending. The
 * error handler is set on the application before anything that can throw and removed only after
 * the data module and the window are gone. Later starts reach the window through the guard's
 * RaiseRequested and OpenRequested signals.
 */
#include "app/startup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>

#include "app/application.h"
#include "app/single_instance.h"
#include "base/utils.h"
#include "store/data_module.h"
#include "store/gui/form_budget_file_manager.h"
#include "store/gui/form_db_password.h"
#include "store/gui/form_welcome.h"
#include "support/gui/application_errors.h"
#include "support/gui/help_commands.h"
#include "ui/main.h"
#include "ui/message_box.h"

namespace {

QString ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.caption, request.fileName, request.filter);
  dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.kind == FileDialogKind::Save     ? QFileDialog::AnyFile
                     : request.kind == FileDialogKind::Folder ? QFileDialog::Directory
                                                              : QFileDialog::ExistingFile);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void InstallDialogs(Tdm& dm, TApplicationErrors& errors) {
  dm.Dialogs.AskDatabasePassword = [](QString* password) { return AskDatabasePassword(QApplication::activeWindow(), password); };
  dm.Dialogs.ShowBudgetFileManager = [&dm](TBudgetFile* select) { return ShowBudgetFileManager(dm, select, QApplication::activeWindow()); };
  dm.Dialogs.ShowBudgetFileDialog = [&dm](TBudgetFile* entry, QString* backupName, int use) {
    return ShowBudgetFileDialog(dm, entry, backupName, use, QApplication::activeWindow());
  };
  // errors is captured by reference, so it must outlive every call of this hook; whatever
  // OfferToReportCreateFailure passes on goes to the shared error handler.
  dm.Dialogs.ReportCreateFailure = [&errors](const QString& message) {
    OfferToReportCreateFailure(message, [&errors](const QString& text) { errors.HandleApplicationError(text); });
  };
}

void OpenNamedBudget(Tdm& dm, const QString& fileName) {
  dm.CreateWithoutBudget();
  dm.LoadRegistry();
  dm.CurrentFile = dm.RegisterBudgetFile(fileName);
  dm.OpenBudget();
}

// The program's icon in every size it ships, for window frames and the About box.
QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/tallyvane-%1.png").arg(size), QSize(size, size));
  return icon;
}

void SetUpApplication(TApplication& app) {
  // No display name: the desktop would append it to every window caption,
  // which already starts with the program's name.
  QApplication::setApplicationName(QStringLiteral("Tallyvane"));
  QApplication::setApplicationVersion(QString::fromUtf8(TALLYVANE_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("example.tallyvane.Tallyvane"));
  QApplication::setWindowIcon(ProgramIcon());
  InstallWidgetHandlers();
  SetFileDialogHandler(ShowFileDialog);
  InstallDialogHelpKey();
}

}  // namespace

bool CreateDataModule(Tdm& dm, TApplicationErrors& errors, const QString& fileToOpen) {
  try {
    // A named file that does not exist falls back to the default start.
    if (!fileToOpen.isEmpty() && QFileInfo::exists(fileToOpen)) OpenNamedBudget(dm, fileToOpen);
    else dm.DataModuleCreate();
    if (!dm.OpenError().isEmpty()) ShowMessage(dm.OpenError());
  } catch (...) {
    errors.HandleApplicationError(CurrentErrorMessage());
    // Without a chosen budget the program has nothing to show.
    if (errors.CloseRequested() || !dm.HasSettings() || !dm.CurrentFile) return false;
    dm.CloseBudget();
    return true;
  }
  return !dm.TerminateRequested();
}

std::unique_ptr<TfmMain> CreateMainWindow(Tdm& dm, TApplicationErrors& errors) {
  try {
    return std::make_unique<TfmMain>(dm);
  } catch (...) {
    errors.HandleApplicationError(CurrentErrorMessage());
  }
  // The retry builds the window with the budget closed, and is skipped when the user chose to
  // close.
  if (errors.CloseRequested()) return nullptr;
  dm.CloseBudget();
  try {
    return std::make_unique<TfmMain>(dm);
  } catch (...) {
    errors.HandleApplicationError(CurrentErrorMessage());
  }
  return nullptr;
}

void OpenBudgetFileFromDesktop(Tdm& dm, TfmMain& window, const QString& fileName) {
  // Nothing is opened while a modal dialog is up.
  if (!QFileInfo::exists(fileName) || QApplication::activeModalWidget()) return;
  TBudgetFile* entry = dm.RegisterBudgetFile(fileName);
  if (entry == dm.CurrentFile && dm.IsConnected()) return;
  window.OpenFileItemClick(dm.BudgetFiles.IndexOfObject(entry));
}

QStringList BudgetFilesFromArguments(const QStringList& arguments) {
  QStringList files;
  // The first argument is the program and arguments starting with '-' are options; e.g. "prog -x
  // budget.db" gives only budget.db, made absolute against the working directory.
  for (const QString& argument : arguments.mid(1))
    if (!argument.startsWith(QLatin1Char('-'))) files << QFileInfo(argument).absoluteFilePath();
  return files;
}

int RunTallyvane(TApplication& app) {
  SetUpApplication(app);
  const QStringList files = BudgetFilesFromArguments(QApplication::arguments());
  TSingleInstanceGuard guard;
  // The other instance now has the files and was asked to come forward, so this start ends with 0.
  if (!guard.Check(files)) return 0;

  Tdm dm;
  // Before the data module has settings, the error handler gets an empty TWebSite.
  TApplicationErrors errors([&dm] { return dm.HasSettings() ? ReadWebSite(dm.Settings()) : TWebSite{}; });
  app.SetErrorHandler(&errors);
  InstallDialogs(dm, errors);
  std::unique_ptr<TfmMain> fmMain;
  if (CreateDataModule(dm, errors, files.value(0))) fmMain = CreateMainWindow(dm, errors);
  if (!fmMain) {
    dm.DataModuleDestroy();
    app.SetErrorHandler(nullptr);
    // Any reported error makes the exit code 1; otherwise the data module's own code is returned.
    return errors.Count() > 0 ? 1 : dm.ExitCode();
  }

  SetMessageBoxParent(fmMain.get());
  // Process on a recurring item offers its due occurrences over the window.
  dm.Dialogs.ExecuteApproveDialog = [window = fmMain.get()](int atid) { return window->ApproveDueOccurrences(atid); };
  QObject::connect(&guard, &TSingleInstanceGuard::RaiseRequested, fmMain.get(), [window = fmMain.get()] {
    window->showNormal();
    window->raise();
    window->activateWindow();
  });
  QObject::connect(&guard, &TSingleInstanceGuard::OpenRequested, fmMain.get(),
                   [&dm, window = fmMain.get()](const QString& file) { OpenBudgetFileFromDesktop(dm, *window, file); });
  fmMain->show();
  // An error during start-up that asked to close skips the message loop.
  const int code = errors.CloseRequested() ? 0 : app.exec();
  dm.DataModuleDestroy();
  // The window goes after the data module, and the handler is cleared last because errors lives on
  // this stack.
  fmMain.reset();
  app.SetErrorHandler(nullptr);
  return code;
}
