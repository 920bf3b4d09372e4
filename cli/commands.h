// The commands of tallyvane-cli, one function each, grouped in files by subject.
#pragma once

#include "cli/cli_support.h"

namespace cli {
// cli/budget_commands.cpp
int CmdNew(const Args& args);
int CmdSchema(const Args& args);
// cli/file_care_commands.cpp
int CmdBackup(const Args& args);
int CmdCompact(const Args& args);
int CmdRestore(const Args& args);
int CmdSaveAs(const Args& args);
int CmdPassword(const Args& args);
int CmdDeleteRange(const Args& args);
// cli/entry_commands.cpp
int CmdCategoryAdd(const Args& args);
int CmdCategoryEdit(const Args& args);
int CmdCategoryDelete(const Args& args);
int CmdCategoryList(const Args& args);
int CmdAdd(const Args& args);
// Shared by commands that take amounts and category names.
double ParseAmount(const QString& text);
int CategoryPosition(Tdm& dm, int kind, const QString& name);  // position in the kind's list; "" is Unknown

// cli/recurring_commands.cpp
int CmdRecurringAdd(const Args& args);
int CmdRecurringList(const Args& args);
int CmdRecurringDue(const Args& args);
int CmdRecurringApprove(const Args& args);
int CmdRecurringProcess(const Args& args);

// cli/report_commands.cpp
int CmdSummary(const Args& args);
int CmdTotals(const Args& args);
int CmdExport(const Args& args);
// The printed reports as PDF files.
int CmdReport(const Args& args);
// cli/chart_commands.cpp
int CmdChart(const Args& args);

// cli/list_commands.cpp
int CmdList(const Args& args);
// cli/statement_commands.cpp
int CmdRead(const Args& args);
int CmdImport(const Args& args);
int CmdLearn(const Args& args);
}  // namespace cli
