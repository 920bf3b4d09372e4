// Several views over one list of rows: each one follows every change, and
// the views and the rows may go away in any order.
#include <QAbstractItemModelTester>

#include "store/bound_views.h"
#include "tests/support/budget_fixture.h"
#include "ui/dataset_model.h"

namespace {

// Every case starts with a Food expense category and three expense transactions of 10, 20 and 30
// on 1 May 2024. It also has a dataset over their tid and outflow, ordered by tid, on which every
// model is built.
class BoundViewsTest : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    food = AddCategory(QStringLiteral("Food"), kKindExpense);
    for (int i = 1; i <= 3; ++i) Add(i * 10.0);
    dataset = std::make_unique<jet::Dataset>(dm->dbConnection);
    dataset->SetSQL(QStringLiteral("select tid, outflow from transactions order by tid"));
    dataset->Open();
  }
  // The dataset goes before the base TearDown releases the data module whose connection it was
  // opened on.
  void TearDown() override {
    dataset.reset();
    BudgetFixture::TearDown();
  }
  void Add(double amount) {
    TTransaction t;
    t.catid = food;
    t.tdate = EncodeDate(2024, 5, 1);
    t.typeid_ = kKindExpense;
    t.outflow = amount;
    dm->InsertTransaction(&t);
  }
  // Each model shows one "Out" column for outflow, keyed on tid. Each one also gets its own
  // tester, which is kept in the fixture. In Fatal mode, the tester stops the test at the first
  // inconsistent signal.
  std::unique_ptr<TDatasetModel> Model() {
    auto model = std::make_unique<TDatasetModel>(*dm, *dataset, QList<TGridColumn>{{QStringLiteral("outflow"), QStringLiteral("Out"), 50}},
                                                 QStringList{QStringLiteral("tid")});
    // Checks that every reset the model reports is a whole, consistent one.
    testers.push_back(std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    return model;
  }

  int food = 0;
  std::unique_ptr<jet::Dataset> dataset;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// Two models on the same dataset must both see a requery, a filter and cursor moves.
TEST_F(BoundViewsTest, EveryModelFollowsRequeriesAndCursorMoves) {
  auto first = Model();
  auto second = Model();
  int firstMoves = 0, secondMoves = 0;
  QObject::connect(first.get(), &TGridModel::CursorMoved, [&] { ++firstMoves; });
  QObject::connect(second.get(), &TGridModel::CursorMoved, [&] { ++secondMoves; });

  // Adding 40 and requerying gives 10, 20, 30 and 40: four rows in each model.
  Add(40);
  dataset->Requery();
  EXPECT_EQ(first->rowCount(), 4);
  EXPECT_EQ(second->rowCount(), 4);

  // The filter keeps outflow above 15, so 20, 30 and 40 remain, and each model shrinks to 3 rows
  // without a requery.
  dataset->SetFilter([](jet::Dataset& d) { return d.AsFloat(QStringLiteral("outflow")) > 15; });
  EXPECT_EQ(first->rowCount(), 3);
  EXPECT_EQ(second->rowCount(), 3);

  // The counters are zeroed so that only the moves made by First and Next count. Both models must
  // be told equally often.
  firstMoves = secondMoves = 0;
  dataset->First();
  dataset->Next();
  EXPECT_EQ(firstMoves, secondMoves);
  EXPECT_GT(firstMoves, 0);
  // First lands on 20 and Next on 30, which is row 1 of the filtered rows.
  EXPECT_EQ(first->CursorRow(), 1);
  EXPECT_EQ(second->CursorRow(), 1);
}

TEST_F(BoundViewsTest, TheSurvivorKeepsFollowingWhenTheOtherModelGoes) {
  auto survivor = Model();
  {
    auto other = Model();
    // The tester is popped before the scope ends, so it is destroyed while its model still exists.
    testers.pop_back();  // the tester goes before its model
  }
  Add(40);
  dataset->Requery();
  EXPECT_EQ(survivor->rowCount(), 4);
  // A count of 1 shows that the destroyed model's subscription ended with it, and that only the
  // survivor is still told of changes.
  EXPECT_EQ(dataset->Views().ViewCount(), 1);
}

// A Reset scope announces change 0 on entry and change 1 on exit. The late listener, subscribed
// inside the scope, is still told change 0 right after the early one. The end therefore reaches
// both in subscription order.
TEST(BoundViews, AViewSubscribedInsideAResetIsToldItsBeginningAndEnd) {
  TBoundViews views;
  QStringList heard;
  auto early = views.Subscribe([&](TBoundViews::Change c) { heard << QStringLiteral("early%1").arg(int(c)); });
  TBoundViews::Subscription late;
  {
    TBoundViews::Reset reset(views);
    late = views.Subscribe([&](TBoundViews::Change c) { heard << QStringLiteral("late%1").arg(int(c)); });
  }
  EXPECT_EQ(heard, (QStringList{QStringLiteral("early0"), QStringLiteral("late0"), QStringLiteral("early1"), QStringLiteral("late1")}));
}

// The first listener cancels the second in the middle of the same notification. The second is
// never called, and only one view is left afterwards.
TEST(BoundViews, AListenerMayCancelAnotherWhileBeingTold) {
  TBoundViews views;
  int secondCalls = 0;
  TBoundViews::Subscription second;
  auto first = views.Subscribe([&](TBoundViews::Change) { second.Cancel(); });
  second = views.Subscribe([&](TBoundViews::Change) { ++secondCalls; });
  views.CurrentMoved();
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(views.ViewCount(), 1);
}

}  // namespace
