// A data module with a fresh, open budget file for store-level tests.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "store/data_module.h"
#include "tests/support/test_support.h"

class BudgetFixture : public ::testing::Test {
 protected:
  // Builds the budget file first through MakeBudgetFile, which opens it in its own short-lived
  // data module. A second module then starts with no budget and opens that file. The ASSERT ends
  // the test at once if the file cannot be opened, so no test body runs against a module that has
  // no budget.
  void SetUp() override {
    file = MakeBudgetFile(scratch.Path(QStringLiteral("budget.tvnf")));
    dm = std::make_unique<Tdm>(TestSettingsFileName());
    dm->CreateWithoutBudget();
    ASSERT_TRUE(dm->OpenBudgetFile(file));
  }
  // Releases the data module before deleting the settings file it was created with.
  void TearDown() override {
    dm.reset();
    QFile::remove(TestSettingsFileName());
  }
  // Every category added here gets the default window background. The returned value is what
  // InsertCategory returns, which the tests use as the category id.
  int AddCategory(const QString& name, int type, const QString& group = {}) {
    TCategory category;
    category.name = name;
    category.typeid_ = type;
    category.groupname = group;
    category.backcolor = clWindow;
    return dm->InsertCategory(&category);
  }
  QVariant Value(const QString& sql) { return dm->QueryValue(sql); }

  // Declared first, so the temporary folder is built before SetUp needs a path in it and is
  // destroyed after the other members.
  ScratchFolder scratch;
  QString file;
  std::unique_ptr<Tdm> dm;
};
