// File-level operations on a budget file: the temporary names beside it.
#pragma once

#include <QString>

// The budget file's name with the first character of its extension replaced
// by "~" ("budget.tvnf" -> "budget.~vnf"; no extension gives ".~").
QString SideFileName(const QString& fileName);
// The side name followed by "_".
QString HoldFileName(const QString& fileName);
