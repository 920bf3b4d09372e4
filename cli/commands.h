// The commands of tallyvane-cli, one function each, grouped in files by subject.
#pragma once

#include "cli/cli_support.h"

namespace cli {
// cli/budget_commands.cpp
int CmdNew(const Args& args);
int CmdSchema(const Args& args);
// cli/report_commands.cpp
int CmdSummary(const Args& args);
int CmdTotals(const Args& args);
int CmdExport(const Args& args);
}  // namespace cli
