// The text form of statement lines that tallyvane-cli prints: one line each,
//   date<TAB>typeid<TAB>inflow<TAB>outflow<TAB>reference<TAB>account<TAB>accountKind<TAB>notes
// with dates as yyyy-mm-dd, amounts with "." and at least two decimals, and a
// tab, line feed or backslash inside a text written as \t, \n or \\.
#pragma once

#include <QTemporaryFile>
#include <memory>

#include "store/business_model.h"

namespace cli {

inline constexpr char kStatementHeader[] = "date\ttypeid\tinflow\toutflow\treference\taccount\taccountKind\tnotes\n";

// A byte buffer written through a pointer: Reserve room, write, Commit the end.
class TByteBuffer {
 public:
  char* Reserve(size_t size);
  void Commit(const char* end) { used_ = size_t(end - data_.get()); }
  const char* Data() const { return data_.get(); }
  size_t Size() const { return used_; }
  void Clear() { used_ = 0; }

 private:
  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

// Appends the line's text, UTF-8, to `out`.
void AppendStatementLine(TByteBuffer& out, const TTransaction& line);

// Prints statement lines to standard output as they come. While the reader
// may still start again with the other date order, the lines go to a spool
// file instead, which a restart empties: output stays right and memory flat.
class TStatementPrinter {
 public:
  explicit TStatementPrinter(bool mayRestart);
  void Print(const TTransaction& line);
  // The lines so far were read with the wrong date order; no further restart can come.
  void Restart();
  // Copies the spooled lines to standard output.
  void Finish();

 private:
  void WritePending();

  TByteBuffer pending_;
  QTemporaryFile spool_;
  int sink_ = -1;  // file descriptor: standard output or the spool
};

}  // namespace cli
