// The search rules of the lists: how a typed search text is stored, and how
// a row matches it by text or by amount.
#pragma once

#include <QString>
#include <QStringMatcher>
#include <QStringView>
#include <initializer_list>
#include <optional>

// Placed between the texts a row is searched in, so that a search can aim
// at the end or the whole of a name or a note.
inline const QString kSearchJoiner = QStringLiteral("_@_");

// The slots of Tdm::SearchTexts.
enum : int { ssTransactions = 0, ssCategories = 1, ssSchedule = 3 };

// Blanks and control characters cut from both ends, A to Z lower-cased;
// other letters keep their case.
QString NormalizeSearchText(const QString& text);

// An amount with at most two decimals, no thousands separator and no
// trailing zeros, in the regional number format ("0.##").
QString PlainAmountText(double value, const QString& decimalPoint);

// A stored search text, prepared once and tried against many rows.
class TSearchMatcher {
 public:
  explicit TSearchMatcher(const QString& storedText);
  bool Empty() const { return text_.isEmpty(); }
  const QString& Text() const { return text_; }

  // The text rule: the search text occurs in the parts joined, lower-cased
  // the same way as the search text.
  bool MatchesText(std::initializer_list<QStringView> parts) const;
  // The amount rule: the search text reads as a number and the amount,
  // written "0.##", begins with that number written the same way.
  bool MatchesAmount(double amount) const;
  bool IsAmountSearch() const { return amountPrefix_.has_value(); }
  // The number written "0.##" that amounts must begin with; none when the text is no number.
  const std::optional<QString>& AmountPrefix() const { return amountPrefix_; }

 private:
  QString text_;
  QStringMatcher matcher_;
  std::optional<QString> amountPrefix_;
  QString decimalPoint_;
  mutable QString buffer_;
};

// The transaction list's rule: category name, joiner, notes and joiner
// searched; both amounts tried, zeros too.
bool MatchesTransactionSearch(const TSearchMatcher& search, const QString& categoryName, double outflow, double inflow,
                              const QString& notes);
