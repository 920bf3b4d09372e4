// Statement commands: read a statement file, import it into a budget, and
// teach the budget a category pattern.
#include <QFileInfo>

#include "cli/commands.h"
#include "cli/statement_output.h"
#include "import/import_parser.h"
#include "import/import_review.h"
#include "import/statement_values.h"
#include "store/data_module.h"

namespace cli {
namespace {

const QStringList kStatementExtensions = {QStringLiteral("QIF"), QStringLiteral("CSV"), QStringLiteral("OFX"),
                                          QStringLiteral("QFX"), QStringLiteral("QBO"), QStringLiteral("OFC")};

// The option names of the CSV roles, in role order.
const QStringList kRoleNames = {QStringLiteral("date"),  QStringLiteral("account"), QStringLiteral("check"),
                                QStringLiteral("amount"), QStringLiteral("desc1"),  QStringLiteral("desc2"),
                                QStringLiteral("reference")};

QString DateOrderOption(const Args& args) {
  const QString order = args.Option(QStringLiteral("date-order"), kDateOrderMonthFirst);
  if (order != kDateOrderMonthFirst && order != kDateOrderDayFirst)
    throw CliError(QStringLiteral("--date-order takes MM/DD/YYYY or DD/MM/YYYY"), kUsage);
  return order;
}

// "--map date=0,amount=2": the roles named get their columns, the others none.
TCsvColumns ParseColumnMap(const QString& text) {
  TCsvColumns columns = TCsvMapping::NoCsvColumns();
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList parts = item.split(QLatin1Char('='));
    const qsizetype role = parts.size() == 2 ? kRoleNames.indexOf(parts[0].trimmed()) : -1;
    bool ok = false;
    const int column = role >= 0 ? parts[1].trimmed().toInt(&ok) : -1;
    if (role < 0 || !ok || column < -1)
      throw CliError(QStringLiteral("--map takes ROLE=INDEX,... with ROLE one of %1 and INDEX a column from 0, or -1")
                         .arg(kRoleNames.join(QStringLiteral(", "))),
                     kUsage);
    columns[size_t(role)] = column;
  }
  return columns;
}

// A statement file and the reader options that go with it: the date order
// to start with, and the CSV columns (the guessed ones, taken as confirmed,
// unless --map names them).
class TStatementSource {
 public:
  TStatementSource(const Args& args, int position)
      : fileName_(args.Positional(position, QStringLiteral("FILE"))), dateOrder_(DateOrderOption(args)) {
    mapGiven_ = args.Has(QStringLiteral("map"));
    if (mapGiven_) map_ = ParseColumnMap(args.Option(QStringLiteral("map")));
    if (!QFileInfo(fileName_).isFile()) throw CliError(QStringLiteral("no such file: ") + fileName_);
    extension_ = StatementExtension(fileName_);
    if (!kStatementExtensions.contains(extension_))
      throw CliError(QStringLiteral("not a statement file (QIF, OFX, QFX, QBO, OFC or CSV): ") + fileName_);
  }

  bool MayRestart() const { return extension_ == u"QIF" || extension_ == u"CSV"; }

  // Reads the file; a restart switches the date order before `onRestart` runs.
  // False when a CSV file's columns could not be told.
  bool Read(const std::function<void(std::unique_ptr<TTransaction>)>& onLine, const std::function<void()>& onRestart) {
    bool loaded = true;
    TStatementCallbacks callbacks;
    callbacks.onLine = onLine;
    callbacks.onRestart = [&] {
      dateOrder_ = IsMonthFirst(dateOrder_) ? kDateOrderDayFirst : kDateOrderMonthFirst;
      onRestart();
    };
    callbacks.chooseCsvMapping = [&](const QString& file) {
      TCsvMapping mapping = GuessCsvMapping(file);
      if (!mapping.error.isEmpty()) Err() << mapping.error << '\n';
      if (mapGiven_) mapping.columns = map_;
      loaded = mapping.confirmed;
      return mapping;
    };
    const TStatementReadResult result = ReadStatement(fileName_, extension_, dateOrder_, callbacks);
    if (!loaded) Err() << "cannot load the CSV file: " << fileName_ << '\n';
    Err() << "date order: " << dateOrder_ << '\n';
    if (result.malformedLines > 0)
      Err() << "malformed lines: " << result.malformedLines << " (an unterminated quote, or a QIF record without its \"^\")\n";
    return loaded;
  }

 private:
  QString fileName_;
  QString dateOrder_;
  QString extension_;
  bool mapGiven_ = false;
  TCsvColumns map_{};
};

}  // namespace

int CmdRead(const Args& args) {
  TStatementSource source(args, 0);
  TStatementPrinter printer(source.MayRestart());
  const bool loaded = source.Read([&printer](std::unique_ptr<TTransaction> line) { printer.Print(*line); },
                                  [&printer] { printer.Restart(); });
  printer.Finish();
  return loaded ? kSuccess : kFailure;
}

// Loads the lines as the import window lists them (lines stored before,
// possible duplicates and card payments unticked, categories proposed from
// the learned patterns, kinds derived) and stores the ticked ones, or all
// with --all, in one change. --no-learn is the window's unticked "Learn":
// it only stops learning, which this command never does anyway.
int CmdImport(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  TStatementSource source(args, 1);
  TImportReview review(*dm);
  review.learn = !args.Has(QStringLiteral("no-learn"));
  const bool loaded = source.Read([&review](std::unique_ptr<TTransaction> line) { review.AddStatementLine(std::move(line)); },
                                  [&review] { review.Clear(); });
  if (!loaded) return kFailure;
  review.MarkPossibleDuplicates();
  review.ProposeCategories();
  int duplicates = 0;
  for (int i = 0; i < review.Count(); ++i) duplicates += review.PossibleDuplicateOf(i) ? 1 : 0;
  if (args.Has(QStringLiteral("all")))
    for (int i = 0; i < review.Count(); ++i) review.SetChecked(i, true);
  const int lastTid = review.CommitCheckedLines();
  int stored = 0;
  for (int i = 0; i < review.Count(); ++i) stored += review.Checked(i) ? 1 : 0;
  Out() << "stored\t" << stored << "\nskipped\t" << review.Count() - stored << "\npossible duplicates\t" << duplicates
        << "\ntid\t" << lastTid << '\n';
  return kSuccess;
}

int CmdLearn(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const QString text = args.Required(QStringLiteral("text"));
  if (text.trimmed().isEmpty()) throw CliError(QStringLiteral("--text must not be blank"), kUsage);
  const QString name = args.Required(QStringLiteral("category"));
  const int index = dm->AllCategories.IndexOf(name);  // letter case does not count
  if (index < 0) throw CliError(QStringLiteral("no category \"%1\"").arg(name));
  const TCategory* category = dm->AllCategories.Objects(index);
  dm->LearnImportPattern(text, category->catid);
  Out() << text.trimmed().toUpper() << '\t' << category->catid << '\n';
  return kSuccess;
}

}  // namespace cli
