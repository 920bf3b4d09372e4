// Every transaction of the budget, newest first, held compactly for a search
// over all months: each row's lower-cased "name_@_notes_@_" and its two
// amounts written "0.##" are prepared once when the index is loaded, so that
// a keystroke only compares bytes. A search that extends the previous one
// looks only at the rows the previous one found.
//
// The rules are those of the transaction lists (store/search_rules.h): the
// text occurs in the joined text, or the text reads as a number and an amount
// that is not null begins with it.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/utils.h"

namespace jet {
class Connection;
}

class TTransactionSearchIndex {
 public:
  struct Row {
    int tid = 0;
    int catid = 0;
    TDateTime tdate = 0;
    QVariant inflow, outflow;  // null when the file holds none
    quint32 textAt = 0, textLength = 0;  // the joined, lower-cased text in texts_
    quint32 notesAt = 0, notesLength = 0;  // the notes as stored, in notes_
    std::array<char, 16> inflowText{}, outflowText{};  // "0.##", empty for null
  };

  // Reads every transaction of the file.
  void Load(jet::Connection& connection);
  // Reads one transaction again (after an edit): it takes its place in the
  // order by date, or leaves the index when it no longer exists.
  void Reload(jet::Connection& connection, int tid);
  void Remove(int tid);

  int Count() const { return int(rows_.size()); }
  const Row& At(int row) const { return rows_.at(size_t(row)); }
  QString Notes(int row) const;
  QString CategoryName(int row) const { return names_.value(At(row).catid); }
  int RowOfTid(int tid) const;

  // The rows matching a stored search text (trimmed and lower-cased as the
  // search boxes store it), newest first; every row for an empty text.
  std::vector<int> Search(const QString& storedText);

 private:
  struct Query {
    QString text;
    std::string needle;  // UTF-8
    std::string amountPrefix;  // empty when the text is not a number
  };
  static Query PrepareQuery(const QString& storedText);
  bool Matches(const Row& row, const Query& query) const;
  // Whether every row matching next also matched previous.
  static bool Narrows(const Query& previous, const Query& next);
  void LoadCategoryNames(jet::Connection& connection);
  void ReadRows(jet::Connection& connection, const QString& sql, const QVariantMap& params, std::vector<Row>* rows);
  void ForgetLastSearch() { lastResult_.reset(); }

  std::vector<Row> rows_;
  std::string texts_;
  std::string notes_;
  QHash<int, QString> names_;
  QHash<int, std::string> joinedNames_;  // lower-cased name and joiner, by catid
  std::optional<std::pair<Query, std::vector<int>>> lastResult_;
};
