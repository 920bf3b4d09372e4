// One shape for "undo the set-up whatever happens": a cursor, a disabled
// list, a swapped handler, a file to reopen.
#pragma once

#include <utility>

// Runs work, then finish, also when work throws: the exception goes on once
// finish has run. A finish that throws replaces the exception. Not a guard
// object on purpose: the finish steps refresh windows and may throw, and a
// throwing destructor would end the program.
template <typename Work, typename Finish>
void RunThenFinish(Work&& work, Finish&& finish) {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    finish();
    throw;
  }
  std::forward<Finish>(finish)();
}
