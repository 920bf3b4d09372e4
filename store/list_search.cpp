// Searching the lists and stepping to a neighbouring row.
#include "store/list_search.h"

#include "store/data_module.h"

namespace {

// The neighbour of the current row of a list of count rows.
template <typename IdAt, typename MoveTo>
int Neighbour(int current, int count, IdAt idAt, MoveTo moveTo) {
  if (current < 0 || current >= count) return 0;
  // The next row is preferred. A next row whose id is 0 counts as missing, and the previous row is
  // taken instead: with 3 rows at row 2, the cursor moves to row 1 and row 1's id is returned. A
  // single row at row 0 returns 0 and does not move the cursor.
  if (current + 1 < count) {
    const int next = idAt(current + 1);
    if (next != 0) {
      moveTo(current + 1);
      return next;
    }
  }
  if (current == 0) return 0;
  moveTo(current - 1);
  return idAt(current - 1);
}

// The summaries and the recurring list try only the amounts they hold.
bool MatchesAmountField(const TSearchMatcher& search, jet::Dataset& dataset, const QString& field) {
  const QVariant value = dataset.Field(field);
  return !value.isNull() && search.MatchesAmount(value.toDouble());
}

}  // namespace

bool MatchesAmounts(const TSearchMatcher& search, jet::Dataset& dataset) {
  // A search that is not an amount search never matches here, whatever the amounts.
  if (!search.IsAmountSearch()) return false;
  return MatchesAmountField(search, dataset, QStringLiteral("inflow")) || MatchesAmountField(search, dataset, QStringLiteral("outflow"));
}

void Tdm::SetSearchText(int slot, const QString& text) {
  // An out-of-range slot is ignored. The normalized text is stored before filtering, so the cached
  // matchers compare against the normalized form.
  if (slot < 0 || slot >= int(std::size(SearchTexts))) return;
  SearchTexts[slot] = NormalizeSearchText(text);
  // Other slots only store their text and install no filter.
  switch (slot) {
    case ssTransactions: ApplyFilter(tmTransactions, SearchTexts[slot]); break;
    case ssCategories:
      ApplyFilter(quCategories, SearchTexts[slot], [this](jet::Dataset& dataset) { return quCategoriesFilterRecord(dataset); });
      break;
    case ssSchedule:
      ApplyFilter(quSchedule(), SearchTexts[slot], [this](jet::Dataset& dataset) { return quScheduleFilterRecord(dataset); });
      break;
    default: break;
  }
}

// Turning the filter on runs it again over every row, so one change is enough.
void Tdm::ApplyFilter(TTransactionList& list, const QString& text) { list.SetFiltered(!text.isEmpty()); }

void Tdm::ApplyFilter(jet::Dataset& dataset, const QString& text, const std::function<bool(jet::Dataset&)>& filterRecord) {
  // Empty text removes the filter, and any other text installs the record test.
  dataset.SetFilter(text.isEmpty() ? nullptr : filterRecord);
}

const TSearchMatcher& Tdm::SearchMatcher(int slot) {
  // The matcher of each slot is rebuilt only when that slot's text has changed, so filtering many
  // rows builds it once.
  std::optional<TSearchMatcher>& matcher = searchMatchers_[slot];
  if (!matcher || matcher->Text() != SearchTexts[slot]) matcher.emplace(SearchTexts[slot]);
  return *matcher;
}

bool Tdm::MatchesSearch(const QString& searchText, const QString& categoryName, double outflow, double inflow,
                        const QString& notes) const {
  // Builds a fresh matcher on each call instead of using the per-slot cache.
  return MatchesTransactionSearch(TSearchMatcher(searchText), categoryName, outflow, inflow, notes);
}

bool Tdm::tmTransactionsFilterRecord(const TTransactionRow& row) {
  return MatchesTransactionSearch(SearchMatcher(ssTransactions), row.name, row.outflow, row.inflow, row.notes);
}

bool Tdm::quCategoriesFilterRecord(jet::Dataset& dataset) {
  const TSearchMatcher& search = SearchMatcher(ssCategories);
  // An empty search accepts every row.
  if (search.Empty()) return true;
  return search.MatchesText({dataset.AsString(QStringLiteral("name"))}) || MatchesAmounts(search, dataset);
}

bool Tdm::quScheduleFilterRecord(jet::Dataset& dataset) {
  const TSearchMatcher& search = SearchMatcher(ssSchedule);
  if (search.Empty()) return true;
  return search.MatchesText({dataset.AsString(QStringLiteral("name")), kSearchJoiner, dataset.AsString(QStringLiteral("notes"))}) ||
         MatchesAmounts(search, dataset);
}

int Tdm::NeighbourId(TTransactionList& list) {
  return Neighbour(
      list.RecNo(), list.RecordCount(), [&](int row) { return list.Row(row).tid; }, [&](int row) { list.MoveTo(row); });
}

int Tdm::NeighbourId(jet::Dataset& dataset, const QString& idField) {
  // An inactive dataset gives 0; at Eof the current row is -1, which Neighbour also turns into 0.
  if (!dataset.Active()) return 0;
  return Neighbour(
      dataset.Eof() ? -1 : dataset.RecNo(), dataset.RecordCount(), [&](int row) { return dataset.FieldAt(row, idField).toInt(); },
      [&](int row) { dataset.MoveTo(row); });
}
