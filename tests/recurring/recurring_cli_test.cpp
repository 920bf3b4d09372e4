// tallyvane-cli recurring add|list|due|approve|process on a real budget file.
#include <gtest/gtest.h>

#include "store/data_module.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// Every test starts from a new budget file in its own scratch folder, holding an expense category
// "Rent".
class RecurringCliTest : public ::testing::Test {
 protected:
  void SetUp() override { NewBudget(QStringLiteral("budget.tvnf")); }

  // The file is set up through a Tdm that uses the test settings, then closed when that Tdm goes
  // out of scope. An ASSERT here ends only this helper, not the calling test.
  void NewBudget(const QString& name) {
    budget = MakeBudgetFile(scratch.Path(name));
    Tdm dm(TestSettingsFileName());
    dm.CreateWithoutBudget();
    ASSERT_TRUE(dm.OpenBudgetFile(budget));
    TCategory rent;
    rent.name = QStringLiteral("Rent"), rent.typeid_ = kKindExpense, rent.backcolor = clWindow;
    dm.InsertCategory(&rent);
  }

  // Runs a command on the budget with "today" at 15 March 2024.
  CliResult Cli(const QString& command, const QStringList& args, const QString& today = QStringLiteral("2024-03-15")) {
    // The command words are split at spaces and followed by the budget path, then the extra
    // arguments, then --today with the date.
    return RunCli(command.split(QLatin1Char(' ')) + QStringList{budget} + args + QStringList{QStringLiteral("--today"), today});
  }
  // Returns the first output line, which is the new item's id ("1" in a new budget). Extra options
  // come after the fixed ones.
  QString AddMonthlyRent(const QStringList& extra = {}) {
    const CliResult run = Cli(QStringLiteral("recurring add"), QStringList{QStringLiteral("--start"), QStringLiteral("2024-01-10"),
                                                                    QStringLiteral("--schedule"), QStringLiteral("Monthly"),
                                                                    QStringLiteral("--kind"), QStringLiteral("expense"),
                                                                    QStringLiteral("--amount"), QStringLiteral("800"),
                                                                    QStringLiteral("--category"), QStringLiteral("Rent"),
                                                                    QStringLiteral("--notes"), QStringLiteral("flat")} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.Lines().value(0);
  }
  // Keeps the second tab-separated field of each due line, which is the occurrence date.
  QStringList DueDates() {
    QStringList dates;
    for (const QString& line : Cli(QStringLiteral("recurring due"), {}).Lines()) dates << line.section(QLatin1Char('\t'), 1, 1);
    return dates;
  }

  ScratchFolder scratch;
  QString budget;
};

// L turns UTF-8 literals into a list, and Line joins them with tabs so they can be compared to one
// output row.
QStringList L(std::initializer_list<const char*> values) {
  QStringList texts;
  for (const char* v : values) texts << QString::fromUtf8(v);
  return texts;
}
QString Line(std::initializer_list<const char*> values) { return L(values).join(QLatin1Char('\t')); }

// A list row reads: id, kind, category, schedule, next date, end date (empty here), inflow,
// outflow, hold flag, notes. Due on 15 March lists every occurrence since the start: 10 January,
// 10 February and 10 March.
TEST_F(RecurringCliTest, AddListAndDue) {
  EXPECT_EQ(AddMonthlyRent(), QStringLiteral("1"));
  const CliResult list = Cli(QStringLiteral("recurring list"), {});
  EXPECT_EQ(list.Lines(), QStringList{Line({"1", "Expense", "Rent", "Monthly", "2024-01-10", "", "0.00", "800.00", "0", "flat"})});
  const CliResult due = Cli(QStringLiteral("recurring due"), {QStringLiteral("--item"), QStringLiteral("1")});
  EXPECT_EQ(due.Lines(), QStringList({Line({"Monthly", "2024-01-10", "Rent", "0.00", "800.00", "flat"}),
                                    Line({"Monthly", "2024-02-10", "Rent", "0.00", "800.00", "flat"}),
                                    Line({"Monthly", "2024-03-10", "Rent", "0.00", "800.00", "flat"})}));
}

// A monthly item due since 10 January, opened on 15 March.
TEST_F(RecurringCliTest, ApprovalMovesTheNextDateAfterTheLatestApproved) {
  // The three due dates sit at positions 0, 1 and 2. "--skip 1" leaves February unbooked, yet the
  // next date still moves past March, the latest one approved. "--skip 1,2" books only January, so
  // the next date is 10 February and both later dates stay due. An end of 20 February leaves two
  // occurrences, and the next date then shows empty.
  struct Case {
    const char* what;
    QStringList addOptions;
    QStringList skip;
    QStringList stored;
    const char* next;  // as the list shows it
    QStringList dueAfter;
  } cases[] = {
      {"all", {}, {}, L({"1", "2", "3"}), "2024-04-10", {}},
      {"without February", {}, L({"--skip", "1"}), L({"1", "2"}), "2024-04-10", {}},
      {"only January", {}, L({"--skip", "1,2"}), L({"1"}), "2024-02-10", L({"2024-02-10", "2024-03-10"})},
      {"ending on 20 February", L({"--end", "2024-02-20"}), {}, L({"1", "2"}), "", {}},
  };
  // The counter gives each case its own file, so earlier cases leave nothing behind.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBudget(QStringLiteral("case%1.tvnf").arg(++n));
    AddMonthlyRent(c.addOptions);
    const CliResult approve = Cli(QStringLiteral("recurring approve"), c.skip);
    EXPECT_EQ(approve.exitCode, 0) << approve.err.toStdString();
    EXPECT_EQ(approve.Lines(), c.stored);
    EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines().value(0).section(QLatin1Char('\t'), 4, 4), QString::fromLatin1(c.next));
    EXPECT_EQ(DueDates(), c.dueAfter);
  }
}

// A held item is never listed as due, but process books one occurrence and moves the next date to
// 10 February. With today at 15 January, 10 February is not due. --as-today books it dated 15
// January as transaction 2, and the next date becomes 15 February.
TEST_F(RecurringCliTest, HeldItemsWaitForProcess) {
  AddMonthlyRent({QStringLiteral("--hold")});
  EXPECT_EQ(DueDates(), QStringList());
  const QStringList item{QStringLiteral("--item"), QStringLiteral("1")};
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item).Lines(), QStringList{QStringLiteral("1")});
  EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines().value(0).section(QLatin1Char('\t'), 4, 4), QStringLiteral("2024-02-10"));
  // Process books one occurrence at a time; on 15 January the item is not due.
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item, QStringLiteral("2024-01-15")).Lines(), QStringList());
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item + QStringList{QStringLiteral("--as-today")}, QStringLiteral("2024-01-15")).Lines(),
            QStringList{QStringLiteral("2")});
  EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines().value(0).section(QLatin1Char('\t'), 4, 4), QStringLiteral("2024-02-15"));
}

// On 9 January the first date (10 January) has not come, so nothing is booked. --as-today on 5
// January books it and moves the series to the 5th.
TEST_F(RecurringCliTest, ProcessOffersTheItemsOccurrences) {
  AddMonthlyRent();
  const QStringList item{QStringLiteral("--item"), QStringLiteral("1")};
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item, QStringLiteral("2024-01-09")).Lines(), QStringList());
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item + QStringList{QStringLiteral("--as-today")}, QStringLiteral("2024-01-05")).Lines(),
            QStringList{QStringLiteral("1")});
  EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines().value(0).section(QLatin1Char('\t'), 4, 4), QStringLiteral("2024-02-05"));
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), item).Lines(), L({"2", "3"}));  // 5 February and 5 March
}

// A random item shows "Random" with an empty next date and is never due. Process books one
// transaction dated today and leaves the list row exactly as before.
TEST_F(RecurringCliTest, RandomItemsBookTodayAndStayUnchanged) {
  Cli(QStringLiteral("recurring add"), {QStringLiteral("--start"), QStringLiteral("2024-01-01"), QStringLiteral("--schedule"),
                                        QStringLiteral("Random"), QStringLiteral("--kind"), QStringLiteral("income"),
                                        QStringLiteral("--amount"), QStringLiteral("5")});
  const QStringList before = Cli(QStringLiteral("recurring list"), {}).Lines();
  EXPECT_EQ(before.value(0).section(QLatin1Char('\t'), 3, 4), QStringLiteral("Random\t"));
  EXPECT_EQ(DueDates(), QStringList());
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), {QStringLiteral("--item"), QStringLiteral("1")}).Lines(), QStringList{QStringLiteral("1")});
  EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines(), before);
  // The file is reopened directly to read back the booked transaction's date.
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  ASSERT_TRUE(dm.OpenBudgetFile(budget));
  EXPECT_EQ(DateToIso(dm.QueryValue(QStringLiteral("select tdate from transactions")).toDouble()), QStringLiteral("2024-03-15"));
  EXPECT_EQ(dm.QueryValue(QStringLiteral("select atid from transactions")).toInt(), 1);
}

// Exit code 2 marks arguments that cannot be used and 1 marks a category or item that does not
// exist; every refusal also writes to stderr. add.mid(2) drops --start and its value, and
// add.mid(0, 4) drops the amount so that -5 can be given.
TEST_F(RecurringCliTest, BadArgumentsAreRefused) {
  AddMonthlyRent();
  const QStringList add{QStringLiteral("--start"), QStringLiteral("2024-01-01"), QStringLiteral("--kind"), QStringLiteral("expense"),
                        QStringLiteral("--amount"), QStringLiteral("5")};
  const QStringList monthly{QStringLiteral("--schedule"), QStringLiteral("Monthly")};
  struct Case {
    const char* what;
    QString command;
    QStringList args;
    int exitCode;
  } cases[] = {
      {"unknown schedule", QStringLiteral("recurring add"), add + QStringList{QStringLiteral("--schedule"), QStringLiteral("Fortnightly")}, 2},
      {"missing start", QStringLiteral("recurring add"), add.mid(2) + monthly, 2},
      {"negative amount", QStringLiteral("recurring add"), add.mid(0, 4) + monthly + QStringList{QStringLiteral("--amount"), QStringLiteral("-5")}, 2},
      {"unknown category", QStringLiteral("recurring add"), add + monthly + QStringList{QStringLiteral("--category"), QStringLiteral("Salary")}, 1},
      {"no such item", QStringLiteral("recurring due"), {QStringLiteral("--item"), QStringLiteral("99")}, 1},
      {"skip outside the list", QStringLiteral("recurring approve"), {QStringLiteral("--skip"), QStringLiteral("3")}, 2},
      {"process without an item", QStringLiteral("recurring process"), {}, 2},
  };
  for (const Case& c : cases) {
    const CliResult run = Cli(c.command, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty()) << c.what;
  }
  EXPECT_EQ(Cli(QStringLiteral("recurring list"), {}).Lines().size(), 1);  // nothing was added
  EXPECT_EQ(DueDates().size(), 3);  // nothing was approved
}

// Rows are inserted with SQL so the list must show values the add command would refuse. The inner
// scope closes the data module before the CLI opens the file. Code 20 is shown as "Type #20",
// typeid 9 shows an empty kind, and a null next date shows empty. Neither row is due, and
// processing item 1 books nothing.
TEST_F(RecurringCliTest, RowsWrittenByAnotherProgramAreListed) {
  {
    Tdm dm(TestSettingsFileName());
    dm.CreateWithoutBudget();
    ASSERT_TRUE(dm.OpenBudgetFile(budget));
    dm.dbConnection.Execute(QStringLiteral(
        "INSERT INTO schedule (tnext, tend, stype, inflow, outflow, hold, typeid) VALUES (#2024-03-01#, null, 20, 0, 5, 1, 1)"));
    dm.dbConnection.Execute(QStringLiteral(
        "INSERT INTO schedule (tnext, tend, stype, inflow, outflow, hold, typeid) VALUES (null, #1899-12-01#, 1, 0, -5, 0, 9)"));
  }
  const CliResult list = Cli(QStringLiteral("recurring list"), {});
  EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
  EXPECT_EQ(list.Lines(), QStringList({Line({"1", "Expense", "", "Type #20", "2024-03-01", "", "0.00", "5.00", "1", ""}),
                                     Line({"2", "", "", "Weekly", "", "1899-12-01", "0.00", "-5.00", "0", ""})}));
  EXPECT_EQ(Cli(QStringLiteral("recurring due"), {}).Lines(), QStringList());
  EXPECT_EQ(Cli(QStringLiteral("recurring process"), {QStringLiteral("--item"), QStringLiteral("1")}).Lines(), QStringList());
}

}  // namespace
