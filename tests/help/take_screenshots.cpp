// Takes the manual's screenshots from the real windows: a sample budget is
// made in a private home, each window is opened offscreen and saved as a
// PNG into the folder given on the command line. Run it again (through
// scripts/take-help-screenshots) whenever a window changes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>

#include "base/utils.h"
#include "store/data_module.h"
#include "store/gui/form_budget_file_manager.h"
#include "store/gui/form_db_password.h"
#include "store/gui/form_welcome.h"
#include "support/gui/form_about.h"
#include "support/gui/form_exception.h"
#include "tests/support/test_support.h"
#include "ui/main.h"

namespace {

// Output folder ending in a slash, so file names can be appended.
QString g_folder;
// Names saved successfully, listed when the program ends.
QStringList g_taken;

// Activating the window and handling pending events before grabbing lets it paint as active; a
// failed save goes to stderr and is left out of the list.
void Save(QWidget* window, const QString& name) {
  window->activateWindow();
  QApplication::processEvents();
  const QString file = g_folder + name + QStringLiteral(".png");
  if (window->grab().save(file)) g_taken << name;
  else QTextStream(stderr) << "could not save " << file << Qt::endl;
}

// Grabs the dialog that the action opens, then closes it.
void GrabDialog(const QString& name, const std::function<void()>& open) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A modal widget that exists but is not yet shown is left for the next tick.
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before saving so the closing dialog is not caught a second time.
    poll.stop();
    shown = true;
    Save(dialog, name);
    // A QDialog is rejected so its event loop returns; any other widget is just closed.
    if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
    else dialog->close();
  });
  poll.start();
  open();
  // When open returns without a modal widget, stopping the timer keeps it from catching a later
  // dialog.
  poll.stop();
  if (!shown) QTextStream(stderr) << "no window for " << name << Qt::endl;
  // Lets the closed dialog finish going away before the next step.
  QApplication::processEvents();
}

// A missing or disabled action is reported instead of triggered, and GrabDialog then also reports
// no window.
void Trigger(QWidget* window, const char* action) {
  if (auto* item = window->findChild<QAction*>(QString::fromLatin1(action)); item && item->isEnabled()) item->trigger();
  else QTextStream(stderr) << "no action " << action << Qt::endl;
}

// The value returned by InsertCategory serves as the category id of the sample transactions.
int AddCategory(Tdm& dm, const char* name, int type, const char* group, TColor back) {
  TCategory category;
  category.name = QString::fromUtf8(name);
  category.typeid_ = type;
  category.groupname = QString::fromUtf8(group);
  category.backcolor = back;
  return dm.InsertCategory(&category);
}

void AddTransaction(Tdm& dm, int day, int catid, int kind, double amount, const char* notes) {
  TTransaction t;
  // All sample transactions fall in one month; only the day varies.
  t.tdate = EncodeDate(2026, 11, day);
  t.catid = catid;
  t.typeid_ = kind;
  (kind == kKindExpense ? t.outflow : t.inflow) = amount;
  t.notes = QString::fromUtf8(notes);
  dm.InsertTransaction(&t);
}

// Five categories in three groups, eight transactions and one recurring rent item.
void FillSampleBudget(Tdm& dm) {
  const int salary = AddCategory(dm, "Salary", kKindIncome, "Income", 0xC8F0C8);
  const int rent = AddCategory(dm, "Rent", kKindExpense, "Home", 0xF0D8C8);
  const int power = AddCategory(dm, "Electricity", kKindExpense, "Home", 0xF0E8C8);
  const int food = AddCategory(dm, "Groceries", kKindExpense, "Daily", 0xC8E8F8);
  const int fun = AddCategory(dm, "Going out", kKindExpense, "Daily", 0xE8C8F0);
  AddTransaction(dm, 1, salary, kKindIncome, 3200, "November salary");
  AddTransaction(dm, 2, rent, kKindExpense, 1150, "Rent, flat 4B");
  AddTransaction(dm, 4, food, kKindExpense, 84.37, "Market hall");
  AddTransaction(dm, 9, power, kKindExpense, 62.10, "Power, October bill");
  AddTransaction(dm, 12, food, kKindExpense, 41.95, "Bakery and vegetables");
  AddTransaction(dm, 14, fun, kKindExpense, 38.50, "Cinema with Sam");
  AddTransaction(dm, 18, food, kKindExpense, 112.80, "Weekly shopping");
  AddTransaction(dm, 20, food, kKindRefund, 12.99, "Returned kettle");
  TSchedule rentItem;
  // Dated after the first fixed today, so the rent is not due until the clock is moved forward.
  rentItem.tdate = EncodeDate(2026, 12, 2);
  rentItem.stype = 4;  // monthly
  rentItem.catid = rent;
  rentItem.typeid_ = kKindExpense;
  rentItem.outflow = 1150;
  rentItem.notes = QStringLiteral("Rent, flat 4B");
  dm.AddSchedule(&rentItem);
}

}  // namespace

int main(int argc, char** argv) {
  // A private home removed when main returns; the variables below point home, config, documents
  // and runtime at it, so no real user settings or files are touched.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tallyvane-shots-XXXXXX"));
  const QByteArray homePath = QFile::encodeName(home.path());
  qputenv("HOME", homePath);
  qputenv("XDG_CONFIG_HOME", homePath + "/config");
  qputenv("XDG_DOCUMENTS_DIR", homePath + "/Documents");
  qputenv("XDG_RUNTIME_DIR", homePath);
  // Set before QApplication is created, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The Documents folder must exist before the budget file is made in it.
  QDir(home.path()).mkpath(QStringLiteral("Documents"));
  QApplication app(argc, argv);
  // A fixed style and locale keep the screenshots alike across machines.
  QApplication::setStyle(QStringLiteral("Fusion"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The first argument is the output folder, the current directory by default.
  g_folder = QDir(QApplication::arguments().value(1, QStringLiteral("."))).absolutePath() + QLatin1Char('/');
  // A fixed today keeps date-dependent views the same on every run.
  SetFixedToday(QDate(2026, 11, 20));
  ScriptedMessageBoxes boxes;  // no question waits for an answer

  const QString file = MakeBudgetFile(home.filePath(QStringLiteral("Documents/My Finances.tvnf")));
  // Stored as the DB setting before the data module reads the settings file.
  TSettingsFile(TestSettingsFileName()).WriteString(QStringLiteral("DB"), file);
  Tdm dm(TestSettingsFileName());
  // The file manager is shown over whichever window is active.
  dm.Dialogs.ShowBudgetFileManager = [&dm](TBudgetFile* select) { return ShowBudgetFileManager(dm, select, QApplication::activeWindow()); };
  dm.DataModuleCreate();
  FillSampleBudget(dm);
  {
    TfmMain window(dm);
    dm.Dialogs.ExecuteApproveDialog = [&window](int atid) { return window.ApproveDueOccurrences(atid); };
    window.resize(1100, 720);
    window.show();
    QApplication::processEvents();
    const char* pages[] = {"main-transactions", "main-recurring", "main-categories", "main-overview"};
    // Page indexes 0 to 3 are saved under the names in the same order.
    for (int page = 0; page < 4; ++page) {
      window.ShowPage(page);
      QApplication::processEvents();
      Save(&window, QString::fromLatin1(pages[page]));
    }
    // Each dialog's page is made active first so the action that opens it is found and enabled.
    window.ShowPage(kPageTransactions);
    GrabDialog(QStringLiteral("transaction-editor"), [&] { Trigger(&window, "mnEditTransaction"); });
    GrabDialog(QStringLiteral("new-transaction"), [&] { Trigger(&window, "mnNewTransaction"); });
    window.ShowPage(kPageCategories);
    GrabDialog(QStringLiteral("category-editor"), [&] { Trigger(&window, "mnNewCategory"); });
    window.ShowPage(kPageRecurring);
    GrabDialog(QStringLiteral("recurring-editor"), [&] { Trigger(&window, "mnEditSchedule"); });
    // Moving today past the schedule date gives the approve dialog an item to show.
    SetFixedToday(QDate(2026, 12, 5));  // the rent falls due
    GrabDialog(QStringLiteral("approve"), [&] { Trigger(&window, "mnScheduleProcess"); });
    GrabDialog(QStringLiteral("file-manager"), [&] { Trigger(&window, "mnOpenManager"); });
    GrabDialog(QStringLiteral("about"), [&] { Trigger(&window, "About1"); });
    GrabDialog(QStringLiteral("suggestion-report"), [&] { Trigger(&window, "SubmitBugReport1"); });
    GrabDialog(QStringLiteral("error-report"), [&] {
      ShowReportWindow(TReportMode::Error, QStringLiteral("database disk image is malformed"), OsVersionText(), TWebSite{}, &window);
    });
    GrabDialog(QStringLiteral("password-prompt"), [&] {
      QString password;
      AskDatabasePassword(&window, &password);
    });
    GrabDialog(QStringLiteral("welcome"), [&] {
      TBudgetFile scratch;
      QString backup;
      ShowBudgetFileDialog(dm, &scratch, &backup, 1, nullptr);
    });
  }
  // The window's scope has closed, so it is destroyed before the data module.
  dm.DataModuleDestroy();
  QTextStream(stdout) << "saved " << g_taken.join(QStringLiteral(", ")) << Qt::endl;
  return 0;
}
