// The command line companion's shared pieces: argument parsing, errors with
// their exit codes, opening a budget, machine-readable output.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <stdexcept>

class Tdm;

namespace cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

// A failure that ends the command with a one-line message on standard error.
class CliError : public std::runtime_error {
 public:
  CliError(const QString& message, int exitCode = kFailure)
      : std::runtime_error(message.toStdString()), message_(message), exitCode_(exitCode) {}
  const QString& Message() const { return message_; }
  int ExitCode() const { return exitCode_; }

 private:
  QString message_;
  int exitCode_;
};

struct Args {
  QStringList positional;
  QMap<QString, QString> options;  // --name value
  QSet<QString> flags;  // --name

  bool Has(const QString& name) const { return options.contains(name) || flags.contains(name); }
  QString Option(const QString& name, const QString& fallback = {}) const { return options.value(name, fallback); }
  // The option or a usage error when it is missing.
  QString Required(const QString& name) const;
  QString Positional(int index, const QString& what) const;
};

struct Command {
  QString name;  // one or two words: "new", "category add"
  QString usage;  // the arguments, for --help
  QStringList valueOptions;  // options that take a value (without "--")
  QStringList flagOptions;  // options without a value
  std::function<int(const Args&)> run;
};

// Options every command takes.
inline const QStringList kCommonValueOptions{QStringLiteral("password-file"), QStringLiteral("today")};

const QList<Command>& Commands();

QTextStream& Out();
QTextStream& Err();

// Opens the budget file named by the first positional argument, with the
// password of --password-file. Fails with a message that names the file and
// what is wrong with it. A password given for a budget without one is
// reported on standard error.
std::unique_ptr<Tdm> OpenBudget(const Args& args);
// The first line of a password file, without its line end; an empty file gives "".
QString ReadPasswordFile(const QString& fileName);
// A date given as yyyy-mm-dd, or a usage error.
double ParseIsoDate(const QString& text, const QString& option);
// A month given as yyyy-mm: its first day.
double ParseIsoMonth(const QString& text, const QString& option);
// An amount with "." and two decimals, no thousands separator.
QString MachineAmount(double value);
// Prints the values as one tab-separated line; a tab or line end inside a
// value becomes a blank.
void PrintLine(const QStringList& values);

}  // namespace cli
