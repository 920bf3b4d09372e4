// A helper index for the bank reference lookup of an import.
//
// References that differ only in letter case are the same reference, so the
// lookup compares without regard to case; the declared index on reference
// compares exactly and cannot answer that, which would make each lookup a
// pass over the whole table. This index orders the references without regard
// to (ASCII) letter case. Like the totals helper it lives in the file, is no
// part of the declared schema (its name starts with jet::kHelperIndexPrefix)
// and is made at the first import into a file that lacks it.
#pragma once

namespace jet {
class Connection;
}

// Makes the index when the file lacks it; a file that cannot take it is
// looked up without it (the same answers, slower).
void EnsureReferenceIndex(jet::Connection& connection);
