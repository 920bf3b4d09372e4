/*
 * Implements the adders of the owning collections and the locale text comparison used for sorting.
 * Each Add appends a new heap record that the collection owns and returns a pointer to it.
 */
#include "store/business_model.h"

#include <QLocale>

TDailyTotal* TDailyTotals::Add(int day) {
  items_.push_back(std::make_unique<TDailyTotal>());
  items_.back()->Day = day;
  return items_.back().get();
}

TDailyTotal* TDailyTotals::Find(int day) {
  for (auto& item : items_)
    if (item->Day == day) return item.get();
  return nullptr;
}

TCategoryImportPattern* TCategoryImportPatterns::Add() {
  items_.push_back(std::make_unique<TCategoryImportPattern>());
  items_.back()->patterntype = 1;
  return items_.back().get();
}

// The collator is built once per thread with the locale current at that first call, so a later
// locale change on the same thread is not seen.
int CompareTextLocale(const QString& a, const QString& b) {
  static thread_local QCollator collator = [] {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}
