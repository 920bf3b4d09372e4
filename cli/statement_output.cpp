/*
 * Turns statement lines into tab-separated UTF-8 text and writes them to standard output, either
 * directly or through a spool file. AppendStatementLine reserves worst-case room in a TByteBuffer,
 * writes every field through a raw pointer, then commits the end. TStatementPrinter writes the
 * header at once, gathers lines in its pending buffer and flushes them to its sink whenever that
 * buffer reaches kChunk bytes. With a spool, Restart drops everything written so far and switches
 * to standard output; Finish flushes and, if still spooling, copies the spool file to standard
 * output.
 */
#include "cli/statement_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "cli/cli_support.h"

namespace cli {
namespace {

// Pending bytes are flushed once they reach 64 KiB; one line may carry the buffer past this size.
constexpr size_t kChunk = 1 << 16;

// Loops because write may take fewer bytes than asked; EINTR retries, while any other failure or a
// zero result throws.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw CliError(QStringLiteral("cannot write the output"));
    data += written;
    size -= size_t(written);
  }
}

// Decimal digits left-padded with zeros to width; e.g. 7 at width 2 gives "07", while 2024 at
// width 4 and any number at width 1 get no padding.
char* WriteNumber(char* p, qint64 value, int width) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  for (int pad = width - int(end - digits); pad > 0; --pad) *p++ = '0';
  for (const char* d = digits; d < end; ++d) *p++ = *d;
  return p;
}

// Year padded to four digits, month and day to two, joined by '-'.
char* WriteDate(char* p, TDateTime value) {
  int year = 0, month = 0, day = 0;
  ValueToDate(value).getDate(&year, &month, &day);
  p = WriteNumber(p, year, 4);
  *p++ = '-';
  p = WriteNumber(p, month, 2);
  *p++ = '-';
  return WriteNumber(p, day, 2);
}

// As many decimals as the amount needs, at least two. Most amounts are whole
// cents: written from the cents, they read the same as the shortest exact
// form padded to two decimals (below 1e13 no two amounts of two decimals share
// a double). The longest fixed form of a double has 309 integer digits.
constexpr size_t kLongestAmount = 330;

char* WriteAmount(char* p, double value) {
  if (value >= 0 && value < 1e13) {
    // Example: 12.5 gives 1250 cents, and 1250 / 100 equals 12.5, so "12" "." "50" is written;
    // 0.123 rounds to 12 cents, whose 0.12 differs, so it takes the fixed form below, as do
    // negatives and amounts from 1e13.
    const qint64 cents = std::llround(value * 100);
    if (double(cents) / 100 == value) {
      p = WriteNumber(p, cents / 100, 1);
      *p++ = '.';
      return WriteNumber(p, cents % 100, 2);
    }
  }
  char* const start = p;
  // Without a precision, fixed notation gives the shortest digits that read back exactly, e.g.
  // "0.123"; if it fails, nothing written here is kept.
  const auto [end, error] = std::to_chars(p, p + kLongestAmount, value, std::chars_format::fixed);
  p = error == std::errc() ? end : start;
  const char* point = std::find(start, p, '.');
  // A whole number gets ".00" and one decimal gets a trailing zero, e.g. -3 becomes "-3.00" and
  // -2.5 becomes "-2.50".
  if (point == p) {
    *p++ = '.';
    *p++ = '0';
    *p++ = '0';
  } else if (p - point == 2) {
    *p++ = '0';
  }
  return p;
}

// Room a text needs at most: three bytes of UTF-8 for each UTF-16 unit (a
// surrogate pair makes four), two for an escaped character.
size_t TextRoom(const QString& text) { return 3 * size_t(text.size()); }

// Only tab, line feed and backslash take two bytes; UTF-8 bytes of non-ASCII characters are all
// 0x80 or above, so they never match.
char* WriteEscaped(char* p, char c) {
  if (c == '\t' || c == '\n' || c == '\\') {
    *p++ = '\\';
    *p++ = c == '\t' ? 't' : c == '\n' ? 'n' : '\\';
  } else {
    *p++ = c;
  }
  return p;
}

// UTF-8 with the escapes; ASCII text is written without converting.
char* WriteText(char* p, const QString& text) {
  // ASCII units are copied one byte each; at the first unit from 0x80 the whole rest is converted
  // to UTF-8 in one go, which keeps surrogate pairs together.
  const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (chars[i] >= 0x80) {
      for (const char b : text.sliced(i).toUtf8()) p = WriteEscaped(p, b);
      return p;
    }
    p = WriteEscaped(p, char(chars[i]));
  }
  return p;
}

}  // namespace

// Grows to at least twice the capacity so repeated appends stay cheap, keeping the used bytes; the
// returned pointer is valid only until the next Reserve.
char* TByteBuffer::Reserve(size_t size) {
  if (capacity_ - used_ < size) {
    const size_t capacity = std::max(2 * capacity_, used_ + size);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (used_ > 0) std::memcpy(data.get(), data_.get(), used_);
    data_ = std::move(data);
    capacity_ = capacity;
  }
  return data_.get() + used_;
}

void AppendStatementLine(TByteBuffer& out, const TTransaction& line) {
  // 64 bytes cover the date, the two integers and the eight separators; the amounts and texts take
  // their maximum, so the writes below cannot pass the reserved end.
  const size_t room = 64 + 2 * kLongestAmount + TextRoom(line.reference) + TextRoom(line.account) + TextRoom(line.notes);
  char* p = out.Reserve(room);
  p = WriteDate(p, line.tdate);
  *p++ = '\t';
  p = WriteNumber(p, line.typeid_, 1);
  *p++ = '\t';
  p = WriteAmount(p, line.inflow);
  *p++ = '\t';
  p = WriteAmount(p, line.outflow);
  *p++ = '\t';
  p = WriteText(p, line.reference);
  *p++ = '\t';
  p = WriteText(p, line.account);
  *p++ = '\t';
  p = WriteNumber(p, line.accountKind, 1);
  *p++ = '\t';
  p = WriteText(p, line.notes);
  *p++ = '\n';
  out.Commit(p);
}

// With mayRestart the lines go to a fresh temporary file; the header goes straight to standard
// output in both cases, ahead of any line.
TStatementPrinter::TStatementPrinter(bool mayRestart) {
  if (mayRestart && !spool_.open()) throw CliError(QStringLiteral("cannot create a temporary file"));
  sink_ = mayRestart ? spool_.handle() : STDOUT_FILENO;
  WriteAll(STDOUT_FILENO, kStatementHeader, sizeof kStatementHeader - 1);
}

void TStatementPrinter::Print(const TTransaction& line) {
  AppendStatementLine(pending_, line);
  if (pending_.Size() >= kChunk) WritePending();
}

// Unwritten lines are dropped and the spool emptied and rewound; later lines go directly to
// standard output, so Finish has nothing to copy.
void TStatementPrinter::Restart() {
  pending_.Clear();
  if (ftruncate(spool_.handle(), 0) != 0 || lseek(spool_.handle(), 0, SEEK_SET) != 0)
    throw CliError(QStringLiteral("cannot write the temporary file"));
  sink_ = STDOUT_FILENO;
}

void TStatementPrinter::Finish() {
  WritePending();
  if (sink_ == STDOUT_FILENO) return;
  // Copies the spool in 1 MiB chunks, retrying reads cut by EINTR, until end of file or a read
  // error.
  if (lseek(sink_, 0, SEEK_SET) != 0) throw CliError(QStringLiteral("cannot read the temporary file"));
  std::vector<char> chunk(1 << 20);
  ssize_t got = 0;
  while ((got = read(sink_, chunk.data(), chunk.size())) > 0 || (got < 0 && errno == EINTR))
    if (got > 0) WriteAll(STDOUT_FILENO, chunk.data(), size_t(got));
}

void TStatementPrinter::WritePending() {
  WriteAll(sink_, pending_.Data(), pending_.Size());
  pending_.Clear();
}

}  // namespace cli
