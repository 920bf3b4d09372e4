// The single-instance guard: later starts always reach the running one,
// crashed ones leave nothing that blocks, and starts at the same moment
// end with exactly one running.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUuid>

#include "app/single_instance.h"

namespace {

// A fresh name for each test keeps runs from meeting each other's guard. It takes 12 of the UUID's
// 32 hex digits.
QString UniqueServerName() { return QStringLiteral("tallyvane-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12); }

TEST(SingleInstanceTest, ALaterStartHandsItsFilesToTheRunningOne) {
  const QString name = UniqueServerName();
  TSingleInstanceGuard running(name);
  // The first Check on a fresh name must report that this process is the running one.
  ASSERT_TRUE(running.Check());
  QSignalSpy opened(&running, &TSingleInstanceGuard::OpenRequested);
  QSignalSpy raised(&running, &TSingleInstanceGuard::RaiseRequested);

  TSingleInstanceGuard later(name);
  // The later start returns false once it has handed its files over. The non-ASCII letter in the
  // first name checks that names survive the trip unchanged.
  EXPECT_FALSE(later.Check({QStringLiteral("/home/ann/Bügets/house.tvnf"), QStringLiteral("/tmp/b.tvnf")}));
  // RaiseRequested comes after the files, so once it fires both OpenRequested signals must be
  // there, in the order they were given.
  ASSERT_TRUE(raised.wait(5000));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.at(0).at(0).toString(), QStringLiteral("/home/ann/Bügets/house.tvnf"));
  EXPECT_EQ(opened.at(1).at(0).toString(), QStringLiteral("/tmp/b.tvnf"));
}

TEST(SingleInstanceTest, WhatACrashedInstanceLeftDoesNotBlockTheNextStart) {
  const QString name = UniqueServerName();
  // Its lock names a process that no longer runs, and its socket file stayed.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QFile lock(runtime + QLatin1Char('/') + name + QStringLiteral(".lock"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // Three lines: a process number, a program name and this machine's host name.
  lock.write("999999999\nsingle_instance_test\n" + QHostInfo::localHostName().toUtf8() + "\n");
  lock.close();
  // A leftover file carrying the server name in the temp folder, where the socket once was.
  QFile socketFile(QDir::tempPath() + QLatin1Char('/') + name);
  ASSERT_TRUE(socketFile.open(QIODevice::WriteOnly));
  socketFile.close();
  TSingleInstanceGuard next(name);
  EXPECT_TRUE(next.Check());
  TSingleInstanceGuard after(name);
  // The start that follows is handed over, which shows that next really took the guard despite the
  // leftovers.
  EXPECT_FALSE(after.Check());
}

TEST(SingleInstanceTest, StartsAtTheSameMomentEndWithOneRunning) {
  // The probe program sits beside the test executable.
  const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/single_instance_probe");
  // Three rounds, because a race can come out right by chance.
  for (int round = 0; round < 3; ++round) {
    const QString name = UniqueServerName();
    constexpr int kStarts = 6;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
      starts.push_back(std::make_unique<QProcess>());
      // Each probe is told how many others will raise it: 6 - 1 = 5.
      starts.back()->start(probe, {name, QString::number(kStarts - 1)});
    }
    int running = 0, handedOver = 0;
    QString raisedLine;
    for (auto& start : starts) {
      ASSERT_TRUE(start->waitForFinished(30000));
      const QString output = QString::fromUtf8(start->readAllStandardOutput());
      if (output.startsWith(QStringLiteral("running"))) {
        ++running;
        // The winner's second line is "raised N", printed once every other start has reached it.
        raisedLine = output.section(QLatin1Char('\n'), 1, 1);
      } else if (output.startsWith(QStringLiteral("handed over"))) {
        ++handedOver;
      }
    }
    EXPECT_EQ(running, 1) << "round " << round;
    EXPECT_EQ(handedOver, kStarts - 1);
    // "raised 5" means each of the five handed-over starts reached the running one.
    EXPECT_EQ(raisedLine, QStringLiteral("raised %1").arg(kStarts - 1));
  }
}

}  // namespace
