// Categories and transactions entered from the command line, through the same
// rules as the windows.
#include <cmath>
#include <optional>

#include "base/amount_text.h"
#include "cli/commands.h"
#include "store/category_colors.h"
#include "store/data_module.h"

namespace cli {
namespace {

// A category type accepts only "expense" or "income", in lower case; refund exists only as a
// transaction kind, in ParseKind.
int ParseCategoryType(const QString& text) {
  if (text == QLatin1String("expense")) return kKindExpense;
  if (text == QLatin1String("income")) return kKindIncome;
  throw CliError(QStringLiteral("--type takes expense or income"), kUsage);
}

int ParseKind(const QString& text) {
  if (text == QLatin1String("expense")) return kKindExpense;
  if (text == QLatin1String("income")) return kKindIncome;
  if (text == QLatin1String("refund")) return kKindRefund;
  throw CliError(QStringLiteral("--kind takes expense, income or refund"), kUsage);
}

// When TextToColor cannot read the text, the result is a usage error that names the three forms it
// accepts.
TColor ParseColor(const QString& text) {
  const std::optional<TColor> color = TextToColor(text);
  if (!color) throw CliError(QStringLiteral("--backcolor takes a colour name, $ and 8 hex digits, or a number"), kUsage);
  return *color;
}

// lowest separates the two uses: 1 for --id, which must name a real category, and 0 for
// --replace-with, where 0 means no category. A non-number fails the same way as an id below
// lowest.
int ParseId(const QString& text, const QString& option, int lowest) {
  bool ok = false;
  const int id = text.toInt(&ok);
  if (!ok || id < lowest) throw CliError(QStringLiteral("--%1 takes a category id").arg(option), kUsage);
  return id;
}

// Returns a copy of the category, looked up among all kinds, so the edits below change only the
// copy until UpdateCategory is called.
TCategory ExistingCategory(Tdm& dm, int catid) {
  const TCategory* category = dm.FindCategory(ckAll, catid);
  if (!category) throw CliError(QStringLiteral("no category with id %1").arg(catid));
  return *category;
}

// The category that takes over: 0 (none) or another category of the same type,
// as the window's replacement list offers them.
int ReplacementId(Tdm& dm, const TCategory& deleting, const QString& text) {
  const int replacement = ParseId(text, QStringLiteral("replace-with"), 0);
  if (replacement == deleting.catid) throw CliError(QStringLiteral("a category cannot replace itself"));
  // Any type other than income is looked up as expense, so the replacement must come from the same
  // list as the category being deleted.
  const int type = deleting.typeid_ == kKindIncome ? kKindIncome : kKindExpense;
  // A positive id that CategoryIndex cannot find in that type's list (a result below 0) is an
  // error, while 0 passes without any lookup.
  if (replacement > 0 && dm.CategoryIndex(type, replacement) < 0)
    throw CliError(QStringLiteral("no %1 category with id %2").arg(type == kKindIncome ? QStringLiteral("income") : QStringLiteral("expense")).arg(replacement));
  return replacement;
}

}  // namespace

double ParseAmount(const QString& text) {
  bool ok = false;
  const double amount = text.toDouble(&ok);
  if (!ok || !std::isfinite(amount)) throw CliError(QStringLiteral("--amount takes a number like 12.50"), kUsage);
  if (amount < 0) throw CliError(QStringLiteral("amounts are never negative: the kind gives the direction"), kUsage);
  if (!IsAmountInRange(amount)) throw CliError(QStringLiteral("--amount must stay below %1").arg(kAmountLimit, 0, 'f', 0), kUsage);
  return amount;
}

// Position 0 is Unknown, and the loop skips both that first entry and the last. With Count() = 5,
// only positions 1, 2 and 3 are searched. The first match without regard to case wins, so of two
// names that differ only in case, the earlier one is chosen.
int CategoryPosition(Tdm& dm, int kind, const QString& name) {
  if (name.isEmpty()) return 0;  // "Unknown"
  const TUniStringList<TCategory>* list = dm.CategoryList(kind);
  for (int i = 1; i + 1 < list->Count(); ++i)
    if (list->Strings(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  throw CliError(QStringLiteral("no category \"%1\" for this kind").arg(name));
}

// Builds the category from the options. Without --backcolor it gets clWindow, and the text colour
// is always clWindowText. The group is trimmed of surrounding blanks. CategoryNameProblem checks
// the name and gets &category.name as its output. The number printed is what InsertCategory
// returns.
int CmdCategoryAdd(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  TCategory category;
  category.typeid_ = ParseCategoryType(args.Required(QStringLiteral("type")));
  category.groupname = args.Option(QStringLiteral("group")).trimmed();
  category.backcolor = args.Has(QStringLiteral("backcolor")) ? ParseColor(args.Option(QStringLiteral("backcolor"))) : clWindow;
  category.color = clWindowText;
  const QString problem = dm->CategoryNameProblem(args.Required(QStringLiteral("name")), {}, &category.name);
  if (!problem.isEmpty()) throw CliError(problem);
  Out() << dm->InsertCategory(&category) << '\n';
  return kSuccess;
}

// Only the options that are given change the copy. For a new name, the current name is passed to
// CategoryNameProblem along with it. The whole record is then written back with UpdateCategory.
int CmdCategoryEdit(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  TCategory category = ExistingCategory(*dm, ParseId(args.Required(QStringLiteral("id")), QStringLiteral("id"), 1));
  if (args.Has(QStringLiteral("name"))) {
    const QString problem = dm->CategoryNameProblem(args.Option(QStringLiteral("name")), category.name, &category.name);
    if (!problem.isEmpty()) throw CliError(problem);
  }
  if (args.Has(QStringLiteral("type"))) category.typeid_ = ParseCategoryType(args.Option(QStringLiteral("type")));
  if (args.Has(QStringLiteral("group"))) category.groupname = args.Option(QStringLiteral("group")).trimmed();
  if (args.Has(QStringLiteral("backcolor"))) category.backcolor = ParseColor(args.Option(QStringLiteral("backcolor")));
  dm->UpdateCategory(&category);
  return kSuccess;
}

// A category in use goes only with --replace-with: its transactions and
// recurring items move there first (0: no category).
int CmdCategoryDelete(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const TCategory category = ExistingCategory(*dm, ParseId(args.Required(QStringLiteral("id")), QStringLiteral("id"), 1));
  const bool replacing = args.Has(QStringLiteral("replace-with"));
  const int replacement = replacing ? ReplacementId(*dm, category, args.Option(QStringLiteral("replace-with"))) : 0;
  // Use by transactions or by recurring items counts alike. Only a category in use needs
  // --replace-with and goes through ReassignCategory, and a failed move throws before anything is
  // removed. For an unused category, a --replace-with that was given is still checked by
  // ReplacementId but is not applied.
  if (dm->CategoryUsedByTransactions(category.catid) || dm->CategoryUsedBySchedule(category.catid)) {
    if (!replacing)
      throw CliError(QStringLiteral("category %1 is in use: give --replace-with CATID (0 for no category)").arg(category.catid));
    if (!dm->ReassignCategory(category.catid, replacement))
      throw CliError(QStringLiteral("could not move the transactions of category %1").arg(category.catid));
  }
  dm->RemoveCategory(category.catid);
  return kSuccess;
}

// Prints every category in AllCategories as one tab-separated line: id, name, numeric type, group
// and background colour as text.
int CmdCategoryList(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  for (int i = 0; i < dm->AllCategories.Count(); ++i) {
    const TCategory* c = dm->AllCategories.Objects(i);
    PrintLine({QString::number(c->catid), c->name, QString::number(c->typeid_), c->groupname, ColorToText(c->backcolor)});
  }
  return kSuccess;
}

// The kind is parsed before the category because the name is looked up in that kind's own list. A
// missing --category gives position 0, Unknown. FillFromEntry takes the list position, not an id.
// The number printed is what InsertTransaction returns.
int CmdAdd(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const double date = ParseIsoDate(args.Required(QStringLiteral("date")), QStringLiteral("date"));
  const int kind = ParseKind(args.Required(QStringLiteral("kind")));
  const double amount = ParseAmount(args.Required(QStringLiteral("amount")));
  const int position = CategoryPosition(*dm, kind, args.Option(QStringLiteral("category")));
  TTransaction transaction;
  dm->FillFromEntry(&transaction, kind, args.Option(QStringLiteral("notes")), amount, position, date);
  Out() << dm->InsertTransaction(&transaction) << '\n';
  return kSuccess;
}

}  // namespace cli
