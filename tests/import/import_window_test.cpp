// The import window driven as a user would: statements loaded through the
// file dialog and "Load", ticks, the category menu, the editor, the date
// order, the CSV column mapping and the loading progress.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "import/gui/form_csv_config.h"
#include "import/gui/form_import_loading.h"
#include "import/gui/form_import_transactions.h"
#include "import/gui/import_review_model.h"
#include "tests/import/import_test_support.h"
#include "tests/support/budget_fixture.h"
#include "ui/colors.h"
#include "ui/file_box.h"

namespace {

// Answers the file dialog with one file name for the test's lifetime.
class ScriptedFileDialog {
 public:
  // The handler is installed while previous_ is initialised and gets back whatever handler was
  // there before. It records each request's caption and answers every request with the same file
  // name. The lambda captures this, so it must not outlive the object.
  explicit ScriptedFileDialog(QString fileName)
      : previous_(SetFileDialogHandler([this, fileName](const FileDialogRequest& request) {
          requests_ << request.caption;
          return fileName;
        })) {}
  // Putting the earlier handler back keeps this file name from answering dialogs in later tests.
  ~ScriptedFileDialog() { SetFileDialogHandler(previous_); }
  // Holds one caption per dialog request, in order. The first test expects exactly one, proving
  // that ImportStatement opened the dialog once.
  const QStringList& Captions() const { return requests_; }

 private:
  QStringList requests_;
  FileDialogHandler previous_;
};

// Runs the action on the import window once it has loaded its first file.
void WhenImportWindowLoaded(std::function<void(TfmImportTransactions& window)> action) {
  // The second lambda decides when the window counts as loaded. qobject_cast yields null for any
  // other dialog, so other dialogs never match, and the file name must be filled in.
  WhenDialogShows([action](QWidget* dialog) { action(*qobject_cast<TfmImportTransactions*>(dialog)); },
                  [](QWidget* dialog) {
                    auto* window = qobject_cast<TfmImportTransactions*>(dialog);
                    // Loading() false means the first load has finished, so the model's rows are
                    // in place when the action reads them.
                    return window && !window->edFileName->Text().isEmpty() && !window->Loading();
                  });
}

class ImportWindowTest : public BudgetFixture {
 protected:
  // Builds the window over the fixture's data module dm. Hooks default to empty; tests pass hooks
  // to replace the category adder, the editor, the CSV mapping choice or the progress clock.
  std::unique_ptr<TfmImportTransactions> Window(TImportWindowHooks hooks = {}) {
    auto window = std::make_unique<TfmImportTransactions>(*dm, std::move(hooks));
    return window;
  }
  // The tests read the model straight after this click. They rely on the load having ended by the
  // time the click returns.
  static void Load(TfmImportTransactions& window, const QString& fixture) {
    window.edFileName->SetText(FixturePath(fixture));
    QTest::mouseClick(window.btLoad, Qt::LeftButton);
  }
  // On an invalid index, such as a row of -1 from RowOf, QModelIndex::data returns an invalid
  // QVariant rather than failing.
  static QVariant Cell(TfmImportTransactions& window, int row, int column, int role = Qt::DisplayRole) {
    return window.Model()->index(row, column).data(role);
  }
  // The tick lives in the check-state role of the account column, not in a column of its own.
  static bool Ticked(TfmImportTransactions& window, int row) {
    return Cell(window, row, TImportReviewModel::coAccount, Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  // The row whose notes are these.
  static int RowOf(TfmImportTransactions& window, const QString& notes) {
    // This is a linear scan for an exact match on the notes text, and the first match wins. It
    // returns -1 when none match, so callers ASSERT_GE before using the row.
    for (int row = 0; row < window.Model()->rowCount(); ++row)
      if (Cell(window, row, TImportReviewModel::coNotes).toString() == notes) return row;
    return -1;
  }
  // Right click on the row and choose the menu entry.
  static void ChooseFromMenu(TfmImportTransactions& window, int row, const QString& entry) {
    // Emitting customContextMenuRequested at the cell centre goes the same way a right click
    // would. The window fills pmCategory, whose actions are then searched by text.
    const QRect cell = window.lvTransactions->visualRect(window.Model()->index(row, TImportReviewModel::coNotes));
    window.lvTransactions->customContextMenuRequested(cell.center());
    for (QAction* item : window.pmCategory->actions())
      if (item->text() == entry) {
        window.pmCategory->hide();
        item->trigger();
        return;
      }
    // A missing entry is a non-fatal failure, so the test goes on and reports what follows as
    // well.
    ADD_FAILURE() << "no menu entry " << entry.toStdString();
  }
  // The where clause is pasted into the SQL as it stands; "1=1" counts every stored transaction.
  int Count(const QString& where) { return Value(QStringLiteral("SELECT count(*) FROM transactions WHERE ") + where).toInt(); }
};

// The whole road through ImportStatement: the file dialog at first showing,
// "Proceed" storing, and the second import of the same file.
TEST_F(ImportWindowTest, SameOfxTwiceShowsTheStoredLinesGreyAndUnticked) {
  // Answers ImportStatement's file dialog with checking.ofx for both imports below.
  ScriptedFileDialog files(FixturePath(QStringLiteral("checking.ofx")));
  WhenImportWindowLoaded([](TfmImportTransactions& window) {
    EXPECT_EQ(window.Model()->rowCount(), 4);
    EXPECT_FALSE(window.cbDateFormat->isVisible()) << "the date order does not matter for OFX";
    QTest::mouseClick(window.btProceed, Qt::LeftButton);
  });
  // ImportStatement returns the tid of the last stored line; here that must equal max(tid), after
  // four lines were stored.
  const int last = ImportStatement(*dm, {});
  EXPECT_EQ(files.Captions(), QStringList{QStringLiteral("Select a file to import")});
  EXPECT_EQ(Count(QStringLiteral("1=1")), 4);
  EXPECT_EQ(last, Value(QStringLiteral("SELECT max(tid) FROM transactions")).toInt());

  // The second import of the same file finds each line already stored: greyed, unticked and with
  // the tooltip.
  WhenImportWindowLoaded([](TfmImportTransactions& window) {
    ASSERT_EQ(window.Model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
      EXPECT_FALSE(Ticked(window, row));
      EXPECT_EQ(Cell(window, row, TImportReviewModel::coNotes, Qt::ForegroundRole).value<QColor>(), DisplayColor(clGrayText));
      EXPECT_EQ(Cell(window, row, TImportReviewModel::coDate, Qt::ToolTipRole).toString(),
                QStringLiteral("This transaction was already imported"));
    }
    // Two clicks return the box to where it started, and it ends checked, so it started checked.
    // The pass through unchecked and back runs the "tick all" path, which still skips stored
    // lines.
    QTest::mouseClick(window.ckSelectAll, Qt::LeftButton);
    QTest::mouseClick(window.ckSelectAll, Qt::LeftButton);
    EXPECT_TRUE(window.ckSelectAll->isChecked());
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(Ticked(window, row)) << "Select All leaves lines imported before";
    QTest::mouseClick(window.btProceed, Qt::LeftButton);
  });
  // Proceed with nothing ticked stores nothing: ImportStatement gives 0 and the count stays 4.
  EXPECT_EQ(ImportStatement(*dm, {}), 0);
  EXPECT_EQ(Count(QStringLiteral("1=1")), 4);
}

// The bank's QIF carries no reference; its OFX of the same transactions later
// finds them by amount and date instead.
TEST_F(ImportWindowTest, QifThenOfxOfTheSameTransactionsLeavesPossibleDuplicatesUnticked) {
  // The window is never shown, so visibility is checked with isVisibleTo, which reads the window's
  // own state.
  auto window = Window();
  Load(*window, QStringLiteral("checking.qif"));
  ASSERT_EQ(window->Model()->rowCount(), 4);
  EXPECT_TRUE(window->cbDateFormat->isVisibleTo(window.get()));
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(Ticked(*window, row));
  // CommitCheckedLines stores the ticked QIF lines straight away, without going through Proceed.
  EXPECT_GT(window->Review().CommitCheckedLines(), 0);

  // The same window loads the OFX of the same transactions. These lines are matched by amount and
  // date rather than by reference, so their colour is neither normal nor the grey of stored lines.
  Load(*window, QStringLiteral("checking.ofx"));
  ASSERT_EQ(window->Model()->rowCount(), 4);
  EXPECT_FALSE(window->cbDateFormat->isVisibleTo(window.get()));
  const QColor normal = DisplayColor(clWindowText);
  for (int row = 0; row < 4; ++row) {
    EXPECT_FALSE(Ticked(*window, row));
    const QColor color = Cell(*window, row, TImportReviewModel::coNotes, Qt::ForegroundRole).value<QColor>();
    EXPECT_NE(color, normal);
    EXPECT_NE(color, DisplayColor(clGrayText));
  }
  // The QIF's market line was two days earlier; the tip names the stored one.
  const int market = RowOf(*window, QStringLiteral("ACME MARKET: groceries"));
  ASSERT_GE(market, 0);
  // The tooltip on the account column describes the stored line it matched: date, amount and
  // notes.
  const QString tip = Cell(*window, market, TImportReviewModel::coAccount, Qt::ToolTipRole).toString();
  EXPECT_TRUE(tip.contains(QStringLiteral("3/2/24"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("42.17"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("ACME MARKET"))) << tip.toStdString();
  EXPECT_TRUE(window->laStatus->text().contains(QStringLiteral("4 possibly in the budget"))) << window->laStatus->text().toStdString();

  // The user may tick one anyway.
  window->Model()->setData(window->Model()->index(market, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE(Ticked(*window, market));
  window->Review().CommitCheckedLines();
  EXPECT_EQ(Count(QStringLiteral("outflow=42.17")), 2);
}

// A card payment is unticked, yet not marked as stored or duplicate: normal colour and no tooltip.
// Select All ticks it.
TEST_F(ImportWindowTest, CardPaymentComesInUntickedButNotGrey) {
  auto window = Window();
  Load(*window, QStringLiteral("credit_card.ofx"));
  const int payment = RowOf(*window, QStringLiteral("ONLINE PAYMENT THANK YOU"));
  ASSERT_GE(payment, 0);
  EXPECT_FALSE(Ticked(*window, payment));
  EXPECT_EQ(Cell(*window, payment, 0, Qt::ForegroundRole).value<QColor>(), DisplayColor(clWindowText));
  EXPECT_FALSE(Cell(*window, payment, 0, Qt::ToolTipRole).isValid());
  QTest::mouseClick(window->ckSelectAll, Qt::LeftButton);
  QTest::mouseClick(window->ckSelectAll, Qt::LeftButton);
  EXPECT_TRUE(Ticked(*window, payment));
}

// A category chosen from the menu teaches its notes at once: the other rows
// whose notes contain them get it (an expense category on money in makes a
// refund), and so does the next load. An income category makes income.
TEST_F(ImportWindowTest, CategoryMenuLearnsAndSetsTheKind) {
  // The id of Food is kept to check what the learned pattern matches in the next window.
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  AddCategory(QStringLiteral("Wages"), kKindIncome);
  auto window = Window();
  Load(*window, QStringLiteral("checking.qif"));
  const int market = RowOf(*window, QStringLiteral("ACME MARKET"));
  const int refund = RowOf(*window, QStringLiteral("Acme Market refund"));
  const int salary = RowOf(*window, QStringLiteral("SALARY ACME INC"));
  // The row is unticked first so that the next step can show that choosing a category ticks it.
  window->Review().SetChecked(market, false);

  ChooseFromMenu(*window, market, QStringLiteral("Food"));
  EXPECT_TRUE(Ticked(*window, market)) << "choosing a category ticks the row";
  EXPECT_EQ(Cell(*window, market, TImportReviewModel::coCategory).toString(), QStringLiteral("Food"));
  EXPECT_EQ(Cell(*window, refund, TImportReviewModel::coCategory).toString(), QStringLiteral("Food"));
  // The refund row is money in but takes the expense category Food, so its kind becomes refund.
  // The market row stays an expense.
  EXPECT_EQ(window->Review().Line(refund).typeid_, kKindRefund);
  EXPECT_EQ(window->Review().Line(market).typeid_, kKindExpense);
  ChooseFromMenu(*window, salary, QStringLiteral("Wages"));
  EXPECT_EQ(window->Review().Line(salary).typeid_, kKindIncome);

  // A fresh window over the same dm picks up the pattern learned above. MatchImportPattern finds
  // it inside longer text too.
  auto next = Window();
  Load(*next, QStringLiteral("checking.ofx"));
  EXPECT_EQ(Cell(*next, RowOf(*next, QStringLiteral("ACME MARKET: groceries")), TImportReviewModel::coCategory).toString(),
            QStringLiteral("Food"));
  EXPECT_EQ(dm->MatchImportPattern(QStringLiteral("at acme market")), food);

  // Unticked "Learn" still sets the row's category, but teaches nothing.
  QTest::mouseClick(next->ckLearn, Qt::LeftButton);
  const int patterns = dm->ImportPatterns.Count();
  ChooseFromMenu(*next, RowOf(*next, QStringLiteral("Corner Cafe")), QStringLiteral("Food"));
  EXPECT_EQ(Cell(*next, RowOf(*next, QStringLiteral("Corner Cafe")), TImportReviewModel::coCategory).toString(), QStringLiteral("Food"));
  EXPECT_EQ(dm->ImportPatterns.Count(), patterns);
}

TEST_F(ImportWindowTest, MenuListsBothKindsAndAddsANewCategory) {
  AddCategory(QStringLiteral("Food"), kKindExpense);
  AddCategory(QStringLiteral("Wages"), kKindIncome);
  // The hook adds Cafes and records its id in added. That lets the test check that the row took
  // the id the hook returned.
  int added = 0;
  TImportWindowHooks hooks;
  hooks.addExpenseCategory = [&] { return added = AddCategory(QStringLiteral("Cafes"), kKindExpense); };
  auto window = Window(hooks);
  Load(*window, QStringLiteral("checking.ofx"));
  const int cafe = RowOf(*window, QStringLiteral("Corner Cafe"));
  ChooseFromMenu(*window, cafe, QStringLiteral("Add New Category"));
  QStringList entries;
  // Separators are listed as "-": expense categories, separator, income categories, separator,
  // then the add entry. Cafes is missing although it was added before this read, so the menu keeps
  // the entries built at the right click.
  for (QAction* item : window->pmCategory->actions()) entries << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(entries, QStringList({QStringLiteral("Food"), QStringLiteral("-"), QStringLiteral("Wages"), QStringLiteral("-"),
                                  QStringLiteral("Add New Category")}));
  EXPECT_GT(added, 0);
  EXPECT_EQ(window->Review().Line(cafe).catid, added);
}

TEST_F(ImportWindowTest, DoubleClickEditsTheRowAndLearnsFromIt) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  TImportWindowHooks hooks;
  // The edit hook changes the record in place and returns true. The shortened notes "ACME MARKET"
  // are what gets learned, which also gives the refund row Food.
  hooks.editTransaction = [food](TTransaction* record) {
    record->catid = food;
    record->typeid_ = kKindExpense;
    record->notes = QStringLiteral("ACME MARKET");
    return true;
  };
  auto window = Window(hooks);
  Load(*window, QStringLiteral("checking.ofx"));
  const int market = RowOf(*window, QStringLiteral("ACME MARKET: groceries"));
  window->Review().SetChecked(market, false);
  // Emitting doubleClicked on the notes cell goes the same way as a user's double click.
  window->lvTransactions->doubleClicked(window->Model()->index(market, TImportReviewModel::coNotes));
  EXPECT_EQ(Cell(*window, market, TImportReviewModel::coCategory).toString(), QStringLiteral("Food"));
  EXPECT_FALSE(Ticked(*window, market)) << "editing leaves the tick alone";
  EXPECT_EQ(Cell(*window, RowOf(*window, QStringLiteral("Acme Market refund")), TImportReviewModel::coCategory).toString(),
            QStringLiteral("Food"));
}

// The stored order is day first; the QIF's 12/31/2008 makes the reader start
// again month first, and the window remembers that although it was cancelled.
TEST_F(ImportWindowTest, DateOrderSwitchedByARestartIsStoredAfterCancel) {
  // Stores day first as the QIF date order, as the comment above says. After the cancelled import
  // the setting reads 0, so the switch was written back.
  dm->Settings().WriteInteger(QStringLiteral("Import/QIFDateFormat"), 1);
  ScriptedFileDialog files(FixturePath(QStringLiteral("basic.qif")));
  WhenImportWindowLoaded([](TfmImportTransactions& window) {
    EXPECT_EQ(window.cbDateFormat->currentText(), QStringLiteral("MM/DD/YYYY"));
    EXPECT_TRUE(window.cbDateFormat->isVisible());
    EXPECT_EQ(window.Model()->rowCount(), 6);
    QTest::mouseClick(window.btCancel, Qt::LeftButton);
  });
  // Cancel stores nothing: ImportStatement returns 0 and no transaction exists.
  EXPECT_EQ(ImportStatement(*dm, {}), 0);
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("Import/QIFDateFormat"), -1), 0);
  EXPECT_EQ(Count(QStringLiteral("1=1")), 0);
}

TEST_F(ImportWindowTest, CancelledCsvMappingLeavesTheListEmpty) {
  auto window = Window();
  // The mapping dialog opens inside Load, so its action must be registered before the click.
  WhenDialogShows([](QWidget* dialog) {
    auto* mapping = qobject_cast<TfmCSVConfig*>(dialog);
    ASSERT_NE(mapping, nullptr);
    QTest::mouseClick(mapping->btCancel, Qt::LeftButton);
  });
  Load(*window, QStringLiteral("basic.csv"));
  EXPECT_EQ(window->Model()->rowCount(), 0);
  EXPECT_EQ(window->Review().CommitCheckedLines(), 0);
}

// Date, description and amount are guessed; a role the user sets to
// "Do not use" turns red; Proceed hands over the chosen columns.
TEST_F(ImportWindowTest, CsvMappingGuessesAndTakesTheUsersChoice) {
  auto window = Window();
  WhenDialogShows([](QWidget* dialog) {
    auto* mapping = qobject_cast<TfmCSVConfig*>(dialog);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->cbDate->currentText(), QStringLiteral("Date"));
    EXPECT_EQ(mapping->cbDescription1->currentText(), QStringLiteral("Description"));
    EXPECT_EQ(mapping->cbAmount->currentText(), QStringLiteral("Amount"));
    EXPECT_EQ(mapping->cbReference->currentText(), QStringLiteral("Reference"));
    EXPECT_EQ(mapping->cbCheckNumber->currentText(), QStringLiteral("Do not use"));
    EXPECT_EQ(mapping->cbCheckNumber->palette().color(QPalette::Text), DisplayColor(clWindowText)) << "a guess is not red";
    EXPECT_EQ(mapping->grPreview->model()->rowCount(), 4);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction.
    // Emitting it by hand makes the window react as it would to the user's choice, turning the
    // text red.
    mapping->cbReference->setCurrentIndex(0);
    mapping->cbReference->activated(0);
    EXPECT_EQ(mapping->cbReference->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseClick(mapping->btProceed, Qt::LeftButton);
  });
  Load(*window, QStringLiteral("basic.csv"));
  ASSERT_GE(window->Model()->rowCount(), 3);
  // No line carries a reference, so the reference column the user dropped was not read.
  for (int row = 0; row < window->Model()->rowCount(); ++row) EXPECT_TRUE(window->Review().Line(row).reference.isEmpty());
  EXPECT_TRUE(window->cbDateFormat->isVisibleTo(window.get()));
}

TEST_F(ImportWindowTest, CsvFileThatCannotBeReadIsReported) {
  // A folder named statement.csv cannot be opened as a file. ShowCsvMapping reports this in one
  // error box and returns an unconfirmed mapping.
  ScratchFolder folder;
  const QString notAFile = folder.Path(QStringLiteral("statement.csv"));
  ASSERT_TRUE(QDir().mkpath(notAFile));
  ScriptedMessageBoxes boxes;
  const TCsvMapping mapping = ShowCsvMapping(notAFile);
  EXPECT_FALSE(mapping.confirmed);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_TRUE(boxes.Texts().first().startsWith(QStringLiteral("Cannot open file \"") + notAFile + QStringLiteral("\"."))) << boxes.Texts().first().toStdString();
  EXPECT_EQ(boxes.Captions().first(), QStringLiteral("error"));
  EXPECT_EQ(mb::Icon(boxes.Flags().first()), int(mb::IconError));
}

// A long statement on a clock that moves 10 ms a step: the progress window
// comes after half a second, counts, and its Cancel stops the reader; the
// lines read so far stay.
TEST_F(ImportWindowTest, CancelInTheProgressWindowStopsTheLoad) {
  QByteArray ofx = "<OFX>\n<STMTRS><ACCTID>1\n";
  for (int i = 0; i < 5000; ++i) ofx += "<STMTTRN><DTPOSTED>20240301<TRNAMT>-1.00<FITID>L" + QByteArray::number(i) + "<NAME>LINE</STMTTRN>\n";
  const QString file = WriteFile(scratch.Path(QStringLiteral("long.ofx")), ofx);
  qint64 now = 0;
  TImportWindowHooks hooks;
  // Each read of the clock moves it 10 ms. The half-second threshold from the comment above is
  // therefore passed after 500 / 10 = 50 reads, however fast the machine is.
  hooks.progressClock = [&now] { return now += 10; };
  auto window = Window(hooks);
  QString shownText;
  bool shown = false;
  // A zero-interval timer fires only while the load processes events. It is the only way the test
  // can act while the click is still running.
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    TImportProgress* progress = window->Progress();
    if (!progress || !progress->Window() || !progress->Window()->isVisible()) return;
    if (!shown) {
      shown = true;
      return;  // one more round, so that the label has counted
    }
    poll.stop();
    shownText = progress->Window()->laLoaded->text();
    EXPECT_EQ(progress->Window()->windowTitle(), QStringLiteral("Loading the file..."));
    QTest::mouseClick(progress->Window()->btCancel, Qt::LeftButton);
  });
  poll.start();
  window->edFileName->SetText(file);
  QTest::mouseClick(window->btLoad, Qt::LeftButton);
  // The reader stopped partway: some lines are in, but fewer than all 5000. Loading has ended, and
  // Proceed is enabled again.
  EXPECT_TRUE(shownText.startsWith(QStringLiteral("Loaded so far: "))) << shownText.toStdString();
  EXPECT_GT(window->Model()->rowCount(), 0);
  EXPECT_LT(window->Model()->rowCount(), 5000);
  EXPECT_FALSE(window->Loading());
  EXPECT_TRUE(window->laStatus->text().contains(QStringLiteral("cancelled")));
  EXPECT_TRUE(window->btProceed->isEnabled()) << "the controls come back after the load";
}

// A QIF record without its "^" runs into the next one: the lines come in as
// well as they can, and the window says that one line was malformed; the
// next sound file takes the notice away again.
TEST_F(ImportWindowTest, MalformedLinesAreCountedBelowTheList) {
  auto window = Window();
  // Showing the window makes isVisible meaningful for laMalformed, which is checked both ways
  // below.
  window->show();
  Load(*window, QStringLiteral("merged_records.qif"));
  EXPECT_EQ(window->Model()->rowCount(), 2);
  EXPECT_TRUE(window->laMalformed->isVisible());
  EXPECT_EQ(window->laMalformed->text(), QStringLiteral("1 line of the file is malformed: values may be missing or mixed up."));

  // Two fields open a quote that their line never closes. The label counts two malformed lines.
  const QString csv = WriteFile(scratch.Path(QStringLiteral("quotes.csv")),
                                "Date,Amount,Description\n3/1/2024,-1.00,\"one\n3/2/2024,-2.00,two\n3/3/2024,-3.00,\"three\n");
  TImportWindowHooks hooks;
  // Guessing the mapping in the hook skips the mapping dialog, so the load runs without a dialog
  // callback.
  hooks.chooseCsvMapping = [](const QString& file) { return GuessCsvMapping(file); };
  auto csvWindow = Window(hooks);
  csvWindow->show();
  csvWindow->edFileName->SetText(csv);
  QTest::mouseClick(csvWindow->btLoad, Qt::LeftButton);
  EXPECT_TRUE(csvWindow->laMalformed->text().startsWith(QStringLiteral("2 lines of the file are malformed")))
      << csvWindow->laMalformed->text().toStdString();

  // A sound file loaded into the first window hides the malformed notice again.
  Load(*window, QStringLiteral("checking.ofx"));
  EXPECT_FALSE(window->laMalformed->isVisible());
}

// Every row's text reads on its row colour, in a light and in a dark theme:
// new, already imported (grey) and possibly duplicate (orange) lines, each
// on the window's colour (even rows) and on the light green of odd rows.
TEST_F(ImportWindowTest, RowTextReadsOnEveryRowColourInLightAndDarkThemes) {
  // Rows 0 and 1 are new. Rows 2 and 3 share a reference with rows stored below. Rows 4 and 5 only
  // share an amount with stored rows. state[row / 2] follows this: for example, row 3 gives
  // state[1], kAlreadyImported.
  const char* const lines[] = {"-1.00<FITID>N1", "-2.00<FITID>N2", "-3.00<FITID>A1", "-4.00<FITID>A2", "-7.77", "-8.88"};
  QByteArray ofx = "<OFX>\n<STMTRS><ACCTID>1\n";
  for (const char* line : lines) ofx += QByteArray("<STMTTRN><DTPOSTED>20240301<TRNAMT>") + line + "<NAME>LINE</STMTTRN>\n";
  const QString file = WriteFile(scratch.Path(QStringLiteral("states.ofx")), ofx);
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, typeid, reference) VALUES (45352, 3, 1, 'A1')"));
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, typeid, reference) VALUES (45352, 4, 1, 'A2')"));
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, typeid) VALUES (45353, 7.77, 1)"));
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, typeid) VALUES (45353, 8.88, 1)"));
  auto window = Window();
  // The application palette is saved here and set back at the end, so later tests see the original
  // colours.
  const QPalette before = QApplication::palette();
  // Two themes whose own colours read: dark text and grey on white, light
  // text and grey on near black.
  const auto theme = [&before](QColor background, QColor text, QColor grey) {
    QPalette palette = before;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, background);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, text);
    // The disabled Text colour is where each theme keeps its grey.
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    return palette;
  };
  const QPalette light = theme(Qt::white, Qt::black, QColor(0x76, 0x76, 0x76));
  const QPalette dark = theme(QColor(0x23, 0x23, 0x23), QColor(0xE6, 0xE6, 0xE6), QColor(0x8A, 0x8A, 0x8A));
  for (const QPalette& palette : {light, dark}) {
    QApplication::setPalette(palette);
    window->edFileName->SetText(file);
    // Reloading under each theme rebuilds the rows, so their colours come from the palette now
    // set.
    QTest::mouseClick(window->btLoad, Qt::LeftButton);
    ASSERT_EQ(window->Model()->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
      const int state[] = {TImportReview::kNewLine, TImportReview::kAlreadyImported, TImportReview::kPossibleDuplicate};
      EXPECT_EQ(window->Review().Line(row).importState, state[row / 2]) << "row " << row;
      const QColor background = Cell(*window, row, TImportReviewModel::coNotes, Qt::BackgroundRole).value<QColor>();
      const QColor text = Cell(*window, row, TImportReviewModel::coNotes, Qt::ForegroundRole).value<QColor>();
      // Passes only when ReadableTextColor keeps the row's own text colour against that row's
      // background, in both themes and for both row colours.
      EXPECT_EQ(ReadableTextColor(background, text), text) << "row " << row << ": " << text.name().toStdString() << " on "
                                                           << background.name().toStdString();
    }
  }
  QApplication::setPalette(before);
}

TEST_F(ImportWindowTest, WheelAnywhereMovesTheListOneLinePerNotch) {
  QByteArray ofx = "<OFX>\n<STMTRS><ACCTID>1\n";
  // 200 lines are enough to make the list scroll.
  for (int i = 0; i < 200; ++i) ofx += "<STMTTRN><DTPOSTED>20240301<TRNAMT>-1.00<FITID>W" + QByteArray::number(i) + "<NAME>LINE</STMTTRN>\n";
  const QString file = WriteFile(scratch.Path(QStringLiteral("wheel.ofx")), ofx);
  auto window = Window();
  window->show();
  window->edFileName->SetText(file);
  // Loads without a click. processEvents then lets the layout settle so the scroll bar has its
  // range.
  window->LoadStatementFile();
  QApplication::processEvents();
  // Focus on the checkbox shows that the wheel moves the list without moving focus.
  window->ckLearn->setFocus();
  QScrollBar* bar = window->lvTransactions->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 2);
  const int before = bar->value();
  for (QWidget* target : {static_cast<QWidget*>(window->ckLearn), window->lvTransactions->viewport()}) {
    // An angle delta of -120 is one notch downward. Sent once to the checkbox and once to the
    // viewport, it must move the list one line each time, two in all, and leave the date combo at
    // index 0.
    QWheelEvent down(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
  }
  EXPECT_EQ(bar->value(), before + 2);
  EXPECT_EQ(window->focusWidget(), window->ckLearn);
  EXPECT_EQ(window->cbDateFormat->currentIndex(), 0);
}

}  // namespace
