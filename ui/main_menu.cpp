// The main menu and the commands the window carries out itself.
#include <QAction>
#include <QColorDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

#include "store/data_module.h"
#include "support/gui/file_care_commands.h"
#include "support/gui/form_exception.h"
#include "support/gui/help_commands.h"
#include "support/gui/update_check.h"
#include "support/help_manual.h"
#include "ui/colors.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/menus.h"
#include "ui/side_bar.h"

namespace {
// Data of the "Open File" submenu; the budget entries carry kOpenFileTag + 1 + their index.
constexpr int kOpenFileTag = 1000;
}  // namespace

// Object names are given to the items because other code finds them by name; File1Click, for
// instance, looks up the file-care items that way.
void TfmMain::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  fileMenu_->setObjectName(QStringLiteral("File1"));
  QAction* openManager = AddNamedItem(fileMenu_, QStringLiteral("mnOpenManager"), QStringLiteral("Open Manager..."));
  openManager->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(openManager, &QAction::triggered, this, &TfmMain::mnOpenManagerClick);
  // Kept in a member so File1Click can show it only while no budget is connected.
  openCurrentAction_ = AddNamedItem(fileMenu_, QStringLiteral("Connect1"), QStringLiteral("Open current"));
  connect(openCurrentAction_, &QAction::triggered, this, &TfmMain::Connect1Click);
  fileMenu_->addSeparator();
  AddFileCareItem(fileMenu_, QStringLiteral("Backup1"), QStringLiteral("Backup"), Backup1Click);
  AddFileCareItem(fileMenu_, QStringLiteral("Compact1"), QStringLiteral("Compact"), Compact1Click);
  AddFileCareItem(fileMenu_, QStringLiteral("SetPassword1"), QStringLiteral("Set Password..."), SetPassword1Click);
  AddFileCareItem(fileMenu_, QStringLiteral("Restore1"), QStringLiteral("Restore from backup..."), Restore1Click);
  AddFileCareItem(fileMenu_, QStringLiteral("SaveAs1"), QStringLiteral("Save As..."), SaveAs1Click);
  fileMenu_->addSeparator();
  QAction* exit = AddNamedItem(fileMenu_, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // The File menu is brought up to date every time it opens, both the enabled items and the list
  // of budgets.
  connect(fileMenu_, &QMenu::aboutToShow, this, &TfmMain::File1Click);
  BuildEditMenu();

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  const QStringList pages{QStringLiteral("&Transactions"), QStringLiteral("Rec&urring"), QStringLiteral("Cate&gories"), QStringLiteral("&Overview")};
  // The position in the list is the page number given to ShowPage, so the order of these texts
  // must match the page numbers.
  for (int tag = 0; tag < pages.size(); ++tag) {
    QAction* action = AddNamedItem(view, QStringLiteral("Overview%1").arg(tag + 1), pages[tag]);
    connect(action, &QAction::triggered, this, [this, tag] { ShowPage(tag); });
  }

  QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
  connect(AddNamedItem(settings, QStringLiteral("GridColor1"), QStringLiteral("Grid Background Color")), &QAction::triggered, this,
          &TfmMain::GridColor1Click);
  AddFileCareItem(settings, QStringLiteral("mnBackupSettings"), QStringLiteral("Backup Settings..."), mnBackupSettingsClick);

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  connect(AddNamedItem(tools, QStringLiteral("ExporttoCSV1"), QStringLiteral("Export to CSV...")), &QAction::triggered, this,
          &TfmMain::ExporttoCSV1Click);
  connect(AddNamedItem(tools, QStringLiteral("ImportfromaBankStatement1"), QStringLiteral("Import from a Bank Statement...")),
          &QAction::triggered, this, &TfmMain::ImportfromaBankStatement1Click);
  // The Transactions page's import button runs the same command as the Tools item.
  connect(transactionsPage_->sbImport, &QToolButton::clicked, this, &TfmMain::ImportfromaBankStatement1Click);
  AddFileCareItem(tools, QStringLiteral("DeleteAllTransactions1"), QStringLiteral("Delete Transactions"), DeleteAllTransactions1Click);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* onlineHelp = AddNamedItem(help, QStringLiteral("OnlineHelp1"), QStringLiteral("Online Help..."));
  help->setDefaultAction(onlineHelp);
  connect(onlineHelp, &QAction::triggered, this, &TfmMain::OnlineHelp1Click);
  QAction* documentation = AddNamedItem(help, QStringLiteral("Documentation1"), QStringLiteral("Documentation"));
  documentation->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 opens the manual page that ManualPageForMainPage picks for the page on show.
  connect(documentation, &QAction::triggered, this, [this] { OpenDocumentation(ManualPageForMainPage(CurrentPage())); });
  connect(AddNamedItem(help, QStringLiteral("SubmitBugReport1"), QStringLiteral("Submit Bug/Suggestion...")), &QAction::triggered, this,
          [this] { ShowReportWindow(TReportMode::Suggestion, {}, OsVersionText(), ReadWebSite(dm_.Settings()), this); });
  connect(AddNamedItem(help, QStringLiteral("Checkforupdates1"), QStringLiteral("Check for updates...")), &QAction::triggered, this,
          [this] {
            // When CheckForUpdate returns true, the main window closes.
            if (CheckForUpdate(ReadWebSite(dm_.Settings()), ProgramVersion(), kVersionInfoPath, kPackagePath, false)) close();
          });
  connect(AddNamedItem(help, QStringLiteral("About1"), QStringLiteral("About Tallyvane")), &QAction::triggered, this,
          [this] { ShowAboutBox(ReadWebSite(dm_.Settings()), this); });
}

void TfmMain::OnlineHelp1Click() { OpenOnlineHelp(ReadWebSite(dm_.Settings()), CurrentPage()); }

void TfmMain::File1Click() {
  // The five file-care items need an open budget; "Open current" is offered only when there is
  // none.
  const bool connected = dm_.IsConnected();
  for (const char* name : {"Backup1", "Compact1", "SaveAs1", "SetPassword1", "Restore1"})
    if (auto* item = findChild<QAction*>(QLatin1String(name))) item->setEnabled(connected);
  openCurrentAction_->setVisible(!connected);
  RebuildOpenFileMenu();
}

void TfmMain::AddFileCareItem(QMenu* menu, const QString& name, const QString& text, void (*handler)(const TFileCareWindow&)) {
  // Each trigger builds a TFileCareWindow from the data module, this window and a callback that
  // reloads the budget, and hands it to the free function.
  connect(AddNamedItem(menu, name, text), &QAction::triggered, this,
          [this, handler] { handler(TFileCareWindow{dm_, this, [this] { ReloadBudget(); }}); });
}

void TfmMain::RebuildOpenFileMenu() {
  // Deleting an action takes it off the menu, and deleting the submenu takes its own actions with
  // it.
  for (QObject* item : openFileItems_) delete item;
  openFileItems_.clear();
  // With one budget file or none, no open entries are made.
  if (dm_.BudgetFiles.Count() <= 1) return;
  QMenu* target = fileMenu_;
  // The second File item, "Open current", after Open Manager: entries go between these two. value
  // returns null when the item is missing, and the entries are then appended.
  QAction* before = fileMenu_->actions().value(1);
  // Four or more budgets go in an "Open File" submenu; fewer go straight into the File menu.
  // Example: 3 budgets give three items in File, while 4 give one submenu.
  if (dm_.BudgetFiles.Count() >= 4) {
    QMenu* submenu = NewNamedMenu(QStringLiteral("mnOpenFile"), QStringLiteral("Open File"), fileMenu_);
    submenu->menuAction()->setData(kOpenFileTag);
    fileMenu_->insertMenu(before, submenu);
    openFileItems_ << submenu;
    target = submenu;
    before = nullptr;
  }
  for (int i = 0; i < dm_.BudgetFiles.Count(); ++i) {
    const TBudgetFile* entry = dm_.BudgetFiles.Objects(i);
    auto* action = new QAction(QStringLiteral("Open ") + entry->Alias, target);
    action->setObjectName(QStringLiteral("mnOpenFile%1").arg(i));
    action->setData(kOpenFileTag + 1 + i);
    action->setCheckable(true);
    // The check marks the budget that is open now.
    action->setChecked(entry == dm_.CurrentFile);
    action->setToolTip(entry->FileName);
    action->setStatusTip(entry->FileName);
    connect(action, &QAction::triggered, this, [this, i] { OpenFileItemClick(i); });
    if (before) target->insertAction(before, action);
    else target->addAction(action);
    // Only items placed directly in the File menu are tracked; items in the submenu go when the
    // submenu is deleted.
    if (target == fileMenu_) openFileItems_ << action;
  }
}

TDataGrid* TfmMain::ColorTargetGrid() const {
  switch (CurrentPage()) {
    case kPageRecurring: return recurringPage_->grSchedule;
    case kPageCategories:
      // On the Categories page the grid of one category's transactions is coloured only while it
      // has the focus; otherwise the category grid is.
      return categoriesPage_->grTransCat->hasFocus() ? categoriesPage_->grTransCat : categoriesPage_->grCategories;
    default: return transactionsPage_->grTransactions;
  }
}

void TfmMain::GridColor1Click() {
  TDataGrid* target = ColorTargetGrid();
  // The dialog's custom slots are filled with the default colour first, then each of the three
  // grids' own colours, and white after that. Example: only the schedule grid coloured gives slot
  // 0 the default, slot 1 its colour and white in the rest. Equal colours are not merged.
  QList<int> custom{TDataGrid::kDefaultAlternateColor};
  for (TDataGrid* grid : {transactionsPage_->grTransactions, recurringPage_->grSchedule, categoriesPage_->grCategories})
    if (grid->AlternateRowColor() != TDataGrid::kDefaultAlternateColor) custom << grid->AlternateRowColor();
  for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, i < custom.size() ? ColorFromValue(custom[i]) : QColor(Qt::white));
  const QColor chosen = QColorDialog::getColor(ColorFromValue(target->AlternateRowColor()), this, QStringLiteral("Grid Background Color"));
  // A cancelled dialog returns an invalid colour and changes nothing.
  if (chosen.isValid()) target->SetAlternateRowColor(ValueFromColor(chosen));
}

void TfmMain::sbCloseClick() {
  sideBar_->paHelp->hide();
  // LoadSettings reads HideHelpPanel, so the panel stays hidden in later runs.
  dm_.Settings().WriteInteger(QStringLiteral("fmMain\\HideHelpPanel"), 1);
}

void TfmMain::ExporttoCSV1Click() {
  if (!dm_.IsConnected()) return;
  // On the Categories page the export is of the categories for the calendar's month; every other
  // page exports transactions.
  const bool categories = CurrentPage() == kPageCategories;
  const QDate calendar = ValueToDate(CalendarDate());
  // The proposed name is alias, kind, year and local month name, as in "<alias> transactions
  // <year> <month>.csv". With no current file it starts with the space.
  const QString proposed = (dm_.CurrentFile ? dm_.CurrentFile->Alias : QString()) +
                           (categories ? QStringLiteral(" categories ") : QStringLiteral(" transactions ")) +
                           QString::number(calendar.year()) + QLatin1Char(' ') + QLocale().standaloneMonthName(calendar.month());
  const QString fileName = AskFileName({FileDialogKind::Save, QStringLiteral("Export to CSV"),
                                        DocumentsFolderPath() + proposed + QStringLiteral(".csv"),
                                        QStringLiteral("CSV Files (*.csv *.CSV)"), QStringLiteral("csv")});
  // A cancelled dialog gives an empty name and no export.
  if (fileName.isEmpty()) return;
  if (categories) dm_.ExportCategoriesCsv(fileName, CalendarDate());
  else dm_.ExportTransactionsCsv(fileName);
}
