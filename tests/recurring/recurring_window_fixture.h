// The main window on a budget with recurring items, "today" pinned to
// 15 March 2024, and the program's approval dialog installed. Modal dialogs
// are answered in the order the test expects them; one the test did not
// expect is closed at once and fails the test, so nothing is left waiting.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "ui/main.h"
#include "tests/recurring/recurring_fixture.h"

class RecurringWindowFixture : public RecurringFixture {
 protected:
  void SetUp() override {
    RecurringFixture::SetUp();
    dialogTimer.setInterval(10);
    QObject::connect(&dialogTimer, &QTimer::timeout, [this] { AnswerDialog(); });
    dialogTimer.start();
  }
  void TearDown() override {
    dialogTimer.stop();
    EXPECT_TRUE(expectedDialogs.empty()) << "a dialog the test expected never showed";
    window.reset();
    RecurringFixture::TearDown();
  }
  // Made once the items are in, so that the window's first pass lists them.
  TfmMain& Window() {
    if (!window) {
      window = std::make_unique<TfmMain>(*dm);
      dm->Dialogs.ExecuteApproveDialog = [this](int atid) { return window->ApproveDueOccurrences(atid); };
    }
    return *window;
  }
  // Runs the action on the next dialog, which must carry that object name.
  void WhenShown(const QString& name, std::function<void(QDialog*)> action) {
    expectedDialogs.push_back({name, std::move(action)});
  }
  static void Click(QDialog* dialog, const char* button) {
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
  }
  void SelectItem(int atid) { ASSERT_TRUE(dm->quSchedule().Locate(QStringLiteral("atid"), atid)); }
  int CurrentTid() const { return dm->tmTransactions.Eof() ? 0 : dm->tmTransactions.Current().tid; }
  int ScheduleCount() { return Value(QStringLiteral("select count(*) from schedule")).toInt(); }

  std::unique_ptr<TfmMain> window;

 private:
  struct Expected {
    QString name;
    std::function<void(QDialog*)> action;
  };
  void AnswerDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || answering.contains(dialog)) return;
    if (expectedDialogs.empty() || expectedDialogs.front().name != dialog->objectName()) {
      ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
      dialog->reject();
      return;
    }
    Expected next = std::move(expectedDialogs.front());
    expectedDialogs.pop_front();
    answering.insert(dialog);
    // The action runs outside this timer's call, so that the timer can still
    // answer a dialog the action opens in turn.
    QTimer::singleShot(0, &dialogTimer, [this, dialog, action = std::move(next.action)] {
      action(dialog);
      answering.remove(dialog);
    });
  }

  QTimer dialogTimer;
  QSet<QDialog*> answering;
  std::deque<Expected> expectedDialogs;
};
