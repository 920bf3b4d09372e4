// File moves and copies that never leave a half-written file under a name
// somebody relies on: data is written under a temporary name, flushed to the
// disk, and only then given its final name in one step.
//
// Each step can be made to fail by a test (SetFileStepFault), so that every
// path of the budget file operations can be walked.
#pragma once

#include <QString>
#include <functional>

// The steps of the budget file operations, each a place where one can fail.
enum class TFileStep {
  WriteCopy,     // a copy of a file is written (backup copy, restore source, save-as)
  WriteSide,     // the new budget file is written beside the budget (compaction, password)
  CheckCopy,     // a written copy is opened and checked
  KeepPrevious,  // the previous budget file is kept under a second name
  PlaceNew,      // the new file takes the budget file's name
  Trash,         // the previous file goes to the trash
};

// A test seam: answers true for the step that shall fail. Returns the previous one.
using TFileStepFault = std::function<bool(TFileStep step)>;
TFileStepFault SetFileStepFault(TFileStepFault fault);
// True when a test made the step fail.
bool FileStepFails(TFileStep step);

// Each function returns an empty text on success, else what failed.

// Copies source to a new file destination (never overwriting one). The data
// is flushed to the disk; on failure nothing is left at destination.
QString CopyFileDurably(const QString& source, const QString& destination);
// Gives a complete file its final name, which must be free (no overwrite).
QString PlaceWithoutReplacing(const QString& from, const QString& to);
// Gives a complete file the name of another file in one step: at every moment
// the name holds the old or the new file.
QString ReplaceInOneStep(const QString& from, const QString& to);
// A second name for a file that stays where it is (a hard link, or a copy
// where the file system has no links); an existing file at the second name is replaced.
QString KeepUnderSecondName(const QString& file, const QString& secondName);
// Flushes a written file to the disk.
QString FlushToDisk(const QString& file);
