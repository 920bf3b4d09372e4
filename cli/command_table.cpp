#include "cli/commands.h"

namespace cli {

const QList<Command>& Commands() {
  static const QList<Command> commands{
      {QStringLiteral("new"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdNew},
      {QStringLiteral("schema"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdSchema},
  };
  return commands;
}

}  // namespace cli
