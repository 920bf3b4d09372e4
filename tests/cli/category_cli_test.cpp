// tallyvane-cli category edit and category delete: the editor's name rules
// and the deletion rule that a category in use needs a replacement.
#include <gtest/gtest.h>

#include "store/data_module.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// Each test gets a fresh budget holding four categories added in a fixed order. The assertions
// below rely on that order giving the ids: Food 1, Travel 2, Salary 3 and Rent 4. Salary is the
// only income category.
class CategoryCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = scratch.Path(QStringLiteral("budget.tvnf"));
    // ASSERT in SetUp stops the test at once, so no case runs against a budget that was not
    // created.
    ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
    for (const char* spec : {"Food expense", "Travel expense", "Salary income", "Rent expense"}) {
      // Each spec is split at its one space into a name (parts[0]) and a type (parts[1]), as
      // "category add" takes them.
      const QStringList parts = QString::fromUtf8(spec).split(QLatin1Char(' '));
      ASSERT_EQ(Run({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), parts[0],
                     QStringLiteral("--type"), parts[1]}).exitCode, 0);
    }
  }
  CliResult Run(const QStringList& args) { return RunCli(args); }
  // Prepending in reverse order builds "category VERB BUDGET args...". The list is taken by value,
  // so the caller's list is not changed.
  CliResult Category(const QString& verb, QStringList args) {
    args.prepend(budget);
    args.prepend(verb);
    args.prepend(QStringLiteral("category"));
    return RunCli(args);
  }
  // Each line of "category list" is id, name, type, group and back colour, separated by tabs. Type
  // 1 is expense and 2 is income, as the edits below show.
  QStringList Listed() { return Category(QStringLiteral("list"), {}).Lines(); }
  // Runs SQL on the budget between commands.
  QVariant Sql(const QString& sql, bool query = true) {
    // A separate Tdm opens the budget file directly, using a settings.ini in the scratch folder.
    // It uses EXPECT instead of ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    Tdm dm(scratch.Path(QStringLiteral("settings.ini")));
    dm.CreateWithoutBudget();
    EXPECT_TRUE(dm.OpenBudgetFile(budget));
    if (query) return dm.QueryValue(sql);
    // With query false the statement is only executed, and an empty QVariant is returned.
    dm.dbConnection.Execute(sql);
    return {};
  }
  ScratchFolder scratch;
  QString budget;
};

TEST_F(CategoryCliTest, EditFollowsTheEditorsNameRules) {
  // Each case holds the arguments after "category edit BUDGET", the expected exit code and a text
  // that standard error must contain. An empty message matches any output, because contains("") is
  // true.
  struct Case { QStringList args; int code; const char* message; };
  // Exit 1 marks an edit that was refused (a name clash, a blank name or an unknown id). Exit 2
  // marks a usage error (an id that is not a number, a missing --id or an unknown type). "FOOD"
  // clashes even on id 1's own name. "Food  " is trimmed to "Food" and is accepted. "salary " is
  // trimmed and then clashes with Salary, with case ignored.
  const Case cases[] = {
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("FOOD")}, 1,
       "Category \"FOOD\" already exists. Please use existing category or enter new one."},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("salary ")}, 1, "Category \"salary\" already exists."},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("  ")}, 1, "Category name should not be empty."},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("Food  ")}, 0, ""},
      {{QStringLiteral("--id"), QStringLiteral("9")}, 1, "no category with id 9"},
      {{QStringLiteral("--id"), QStringLiteral("x")}, 2, "--id takes a category id"},
      {{QStringLiteral("--name"), QStringLiteral("Foods")}, 2, "missing --id"},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--type"), QStringLiteral("refund")}, 2, "--type takes expense or income"},
  };
  for (const Case& c : cases) {
    const CliResult r = Category(QStringLiteral("edit"), c.args);
    // The message prints the case's arguments and standard error, so a failing case can be found
    // in the loop.
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
  // One edit changes every field. The group " Daily " is stored trimmed, and --type income is
  // listed as 2.
  const CliResult edit = Category(QStringLiteral("edit"), {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("Foods"),
                                                           QStringLiteral("--type"), QStringLiteral("income"), QStringLiteral("--group"),
                                                           QStringLiteral(" Daily "), QStringLiteral("--backcolor"), QStringLiteral("$04CCFF99")});
  ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
  EXPECT_TRUE(Listed().contains(QStringLiteral("1\tFoods\t2\tDaily\t$04CCFF99")));
  // Options left out keep their values.
  ASSERT_EQ(Category(QStringLiteral("edit"), {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("Food")}).exitCode, 0);
  // Renaming back to "Food" succeeds. The type 2, group and colour set by the full edit remain.
  EXPECT_TRUE(Listed().contains(QStringLiteral("1\tFood\t2\tDaily\t$04CCFF99")));
}

TEST_F(CategoryCliTest, DeleteNeedsAReplacementForACategoryInUse) {
  // Adding a transaction in Food puts category 1 in use through a transaction.
  ASSERT_EQ(Run({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                 QStringLiteral("expense"), QStringLiteral("--amount"), QStringLiteral("5"), QStringLiteral("--category"), QStringLiteral("Food")}).exitCode, 0);
  // A schedule row with catid 2 is written straight into the table, so Travel is used only by a
  // recurring item. Passing query false makes Sql execute the statement.
  Sql(QStringLiteral("INSERT INTO schedule (tnext, typeid, inflow, outflow, catid, notes) VALUES (45000, 1, 0, 9, 2, 'trip')"), false);

  struct Case { QStringList args; int code; const char* message; };
  // Food is an expense category, so the income category Salary (id 3) is refused as its
  // replacement. A category cannot replace itself. A negative id is a usage error (exit 2), not a
  // refusal.
  const Case cases[] = {
      {{QStringLiteral("--id"), QStringLiteral("1")}, 1, "category 1 is in use: give --replace-with CATID (0 for no category)"},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--replace-with"), QStringLiteral("1")}, 1, "a category cannot replace itself"},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--replace-with"), QStringLiteral("3")}, 1, "no expense category with id 3"},
      {{QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--replace-with"), QStringLiteral("-1")}, 2, "--replace-with takes a category id"},
      {{QStringLiteral("--id"), QStringLiteral("2")}, 1, "category 2 is in use"},  // by a recurring item only
  };
  for (const Case& c : cases) {
    const CliResult r = Category(QStringLiteral("delete"), c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
  // None of the refused deletions removed anything: all four categories are still listed.
  EXPECT_EQ(Listed().size(), 4);

  // Rent (id 4) is an expense category, so it is accepted as Food's replacement.
  EXPECT_EQ(Category(QStringLiteral("delete"), {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--replace-with"), QStringLiteral("4")}).exitCode, 0);
  // The budget holds one transaction, so the queried value is its catid. It moved from 1 to 4.
  EXPECT_EQ(Sql(QStringLiteral("select catid from transactions")).toInt(), 4);
  // A replacement of 0 means no category: the schedule row ends with catid 0.
  EXPECT_EQ(Category(QStringLiteral("delete"), {QStringLiteral("--id"), QStringLiteral("2"), QStringLiteral("--replace-with"), QStringLiteral("0")}).exitCode, 0);
  EXPECT_EQ(Sql(QStringLiteral("select catid from schedule")).toInt(), 0);
  EXPECT_EQ(Category(QStringLiteral("delete"), {QStringLiteral("--id"), QStringLiteral("3")}).exitCode, 0);  // unused
  // Only Rent remains. It has type 1, an empty group and the default colour clWindow.
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("4\tRent\t1\t\tclWindow")});
}

// Names are written as "list" writes texts: a line break or tab inside one
// cannot break the lines apart.
TEST_F(CategoryCliTest, ListWritesNamesOnOneLine) {
  // The name holds a line break and a tab, and the group holds a carriage return. All three would
  // split the list output if written as they are.
  ASSERT_EQ(Category(QStringLiteral("add"), {QStringLiteral("--name"), QStringLiteral("two\nlines\tand tab"), QStringLiteral("--type"),
                                             QStringLiteral("expense"), QStringLiteral("--group"), QStringLiteral("a\rb")}).exitCode, 0);
  const QStringList lines = Listed();
  // Five lines mean four categories from SetUp plus the new one, so no character inside the name
  // started a new line.
  ASSERT_EQ(lines.size(), 5);
  // The new category gets id 5, and each of \n, \t and \r is written as a single space.
  EXPECT_EQ(lines.last(), QStringLiteral("5\ttwo lines and tab\t1\ta b\tclWindow"));
}

// Every command explains itself with --help, on standard output, exit 0.
TEST_F(CategoryCliTest, EveryCommandPrintsItsUsageWithHelp) {
  // Both one-word and two-word commands are asked for help without a budget file.
  for (const QStringList& command : {QStringList{QStringLiteral("category"), QStringLiteral("list")}, QStringList{QStringLiteral("add")},
                                     QStringList{QStringLiteral("import")}, QStringList{QStringLiteral("recurring"), QStringLiteral("approve")}}) {
    const CliResult r = RunCli(command + QStringList{QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0) << command.join(QLatin1Char(' ')).toStdString();
    // The usage line names the whole command followed by a space, for example "usage:
    // tallyvane-cli recurring approve ".
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: tallyvane-cli ") + command.join(QLatin1Char(' ')) + QLatin1Char(' ')))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  }
}

}  // namespace
