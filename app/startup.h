// The program from its start to its end: the single instance, the data
// module and its budget, the main window, the message loop.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TApplication;
class TApplicationErrors;
class TfmMain;
class Tdm;

// Opens the budget the program starts with: the file named on the command
// line when there is one, else the default one. An error on the way is
// reported and leaves the budget closed. False when the program ends now.
bool CreateDataModule(Tdm& dm, TApplicationErrors& errors, const QString& fileToOpen = {});

// Builds the main window. An error while building it is reported and the
// window is built again with the budget closed; null when that fails too
// or the user chose to end the session.
std::unique_ptr<TfmMain> CreateMainWindow(Tdm& dm, TApplicationErrors& errors);

// A budget file handed over by the desktop: registered when new, then made
// current. While a dialog is open the window is only raised.
void OpenBudgetFileFromDesktop(Tdm& dm, TfmMain& window, const QString& fileName);

// The budget files named on the command line, as absolute names.
QStringList BudgetFilesFromArguments(const QStringList& arguments);

int RunTallyvane(TApplication& app);
