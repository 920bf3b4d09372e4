// A main window on a fresh budget with a few categories, for the tests of
// entering transactions and managing categories.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "tests/support/budget_fixture.h"
#include "ui/main.h"

template <typename T>
T* Child(QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class EntryFixture : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    groceries = AddCategory(QStringLiteral("Groceries"), kKindExpense);
    rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
    salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
    window = std::make_unique<TfmMain>(*dm);
    window->show();
    // The first activation (which offers the due recurring items) runs now,
    // not inside the first dialog a test opens after adding items.
    window->FormActivate();
  }
  void TearDown() override {
    window.reset();
    BudgetFixture::TearDown();
  }
  int AddTransaction(int kind, int catid, double amount, TDateTime date, const QString& reference = {}) {
    TTransaction t;
    t.tdate = date;
    t.typeid_ = kind;
    t.catid = catid;
    (kind == kKindExpense ? t.outflow : t.inflow) = amount;
    t.reference = reference;
    return dm->InsertTransaction(&t);
  }
  QVariant Stored(const QString& column, int tid) {
    return Value(QStringLiteral("select %1 from transactions where tid=%2").arg(column).arg(tid));
  }
  int Count(const QString& table) { return Value(QStringLiteral("select count(*) from ") + table).toInt(); }

  FixedToday today{QDate(2024, 5, 10)};
  int groceries = 0;
  int rent = 0;
  int salary = 0;
  std::unique_ptr<TfmMain> window;
};
