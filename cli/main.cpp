// tallyvane-cli: scriptable access to Tallyvane budget files.
#include <QCoreApplication>
#include <QDate>

#include "cli/commands.h"
#include "reports/report_pdf.h"
#include "store/jet_engine.h"
#include "base/utils.h"

using namespace cli;

namespace {

// Each line is a command's name followed by its usage string, in the order Commands() lists them.
void PrintHelp() {
  Out() << "Usage: tallyvane-cli COMMAND [ARGUMENTS] [--password-file FILE] [--today yyyy-mm-dd]\n\nCommands:\n";
  for (const Command& c : Commands()) Out() << "  " << c.name << ' ' << c.usage << '\n';
  Out() << "\nExit codes: 0 success, 1 failure (message on standard error), 2 usage error.\n";
  Out().flush();
}

// Names may have several words, such as "recurring due". Each name is split on spaces and compared
// with the leading words, and the first command in list order wins. For "recurring due --item 3",
// used becomes 2 and the rest is left for ParseArgs.
const Command* FindCommand(const QStringList& words, int* used) {
  for (const Command& c : Commands()) {
    const QStringList name = c.name.split(QLatin1Char(' '));
    if (words.mid(0, name.size()) == name) {
      *used = int(name.size());
      return &c;
    }
  }
  return nullptr;
}

// Words that do not start with "--", and "--" itself, are positional. A value option takes the
// next word even if that word starts with "--". A repeated option keeps its last value. Flag
// options are looked up only in the command's own list.
Args ParseArgs(const Command& command, const QStringList& words) {
  Args args;
  const QStringList valueOptions = command.valueOptions + kCommonValueOptions;
  for (int i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    if (!word.startsWith(QLatin1String("--")) || word == QLatin1String("--")) {
      args.positional << word;
      continue;
    }
    const QString name = word.mid(2);
    if (valueOptions.contains(name)) {
      if (i + 1 >= words.size()) throw CliError(QStringLiteral("--") + name + QStringLiteral(" needs a value"), kUsage);
      args.options[name] = words[++i];
    } else if (command.flagOptions.contains(name)) {
      args.flags.insert(name);
    } else {
      throw CliError(QStringLiteral("unknown option ") + word, kUsage);
    }
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the printed reports paint, and painting needs a GUI application.
  const bool paints = argc > 1 && qstrcmp(argv[1], "report") == 0;
  const std::unique_ptr<QCoreApplication> app =
      paints ? NewReportRenderingApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
  const QStringList words = QCoreApplication::arguments().mid(1);
  // A bare invocation prints help and exits with code 2, while an explicit help request exits with
  // 0.
  if (words.isEmpty() || words.first() == QLatin1String("--help") || words.first() == QLatin1String("help")) {
    PrintHelp();
    return words.isEmpty() ? kUsage : kSuccess;
  }
  int used = 0;
  const Command* command = FindCommand(words, &used);
  if (!command) {
    Err() << "tallyvane-cli: unknown command " << words.first() << " (see --help)\n";
    return kUsage;
  }
  // Without a window there is nobody to ask: every question takes its default answer.
  SetMessageBoxHandler([](const QString& text, const QString&, int flags) {
    // The question text goes to standard error and is flushed at once, so it appears in order with
    // later error messages.
    Err() << text << '\n';
    Err().flush();
    switch (mb::Buttons(flags)) {
      case mb::YesNo:
      case mb::YesNoCancel: return int(mb::IdNo);
      case mb::OkCancel: return int(mb::IdCancel);
      default: return int(mb::IdOk);
    }
  });
  // A --help anywhere after the command name prints that command's usage before the options are
  // parsed, so unknown options next to it cause no error.
  if (words.mid(used).contains(QLatin1String("--help"))) {
    Out() << "usage: tallyvane-cli " << command->name << ' ' << command->usage << '\n';
    Out().flush();
    return kSuccess;
  }
  try {
    const Args args = ParseArgs(*command, words.mid(used));
    // ParseIsoDate counts days from 1899-12-30, so adding that date's Julian day number gives the
    // QDate; for example, 1.0 becomes 1899-12-31. The fixed day is set before the command runs.
    if (args.Has(QStringLiteral("today"))) SetFixedToday(QDate::fromJulianDay(qint64(ParseIsoDate(args.Option(QStringLiteral("today")), QStringLiteral("today"))) + QDate(1899, 12, 30).toJulianDay()));
    const int code = command->run(args);
    Out().flush();
    return code;
  } catch (const CliError& e) {
    // Standard output is flushed before the error is written, so partial output appears ahead of
    // the message. Only usage errors repeat the command's usage; engine and other exceptions exit
    // with 1.
    Out().flush();
    Err() << "tallyvane-cli: " << e.Message() << '\n';
    if (e.ExitCode() == kUsage) Err() << "usage: tallyvane-cli " << command->name << ' ' << command->usage << '\n';
    return e.ExitCode();
  } catch (const jet::EngineError& e) {
    Out().flush();
    Err() << "tallyvane-cli: " << e.Message() << '\n';
    return kFailure;
  } catch (const std::exception& e) {
    Out().flush();
    Err() << "tallyvane-cli: " << e.what() << '\n';
    return kFailure;
  }
}
