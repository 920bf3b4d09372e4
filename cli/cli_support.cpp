/*
 * Implements the helpers shared by the command line: argument lookups that turn a missing piece
 * into a usage error, the output and error streams, password files, opening a budget, and parsing
 * and printing in a fixed machine format. Wrong arguments throw CliError with kUsage, and other
 * failures throw it with kFailure, leaving the caller to report the error and exit. Commands open
 * budgets through OpenBudget, which reads the password with ReadPasswordFile.
 */
#include "cli/cli_support.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "store/data_module.h"
#include "base/utils.h"

namespace cli {

QString Args::Required(const QString& name) const {
  if (!options.contains(name)) throw CliError(QStringLiteral("missing --") + name, kUsage);
  return options.value(name);
}

// Positions count from 0. Asking past the end names what is missing, for example "missing BUDGET".
QString Args::Positional(int index, const QString& what) const {
  if (index >= positional.size()) throw CliError(QStringLiteral("missing ") + what, kUsage);
  return positional.at(index);
}

// The function-local static makes one stream per channel, created on first use and shared by every
// caller.
QTextStream& Out() {
  static QTextStream stream(stdout);
  return stream;
}

QTextStream& Err() {
  static QTextStream stream(stderr);
  return stream;
}

// Only the first line is read. Any number of trailing \n and \r are chopped, so "secret\r\n" gives
// "secret", but spaces and tabs stay part of the password.
QString ReadPasswordFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw CliError(QStringLiteral("cannot read the password file ") + fileName);
  QString line = QString::fromUtf8(file.readLine());
  while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return line;
}

// Fails before opening if the path does not exist. When the open fails and IsPasswordError says
// so, the message depends on whether a password was given. Otherwise the data module's own error
// text is used, or a plain "cannot open" when that text is empty. A password given for an
// unencrypted file only earns a warning on standard error.
std::unique_ptr<Tdm> OpenBudget(const Args& args) {
  const QString fileName = args.Positional(0, QStringLiteral("BUDGET"));
  if (!QFileInfo::exists(fileName)) throw CliError(QStringLiteral("no such budget file: ") + fileName);
  const QString password = args.Has(QStringLiteral("password-file")) ? ReadPasswordFile(args.Option(QStringLiteral("password-file"))) : QString();

  auto dm = std::make_unique<Tdm>();
  dm->CreateWithoutBudget();
  dm->OpenBudgetFile(fileName, password);
  if (!dm->IsConnected()) {
    // An encrypted budget cannot be told from noise without its password.
    if (dm->IsPasswordError())
      throw CliError(password.isEmpty()
                         ? QStringLiteral("\"%1\" is encrypted and needs a password (--password-file), or it is not a budget file").arg(fileName)
                         : QStringLiteral("the password does not open \"%1\" (wrong password, or not a budget file)").arg(fileName));
    throw CliError(dm->OpenError().isEmpty() ? QStringLiteral("cannot open ") + fileName : dm->OpenError());
  }
  if (!password.isEmpty() && !dm->dbConnection.Encrypted())
    Err() << "tallyvane-cli: \"" << fileName << "\" has no password: the password file was not used\n";
  return dm;
}

// Parses strictly as yyyy-MM-dd, so "2024-2-5" or "2024-02-30" is a usage error. The date comes
// back in DateToValue's numeric form.
double ParseIsoDate(const QString& text, const QString& option) {
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) throw CliError(QStringLiteral("--%1 takes a date yyyy-mm-dd").arg(option), kUsage);
  return DateToValue(date);
}

// The month's summaries reach a year back and its period ends at the next
// month's first day: both must be dates the program handles.
double ParseIsoMonth(const QString& text, const QString& option) {
  const QDate date = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) throw CliError(QStringLiteral("--%1 takes a month yyyy-mm").arg(option), kUsage);
  // For example, --month 2024-03 becomes 2024-03-01, while 9999-12 parses but is refused here.
  if (date < QDate(2, 1, 1) || date > QDate(9999, 11, 1))
    throw CliError(QStringLiteral("--%1 %2 lies outside the months Tallyvane handles (0002-01 to 9999-11)").arg(option, text), kUsage);
  return DateToValue(date);
}

// QString::number ignores the locale, so the decimal point is always ".". A small negative such as
// -0.004 rounds to "-0.00", which is folded into "0.00".
QString MachineAmount(double value) {
  const QString text = QString::number(value, 'f', 2);
  return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

// Values are copied, so the caller's list stays untouched. Each tab, newline or carriage return
// becomes a space, which keeps exactly one field per value on one line.
void PrintLine(const QStringList& values) {
  QStringList cleaned;
  for (QString value : values) {
    for (QChar& c : value)
      if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    cleaned << value;
  }
  Out() << cleaned.join(QLatin1Char('\t')) << '\n';
}

}  // namespace cli
