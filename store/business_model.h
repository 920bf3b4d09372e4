// Plain records that carry one row of the budget file (or one registry entry)
// between the windows and the data module, and the small owning collections.
#pragma once

#include <QCollator>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/utils.h"

// A colour: red in the lowest byte, then green and blue; system colours carry
// FF in the highest byte and the display colour index in the lowest.
using TColor = qint32;
constexpr TColor MakeSystemColor(int index) { return TColor(0xFF000000u | unsigned(index)); }
constexpr TColor clWindow = MakeSystemColor(5);
constexpr TColor clWindowText = MakeSystemColor(8);
constexpr TColor clBtnFace = MakeSystemColor(15);
constexpr TColor clGrayText = MakeSystemColor(17);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

// Transaction kinds.
enum : int { kKindUnknown = 0, kKindExpense = 1, kKindIncome = 2, kKindRefund = 3 };

class TCategory {
 public:
  int catid = 0;
  QString name;
  int typeid_ = 0;  // 2 income, anything else expense
  TColor color = 0;
  TColor backcolor = 0;
  QString groupname;
};

class TBaseTransaction {
 public:
  virtual ~TBaseTransaction() = default;
  int tid = 0;  // atid for a recurring item
  TDateTime tdate = 0;  // tnext for a recurring item
  int typeid_ = 0;
  double inflow = 0;
  double outflow = 0;
  int catid = 0;
  QString notes;
};

class TTransaction : public TBaseTransaction {
 public:
  int atid = 0;
  int stype = 0;  // recurrence code while a due occurrence waits for approval
  QString reference;
  QString account;
  quint8 accountKind = 0;  // 0 none, 1 bank account, 2 credit card
  int importState = 0;  // 0 unset, 1 already imported, 2 new
};

class TSchedule : public TBaseTransaction {
 public:
  TDateTime tend = 0;
  int stype = 0;
  bool hold = false;
};

class TBudgetFile {
 public:
  QString FileName;
  QString Alias;
};

class TDailyTotal {
 public:
  int Day = 0;
  double Income = 0;
  double Expenses = 0;
  double Refunds = 0;
};

class TDailyTotals {
 public:
  TDailyTotal* Add(int day);
  TDailyTotal* Find(int day);  // the first item of that day, or none
  int Count() const { return int(items_.size()); }
  TDailyTotal* Items(int index) { return items_.at(size_t(index)).get(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TDailyTotal>> items_;
};

class TCategoryImportPattern {
 public:
  int cilid = 0;
  quint8 patterntype = 0;
  QString pattern;
  int catid = 0;
};

class TCategoryImportPatterns {
 public:
  TCategoryImportPattern* Add();  // cilid 0, patterntype 1, empty pattern, catid 0
  int Count() const { return int(items_.size()); }
  TCategoryImportPattern* Items(int index) { return items_.at(size_t(index)).get(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TCategoryImportPattern>> items_;
};

// Compares texts case-insensitively in the user's locale, as list sorting does.
int CompareTextLocale(const QString& a, const QString& b);

// A list of texts, each with an object the list owns. Reference lists that only
// point at objects another list owns are emptied with ClearWithoutFreeing.
template <typename T>
class TUniStringList {
 public:
  struct Entry {
    QString text;
    T* object = nullptr;
  };

  TUniStringList() = default;
  TUniStringList(const TUniStringList&) = delete;
  TUniStringList& operator=(const TUniStringList&) = delete;
  ~TUniStringList() { Clear(); }

  int Add(const QString& text) { return AddObject(text, new T()); }
  int AddObject(const QString& text, T* object) {
    entries_.push_back({text, object});
    return Count() - 1;
  }
  void Insert(int index, const QString& text, T* object) {
    entries_.insert(entries_.begin() + index, Entry{text, object});
  }
  void Delete(int index) {
    delete entries_.at(size_t(index)).object;
    entries_.erase(entries_.begin() + index);
  }
  // Removes the entry and hands its object to the caller.
  T* Extract(int index) {
    T* object = entries_.at(size_t(index)).object;
    entries_.erase(entries_.begin() + index);
    return object;
  }
  void Clear() {
    while (!entries_.empty()) Delete(0);
  }
  void ClearWithoutFreeing() { entries_.clear(); }
  void Assign(const TUniStringList& source) {
    Clear();
    for (const Entry& e : source.entries_) entries_.push_back(e);
  }

  int Count() const { return int(entries_.size()); }
  const QString& Strings(int index) const { return entries_.at(size_t(index)).text; }
  T* Objects(int index) const { return entries_.at(size_t(index)).object; }
  int IndexOf(const QString& text) const {
    for (int i = 0; i < Count(); ++i)
      if (entries_[size_t(i)].text.compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  int IndexOfObject(const T* object) const {
    for (int i = 0; i < Count(); ++i)
      if (entries_[size_t(i)].object == object) return i;
    return -1;
  }
  void Sort() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return CompareTextLocale(a.text, b.text) < 0; });
  }
  QStringList Texts() const {
    QStringList texts;
    for (const Entry& e : entries_) texts << e.text;
    return texts;
  }

 private:
  std::vector<Entry> entries_;
};

// A plain text list (no objects), kept for caches such as group names.
using TTextList = QStringList;
