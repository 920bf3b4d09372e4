// tallyvane-cli read, import and learn: statement lines as text, the date order on
// standard error; lines stored into a budget as the import window would.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// The header line that "read" prints before the statement lines.
const QString kHeader = QStringLiteral("date\ttypeid\tinflow\toutflow\treference\taccount\taccountKind\tnotes");

QString Fixture(const char* name) { return QStringLiteral(TALLYVANE_IMPORT_FIXTURES "/") + QLatin1String(name); }

// The open result is not checked. The returned path is what the test passes to "read".
QString Write(const ScratchFolder& folder, const QString& name, const QByteArray& content) {
  QFile f(folder.Path(name));
  f.open(QIODevice::WriteOnly);
  f.write(content);
  return f.fileName();
}

// Puts the header in front, so expected lists match the whole output of "read".
QStringList Expected(const QStringList& lines) { return QStringList{kHeader} + lines; }

// A restart drops the lines read with the first order, as the import window does.
TEST(ReadCli, PrintsTheLinesOfTheFinalDateOrder) {
  // DD/MM/YYYY is asked for, but the lines printed are those of the MM/DD/YYYY order named at the
  // end. The third line is dated with the --today value.
  const CliResult r = RunCli({QStringLiteral("read"), Fixture("late_failure.qif"), QStringLiteral("--date-order"),
                              QStringLiteral("DD/MM/YYYY"), QStringLiteral("--today"), QStringLiteral("2024-05-17")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.Lines(), Expected({QStringLiteral("2008-01-02\t1\t0.00\t1.00\t\tBank\t0\tFIRST"),
                                 QStringLiteral("2008-12-31\t1\t0.00\t2.00\t\tBank\t0\tSECOND"),
                                 QStringLiteral("2024-05-17\t1\t0.00\t3.00\t\tBank\t0\tNEVER")}));
  EXPECT_TRUE(r.err.endsWith(QStringLiteral("date order: MM/DD/YYYY\n"))) << r.err.toStdString();
}

TEST(ReadCli, WritesAmountsWithTheirDecimalsAndEscapesTexts) {
  ScratchFolder folder;
  // The fields hold tabs and backslashes, and the amounts have three decimals, a negative sign and
  // an exponent.
  const QString csv = Write(folder, QStringLiteral("s.csv"),
                            "Date,Description,Amount,Reference\n"
                            "1/2/2008,A\tB\\C,12.345,R\\1\n"
                            "1/3/2008,D,-0.5,\n"
                            "1/4/2008,E,1e20,\n"
                            "1/5/2008,CAF\xc3\x89\\\tX,0.125,\n");
  const CliResult r = RunCli({QStringLiteral("read"), csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // A tab inside a text is written as \t and a backslash as \\. Three-decimal amounts keep their
  // decimals. −0.5 becomes an outflow of 0.50 with kind 1, and positive amounts are kind 2. Dates
  // read month first, so 1/2/2008 becomes 2 January.
  EXPECT_EQ(r.Lines(), Expected({QStringLiteral("2008-01-02\t2\t12.345\t0.00\tR\\\\1\t\t0\tA\\tB\\\\C"),
                                 QStringLiteral("2008-01-03\t1\t0.00\t0.50\t\t\t0\tD"),
                                 QStringLiteral("2008-01-04\t0\t0.00\t0.00\t\t\t0\tE"),  // beyond any amount
                                 QStringLiteral("2008-01-05\t2\t0.125\t0.00\t\t\t0\tCAF\u00C9\\\\\\tX")}));
}

// Lines a malformed statement broke are counted on standard error.
TEST(ReadCli, CountsMalformedLines) {
  // Each of these fixtures has one broken line. The read still succeeds (exit 0), and the count
  // goes to standard error.
  for (const char* fixture : {"unterminated_quote.csv", "no_caret.qif", "merged_records.qif"}) {
    const CliResult r = RunCli({QStringLiteral("read"), Fixture(fixture)});
    EXPECT_EQ(r.exitCode, 0) << fixture;
    EXPECT_TRUE(r.err.contains(QStringLiteral("malformed lines: 1 "))) << fixture << r.err.toStdString();
  }
  EXPECT_FALSE(RunCli({QStringLiteral("read"), Fixture("basic.qif")}).err.contains(QStringLiteral("malformed")));
}

TEST(ReadCli, MapChoosesTheCsvColumns) {
  // Each key maps a field to a column index. account=-1 means no account column, so the account
  // field is empty. desc1 feeds the notes.
  const CliResult r = RunCli({QStringLiteral("read"), Fixture("notes.csv"), QStringLiteral("--map"),
                              QStringLiteral("date=0,amount=4,desc1=3,reference=1,account=-1")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.Lines(), Expected({QStringLiteral("2008-01-05\t1\t0.00\t3.00\t77\t\t0\tCARD 1234"),
                                 QStringLiteral("2008-01-06\t1\t0.00\t4.00\t\t\t0\t"),
                                 QStringLiteral("2008-01-07\t1\t0.00\t5.00\t78\t\t0\t")}));
  EXPECT_TRUE(r.err.endsWith(QStringLiteral("date order: MM/DD/YYYY\n")));
}

TEST(ReadCli, ReportsBadArgumentsAndFiles) {
  ScratchFolder folder;
  const QString text = Write(folder, QStringLiteral("s.txt"), "D1/2/08\n^\n");
  // A missing file and a file that is not a statement give exit 1. An unknown date order, an
  // unknown map key, an index below -1 and a missing FILE are usage errors (exit 2).
  struct Case { QStringList args; int code; const char* message; } cases[] = {
      {{QStringLiteral("read"), folder.Path(QStringLiteral("missing.qif"))}, 1, "no such file"},
      {{QStringLiteral("read"), text}, 1, "not a statement file"},
      {{QStringLiteral("read"), Fixture("basic.qif"), QStringLiteral("--date-order"), QStringLiteral("YYYY-MM-DD")}, 2, "--date-order"},
      {{QStringLiteral("read"), Fixture("basic.csv"), QStringLiteral("--map"), QStringLiteral("when=0")}, 2, "--map"},
      {{QStringLiteral("read"), Fixture("basic.csv"), QStringLiteral("--map"), QStringLiteral("date=-2")}, 2, "--map"},
      {{QStringLiteral("read")}, 2, "missing FILE"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
}

// The second import of the same statement stores only what was not stored;
// a learned pattern names the category of the lines that contain it.
TEST(ImportCli, StoresTickedLinesWithLearnedCategories) {
  ScratchFolder folder;
  const QString budget = folder.Path(QStringLiteral("b.tvnf"));
  const QString statement = Fixture("credit_card.ofx");
  ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
  ASSERT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), QStringLiteral("Food"),
                    QStringLiteral("--type"), QStringLiteral("expense")}).exitCode, 0);
  // "food" resolves to the category Food.
  const CliResult learned = RunCli({QStringLiteral("learn"), budget, QStringLiteral("--text"), QStringLiteral(" acme market "),
                                    QStringLiteral("--category"), QStringLiteral("food")});
  ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();

  // The first import stores three lines and skips one, and its last id is 3. The second stores
  // nothing. The third, with --all, stores all four lines, giving ids 4 to 7.
  struct Step { QStringList extra; QStringList expected; } steps[] = {
      {{}, {QStringLiteral("stored\t3"), QStringLiteral("skipped\t1"), QStringLiteral("possible duplicates\t0"), QStringLiteral("tid\t3")}},
      // PARKING has no reference: the stored one of the same day and amount leaves it unticked.
      {{}, {QStringLiteral("stored\t0"), QStringLiteral("skipped\t4"), QStringLiteral("possible duplicates\t1"), QStringLiteral("tid\t0")}},
      {{QStringLiteral("--all"), QStringLiteral("--no-learn")},
       {QStringLiteral("stored\t4"), QStringLiteral("skipped\t0"), QStringLiteral("possible duplicates\t1"), QStringLiteral("tid\t7")}},
  };
  for (const Step& step : steps) {
    const CliResult r = RunCli(QStringList{QStringLiteral("import"), budget, statement} + step.extra);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.Lines(), step.expected) << step.extra.join(QLatin1Char(' ')).toStdString();
  }
  // Two "acme" rows remain in January 2024: id 1 from the first import and id 5 from the --all
  // import. Both were given Food.
  const CliResult list = RunCli({QStringLiteral("list"), budget, QStringLiteral("--month"), QStringLiteral("2024-01"),
                                 QStringLiteral("--search"), QStringLiteral("acme")});
  const QStringList rows = list.Lines();
  ASSERT_EQ(rows.size(), 2) << list.out.toStdString();
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1\t2024-01-06\tFood\t"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("5\t2024-01-06\tFood\t"))) << "--no-learn still proposes: " << rows[1].toStdString();
}

// --no-learn only stops learning: the kind of a line whose amount could not
// be read is still derived, never stored as 0.
TEST(ImportCli, NoLearnStillDerivesTheKind) {
  ScratchFolder folder;
  const QString budget = folder.Path(QStringLiteral("b.tvnf"));
  ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
  const CliResult r = RunCli({QStringLiteral("import"), budget, Fixture("basic.csv"), QStringLiteral("--no-learn")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const CliResult list = RunCli({QStringLiteral("list"), budget, QStringLiteral("--month"), QStringLiteral("2008-01"),
                                 QStringLiteral("--search"), QStringLiteral("said")});
  ASSERT_EQ(list.Lines().size(), 1) << list.out.toStdString();
  // Field 6 of a list row is the kind. Here it is 1, an expense.
  EXPECT_EQ(list.Lines()[0].split(QLatin1Char('\t')).value(6), QStringLiteral("1")) << list.Lines()[0].toStdString();
}

TEST(ImportCli, ReportsBadArguments) {
  ScratchFolder folder;
  const QString budget = folder.Path(QStringLiteral("b.tvnf"));
  ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
  // A blank --text is refused as a usage error (exit 2), even though the category Nope does not
  // exist either. An unknown category, a missing statement and a missing budget give exit 1.
  struct Case { QStringList args; int code; const char* message; } cases[] = {
      {{QStringLiteral("learn"), budget, QStringLiteral("--text"), QStringLiteral("acme"), QStringLiteral("--category"), QStringLiteral("Nope")}, 1, "no category"},
      {{QStringLiteral("learn"), budget, QStringLiteral("--text"), QStringLiteral("  "), QStringLiteral("--category"), QStringLiteral("Nope")}, 2, "blank"},
      {{QStringLiteral("import"), budget, folder.Path(QStringLiteral("none.ofx"))}, 1, "no such file"},
      {{QStringLiteral("import"), folder.Path(QStringLiteral("none.tvnf")), Fixture("basic.qif")}, 1, "no such budget file"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
}

}  // namespace
