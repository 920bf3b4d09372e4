// The data side of an import: recognising lines imported before by their bank
// reference, and the text patterns learned from the user's category choices.
#include <sqlite3.h>

#include "import/category_proposer.h"
#include "store/data_module.h"
#include "store/jet_engine.h"

namespace {
const QString kPatternTable = QStringLiteral("catimle");
const QString kPatternKey = QStringLiteral("cilid");

QString PatternText(const QString& text) { return text.trimmed().toUpper(); }
}  // namespace

// The reference is bound, so a quote inside it is just a character, and
// compared without regard to letter case. A lookup that fails counts as not
// found: the line then comes in ticked.
int Tdm::FindImportedReference(const QString& reference) {
  if (!IsConnected()) return 0;
  int tid = 0;
  try {
    dbConnection.ForEachRow(QStringLiteral("SELECT tid from transactions where reference=:reference COLLATE NOCASE LIMIT 1"),
                            {{QStringLiteral("reference"), reference.trimmed()}},
                            [&tid](sqlite3_stmt* row) { tid = sqlite3_column_int(row, 0); });
  } catch (const jet::EngineError&) {
    return 0;
  }
  return tid;
}

int Tdm::MatchImportPattern(const QString& text) { return TCategoryProposer(*this).CatidFor(text); }

namespace {
// The patterns that can propose a category, in their order, with their
// categories; an empty one, which every text would contain, is left out.
QStringList ProposingPatterns(Tdm& dm, std::vector<int>& catids) {
  QStringList patterns;
  for (int i = 0; i < dm.ImportPatterns.Count(); ++i) {
    const TCategoryImportPattern* pattern = dm.ImportPatterns.Items(i);
    if (pattern->pattern.isEmpty() || !dm.FindCategory(ckAll, pattern->catid)) continue;
    patterns << pattern->pattern;
    catids.push_back(pattern->catid);
  }
  return patterns;
}
}  // namespace

TCategoryProposer::TCategoryProposer(Tdm& dm) : matcher_(ProposingPatterns(dm, catids_)) {}

int TCategoryProposer::CatidFor(const QString& notes) const {
  const int first = matcher_.FirstContained(PatternText(notes));
  return first < 0 ? 0 : catids_[size_t(first)];
}

// Blank notes teach nothing: their pattern would be empty.
void Tdm::LearnImportPattern(const QString& text, int catid) {
  const QString key = PatternText(text);
  if (key.isEmpty()) return;
  for (int i = 0; i < ImportPatterns.Count(); ++i) {
    TCategoryImportPattern* pattern = ImportPatterns.Items(i);
    if (pattern->pattern == key) {
      pattern->catid = catid;
      StoreImportPattern(pattern);
      return;
    }
  }
  TCategoryImportPattern* pattern = ImportPatterns.Add();
  pattern->pattern = key;
  pattern->patterntype = 0;
  pattern->catid = catid;
  StoreImportPattern(pattern);
}

void Tdm::StoreImportPattern(TCategoryImportPattern* pattern) {
  std::unique_ptr<jet::Dataset> row = OpenRowById(kPatternTable, kPatternKey, pattern->cilid);
  const bool append = pattern->cilid <= 0 || row->Eof();
  if (append) row->Append();
  else row->Edit();
  row->SetField(QStringLiteral("patterntype"), pattern->patterntype);
  row->SetField(QStringLiteral("pattern"), pattern->pattern);
  row->SetField(QStringLiteral("catid"), pattern->catid);
  row->Post();
  if (append) pattern->cilid = row->InsertedKey().toInt();
  dataChanged = true;
}

// Patterns are matched in the order they were learned, which is the order of
// their keys (vorder is never written).
void Tdm::LoadImportPatterns() {
  ImportPatterns.Clear();
  if (!IsConnected()) return;
  dbConnection.ForEachRow(QStringLiteral("SELECT cilid, patterntype, pattern, catid FROM catimle ORDER BY cilid"), {},
                          [this](sqlite3_stmt* row) {
                            TCategoryImportPattern* pattern = ImportPatterns.Add();
                            pattern->cilid = sqlite3_column_int(row, 0);
                            pattern->patterntype = quint8(sqlite3_column_int(row, 1));
                            pattern->pattern = PatternText(jet::Connection::ColumnValue(row, 2).toString());
                            pattern->catid = sqlite3_column_int(row, 3);
                          });
}
