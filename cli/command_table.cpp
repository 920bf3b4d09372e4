#include "cli/commands.h"

namespace cli {

const QList<Command>& Commands() {
  static const QList<Command> commands{
      {QStringLiteral("new"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdNew},
      {QStringLiteral("schema"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdSchema},
      {QStringLiteral("category add"), QStringLiteral("BUDGET --name NAME --type expense|income [--group GROUP] [--backcolor COLOURTEXT]"),
       {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("group"), QStringLiteral("backcolor")}, {}, CmdCategoryAdd},
      {QStringLiteral("category edit"),
       QStringLiteral("BUDGET --id CATID [--name NAME] [--type expense|income] [--group GROUP] [--backcolor COLOURTEXT]"),
       {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("group"), QStringLiteral("backcolor")}, {}, CmdCategoryEdit},
      {QStringLiteral("category delete"), QStringLiteral("BUDGET --id CATID [--replace-with CATID]"),
       {QStringLiteral("id"), QStringLiteral("replace-with")}, {}, CmdCategoryDelete},
      {QStringLiteral("category list"), QStringLiteral("BUDGET"), {}, {}, CmdCategoryList},
      {QStringLiteral("add"), QStringLiteral("BUDGET --date yyyy-mm-dd --kind expense|income|refund --amount N [--category NAME] [--notes TEXT]"),
       {QStringLiteral("date"), QStringLiteral("kind"), QStringLiteral("amount"), QStringLiteral("category"), QStringLiteral("notes")}, {}, CmdAdd},
  };
  return commands;
}

}  // namespace cli
