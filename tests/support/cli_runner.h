// Runs the built tallyvane-cli as a separate process.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct CliResult {
  // Stays at -1 only when no result is filled in; RunCli always sets it from the process.
  int exitCode = -1;
  QString out;
  QString err;
  // Because empty parts are skipped, a trailing newline or a blank line adds no entry.
  QStringList Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline CliResult RunCli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(TALLYVANE_CLI_PATH), arguments);
  // Waits at most 120000 ms, two minutes. The result is built from whatever exit code and output
  // the process has once the wait ends.
  process.waitForFinished(120000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
