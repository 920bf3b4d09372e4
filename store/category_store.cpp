// The category cache, its lookups, and the category writes.
#include "store/category_colors.h"
#include "store/data_module.h"

// The expense and income lists only point at objects that AllCategories owns. They are emptied
// first so that none of their entries is left pointing at a category that AllCategories has
// deleted. The framing entries are owned by unique_ptrs, not by any list, so none of these calls
// frees them.
void Tdm::ClearCategoryCache() {
  ExpenseCategories.ClearWithoutFreeing();
  IncomeCategories.ClearWithoutFreeing();
  AllCategories.Clear();
  groupNames_.clear();
}

// Reloads every category row, fills the three lists and the group-name cache, sorts them by locale
// text, and then adds the framing entries. Without a connection, the expense and income lists hold
// only the framing entries.
void Tdm::RebuildCategoryCache() {
  ClearCategoryCache();
  try {
    if (IsConnected()) {
      jet::Dataset tbCategories(dbConnection);
      tbCategories.SetTableName(QStringLiteral("categories"));
      tbCategories.Open();
      for (tbCategories.First(); !tbCategories.Eof(); tbCategories.Next()) {
        auto* category = new TCategory();
        category->catid = tbCategories.AsInteger(QStringLiteral("catid"));
        category->name = tbCategories.AsString(QStringLiteral("name"));
        category->typeid_ = tbCategories.AsInteger(QStringLiteral("typeid"));
        // An empty or unreadable colour text falls back to the default window text and window
        // colours.
        category->color = TextToColor(tbCategories.AsString(QStringLiteral("color"))).value_or(clWindowText);
        category->backcolor = TextToColor(tbCategories.AsString(QStringLiteral("backcolor"))).value_or(clWindow);
        category->groupname = tbCategories.AsString(QStringLiteral("groupname")).trimmed();
        // Each group name is kept once, compared case-insensitively, and the first spelling read
        // is the one kept.
        if (!category->groupname.isEmpty() && !groupNames_.contains(category->groupname, Qt::CaseInsensitive))
          groupNames_ << category->groupname;
        AllCategories.AddObject(category->name, category);
        (category->typeid_ == kKindIncome ? IncomeCategories : ExpenseCategories).AddObject(category->name, category);
      }
      AllCategories.Sort();
      ExpenseCategories.Sort();
      IncomeCategories.Sort();
      std::stable_sort(groupNames_.begin(), groupNames_.end(),
                       [](const QString& a, const QString& b) { return CompareTextLocale(a, b) < 0; });
    }
  } catch (const jet::EngineError&) {
    // On an engine error, the framing entries are still added before the error is rethrown. Rows
    // read before the failure stay in the lists, but unsorted.
    AppendFramingCategories();
    throw;
  }
  AppendFramingCategories();
}

// Makes fresh "Unknown" (catid 0) and "Add new..." (catid -1) entries, and make_unique frees the
// previous pair. Both kind lists point at the same two objects, with Unknown first and Add new
// last, outside the sorted order. AllCategories never holds either entry.
void Tdm::AppendFramingCategories() {
  unknownCategory_ = std::make_unique<TCategory>();
  unknownCategory_->name = QStringLiteral("Unknown");
  addNewCategory_ = std::make_unique<TCategory>();
  addNewCategory_->catid = -1;
  addNewCategory_->name = QStringLiteral("Add new...");
  for (TUniStringList<TCategory>* list : {&ExpenseCategories, &IncomeCategories}) {
    list->Insert(0, unknownCategory_->name, unknownCategory_.get());
    list->AddObject(addNewCategory_->name, addNewCategory_.get());
  }
}

// ckAll equals kKindUnknown (0). Refunds share the expense list, and any other kind gives null.
TUniStringList<TCategory>* Tdm::CategoryList(int kind) {
  switch (kind) {
    case ckAll: return &AllCategories;
    case kKindExpense:
    case kKindRefund: return &ExpenseCategories;
    case kKindIncome: return &IncomeCategories;
    default: return nullptr;
  }
}

// Returns the first match in list order. For the expense kind, catid 0 finds the Unknown entry at
// position 0.
int Tdm::CategoryIndex(int kind, int catid) {
  const TUniStringList<TCategory>* list = CategoryList(kind);
  if (!list) return -1;
  for (int i = 0; i < list->Count(); ++i)
    if (list->Objects(i)->catid == catid) return i;
  return -1;
}

TCategory* Tdm::FindCategory(int kind, int catid) {
  // A catid of 0 or below is refused, so the Unknown and Add new entries are never returned here
  // even though CategoryIndex finds them.
  if (!CategoryList(kind) || catid <= 0) return nullptr;
  const int index = CategoryIndex(kind, catid);
  return index < 0 ? nullptr : CategoryList(kind)->Objects(index);
}

// An unknown kind or an out-of-range position gives 0, the same id as the Unknown entry.
int Tdm::CategoryIdAt(int kind, int position) {
  const TUniStringList<TCategory>* list = CategoryList(kind);
  if (!list || position < 0 || position >= list->Count()) return 0;
  return list->Objects(position)->catid;
}

QString Tdm::CategoryName(int kind, int catid) {
  const TCategory* category = FindCategory(kind, catid);
  return category ? category->name : QString();
}

int Tdm::CategoryType(int kind, int catid) {
  const TCategory* category = FindCategory(kind, catid);
  return category ? category->typeid_ : 0;
}

TColor Tdm::CategoryBackColor(int kind, int catid) {
  const TCategory* category = FindCategory(kind, catid);
  // The fallback is the window colour, the same default used for an unreadable stored back colour.
  return category ? category->backcolor : clWindow;
}

int Tdm::InsertCategory(TCategory* category) {
  // The step stays alive to the end of the method, so it spans the write and the cache rebuild.
  const TUndoHistory::Step step(undoHistory_, kStepAddCategory);
  jet::Dataset tbCategories(dbConnection);
  tbCategories.SetTableName(QStringLiteral("categories"));
  tbCategories.Open();
  tbCategories.Append();
  tbCategories.SetField(QStringLiteral("name"), category->name);
  tbCategories.SetField(QStringLiteral("typeid"), category->typeid_);
  // Only the back colour is written on insert; the foreground colour column is left unset.
  tbCategories.SetField(QStringLiteral("backcolor"), ColorToText(category->backcolor));
  tbCategories.SetField(QStringLiteral("groupname"), category->groupname);
  tbCategories.Post();
  dataChanged = true;
  // The new key goes into the caller's record before the rebuild. The rebuild frees every cached
  // TCategory, so pointers taken from the lists before this call become invalid.
  category->catid = tbCategories.InsertedKey().toInt();
  RebuildCategoryCache();
  return category->catid;
}

void Tdm::UpdateCategory(TCategory* category) {
  if (!IsConnected()) return;
  const TUndoHistory::Step step(undoHistory_, kStepEditCategory);
  std::unique_ptr<jet::Dataset> row = OpenRowById(QStringLiteral("categories"), QStringLiteral("catid"), category->catid);
  // When no row has this catid, nothing is written and dataChanged is left alone, but the cache is
  // still rebuilt.
  if (!row->Eof()) {
    row->Edit();
    row->SetField(QStringLiteral("name"), category->name);
    row->SetField(QStringLiteral("groupname"), category->groupname);
    row->SetField(QStringLiteral("typeid"), category->typeid_);
    // The default window colour is stored as empty text, which reading turns back into clWindow.
    row->SetField(QStringLiteral("backcolor"), category->backcolor == clWindow ? QString() : ColorToText(category->backcolor));
    row->Post();
    dataChanged = true;
  }
  RebuildCategoryCache();
}

void Tdm::RemoveCategory(int catid) {
  const TUndoHistory::Step step(undoHistory_, kStepDeleteCategory);
  // Transactions and recurring items that still carry this catid are not changed here.
  dbConnection.Execute(QStringLiteral("DELETE FROM categories where catid=") + QString::number(catid));
  dataChanged = true;
  RebuildCategoryCache();
}

bool Tdm::CategoryUsedBySchedule(int catid) {
  return QueryValue(QStringLiteral("SELECT count(*) as count1 from schedule where catid=") + QString::number(catid)).toInt() > 0;
}

bool Tdm::CategoryUsedByTransactions(int catid) {
  return QueryValue(QStringLiteral("SELECT count(*) as count1 from transactions where catid=") + QString::number(catid)).toInt() > 0;
}

// Both moves happen in one database transaction: a failure leaves no category half-moved.
bool Tdm::ReassignCategory(int oldCatid, int newCatid) {
  // Ids of 0 or below are refused without touching the file. newCatid is not checked, so 0 moves
  // the rows to no category.
  if (oldCatid <= 0) return false;
  try {
    jet::TransactionGuard guard(dbConnection);
    dbConnection.Execute(QStringLiteral("UPDATE transactions SET catid=") + QString::number(newCatid) +
                         QStringLiteral(" where catid=") + QString::number(oldCatid));
    dbConnection.Execute(QStringLiteral("UPDATE schedule SET catid=") + QString::number(newCatid) +
                         QStringLiteral(" where catid=") + QString::number(oldCatid));
    guard.Commit();
  } catch (const jet::EngineError&) {
    // On failure dataChanged is left unchanged.
    return false;
  }
  dataChanged = true;
  return true;
}

// Only trailing whitespace is removed; leading blanks stay part of the name. For example, typing
// "Food  " while editing "Food" equals the starting name and is accepted.
QString Tdm::CategoryNameProblem(const QString& typed, const QString& startingName, QString* accepted) {
  QString name = typed;
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  if (name.isEmpty()) return QStringLiteral("Category name should not be empty.");
  QString start = startingName;
  while (!start.isEmpty() && start.back().isSpace()) start.chop(1);
  // AllCategories holds no framing entries, so "Unknown" is refused only when a real category has
  // that name. The starting-name test is case-sensitive but IndexOf is not, so renaming "Food" to
  // "food" finds "Food" and is refused.
  if (name != start && AllCategories.IndexOf(name) >= 0)
    return QStringLiteral("Category \"") + name + QStringLiteral("\" already exists. Please use existing category or enter new one.");
  if (accepted) *accepted = name;
  return {};
}
