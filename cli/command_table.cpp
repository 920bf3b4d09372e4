/*
 * Holds the table of commands for tallyvane-cli. Each entry gives the command's one- or two-word
 * name, the usage text for --help, the options that take a value, the options that stand alone as
 * flags, and the function that runs it. The table is built once, on the first call, and handed out
 * by reference after that. The shared options --password-file and --today live in
 * kCommonValueOptions and are not listed in any entry, even where a usage text mentions
 * --password-file.
 */
#include "cli/commands.h"

namespace cli {

// The static is initialised only on the first call, which C++11 and later make safe across
// threads. Every later call returns the same list, whose entries point at the Cmd functions
// declared in commands.h.
const QList<Command>& Commands() {
  // Each entry is brace-initialised in Command's field order: name, usage, value options, flag
  // options, function. Options are named without the leading "--", and {} means the command has
  // none of that sort. The usage of "read" starts with FILE where every other usage starts with
  // BUDGET. "export" takes its choice of --transactions or --categories as flags, and its output
  // file as a second positional. --all is a flag both in "chart" and in "import". The usage of
  // "password" says that an empty new password file removes the password.
  static const QList<Command> commands{
      {QStringLiteral("new"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdNew},
      {QStringLiteral("schema"), QStringLiteral("BUDGET [--password-file FILE]"), {}, {}, CmdSchema},
      {QStringLiteral("backup"), QStringLiteral("BUDGET [--location DIR] [--suffix S] [--histories N]"),
       {QStringLiteral("location"), QStringLiteral("suffix"), QStringLiteral("histories")}, {}, CmdBackup},
      {QStringLiteral("compact"), QStringLiteral("BUDGET"), {}, {}, CmdCompact},
      {QStringLiteral("restore"), QStringLiteral("BUDGET --from FILE"), {QStringLiteral("from")}, {}, CmdRestore},
      {QStringLiteral("save-as"), QStringLiteral("BUDGET NEWFILE"), {}, {}, CmdSaveAs},
      {QStringLiteral("password"), QStringLiteral("BUDGET --new-password-file FILE (an empty file removes the password)"),
       {QStringLiteral("new-password-file")}, {}, CmdPassword},
      {QStringLiteral("delete-range"), QStringLiteral("BUDGET --from yyyy-mm-dd --to yyyy-mm-dd"),
       {QStringLiteral("from"), QStringLiteral("to")}, {}, CmdDeleteRange},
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
      {QStringLiteral("recurring add"),
       QStringLiteral("BUDGET --start yyyy-mm-dd --schedule NAME --kind expense|income --amount N [--category NAME] "
                      "[--notes TEXT] [--end yyyy-mm-dd] [--hold]"),
       {QStringLiteral("start"), QStringLiteral("schedule"), QStringLiteral("kind"), QStringLiteral("amount"),
        QStringLiteral("category"), QStringLiteral("notes"), QStringLiteral("end")},
       {QStringLiteral("hold")},
       CmdRecurringAdd},
      {QStringLiteral("recurring list"), QStringLiteral("BUDGET"), {}, {}, CmdRecurringList},
      {QStringLiteral("recurring due"), QStringLiteral("BUDGET [--item ATID]"), {QStringLiteral("item")}, {}, CmdRecurringDue},
      {QStringLiteral("recurring approve"), QStringLiteral("BUDGET [--item ATID] [--skip N,...]"),
       {QStringLiteral("item"), QStringLiteral("skip")}, {}, CmdRecurringApprove},
      {QStringLiteral("recurring process"), QStringLiteral("BUDGET --item ATID [--as-today]"), {QStringLiteral("item")},
       {QStringLiteral("as-today")}, CmdRecurringProcess},
      {QStringLiteral("summary"), QStringLiteral("BUDGET --month yyyy-mm [--report categories|color|group-ytd|group-12]"),
       {QStringLiteral("month"), QStringLiteral("report")}, {}, CmdSummary},
      {QStringLiteral("totals"), QStringLiteral("BUDGET --month yyyy-mm [--day yyyy-mm-dd]"),
       {QStringLiteral("month"), QStringLiteral("day")}, {}, CmdTotals},
      {QStringLiteral("chart"),
       QStringLiteral("BUDGET --month yyyy-mm --kind totals|pie|history [--period month|ytd] [--groups] [--all] [--category NAME] "
                      "[--png FILE --width W --height H]"),
       {QStringLiteral("month"), QStringLiteral("kind"), QStringLiteral("period"), QStringLiteral("category"), QStringLiteral("png"),
        QStringLiteral("width"), QStringLiteral("height")},
       {QStringLiteral("groups"), QStringLiteral("all")},
       CmdChart},
      {QStringLiteral("export"), QStringLiteral("BUDGET --month yyyy-mm (--transactions|--categories) OUTPUT"),
       {QStringLiteral("month")}, {QStringLiteral("transactions"), QStringLiteral("categories")}, CmdExport},
      {QStringLiteral("report"),
       QStringLiteral("BUDGET --kind transactions|group-ytd|group-12|color|summary|summary-lite --month yyyy-mm [--day dd] "
                      "[--search TEXT] --pdf FILE"),
       {QStringLiteral("kind"), QStringLiteral("month"), QStringLiteral("day"), QStringLiteral("search"), QStringLiteral("pdf")}, {}, CmdReport},
      {QStringLiteral("list"), QStringLiteral("BUDGET --month yyyy-mm [--day yyyy-mm-dd] [--search TEXT] [--sort FIELD[:desc]]"),
       {QStringLiteral("month"), QStringLiteral("day"), QStringLiteral("search"), QStringLiteral("sort")}, {}, CmdList},
      {QStringLiteral("read"), QStringLiteral("FILE [--date-order MM/DD/YYYY|DD/MM/YYYY] [--map ROLE=INDEX,...]"),
       {QStringLiteral("date-order"), QStringLiteral("map")}, {}, CmdRead},
      {QStringLiteral("import"),
       QStringLiteral("BUDGET FILE [--date-order MM/DD/YYYY|DD/MM/YYYY] [--map ROLE=INDEX,...] [--all] [--no-learn]"),
       {QStringLiteral("date-order"), QStringLiteral("map")}, {QStringLiteral("all"), QStringLiteral("no-learn")}, CmdImport},
      {QStringLiteral("learn"), QStringLiteral("BUDGET --text TEXT --category NAME"),
       {QStringLiteral("text"), QStringLiteral("category")}, {}, CmdLearn},
  };
  // Returned by const reference, so callers read the one table without copying it and cannot
  // change it.
  return commands;
}

}  // namespace cli
