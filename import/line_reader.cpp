/*
 * Keeps file bytes in one buffer whose unread part is [begin_, end_), and refills it in fixed
 * chunks while no line end lies inside. A CR that ends a line sets a flag, so that the LF of a CR
 * LF pair, which may arrive only with the next chunk, is dropped before the next search. The
 * cached CR and LF positions survive refills and are shifted when the unread text moves to the
 * front.
 */
#include "import/line_reader.h"

#include <cstring>

namespace {
constexpr qsizetype kChunkSize = 256 * 1024;

qsizetype FindByte(const std::vector<char>& buffer, qsizetype from, qsizetype end, char byte) {
  const void* hit = std::memchr(buffer.data() + from, byte, size_t(end - from));
  return hit ? static_cast<const char*>(hit) - buffer.data() : end;
}
}  // namespace

TLineReader::TLineReader(const QString& fileName) : file_(fileName) {
  readable_ = file_.open(QIODevice::ReadOnly);
  buffer_.resize(kChunkSize);
  Rewind();
}

void TLineReader::Rewind() {
  begin_ = end_ = 0;
  nextCr_ = nextLf_ = -1;
  skipLineFeed_ = false;
  // Resetting begin_ and end_ drops any buffered text; a failed seek leaves the file without
  // lines.
  fileEnded_ = !readable_ || !file_.seek(0);
  SkipByteOrderMark();
}

void TLineReader::SkipByteOrderMark() {
  // Reads until three bytes are in or the file ends, so that a mark split across reads is still
  // seen.
  while (!fileEnded_ && end_ < 3 && FillBuffer()) {
  }
  if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
}

// Appends the next chunk of the file; moves unread text to the front first.
bool TLineReader::FillBuffer() {
  if (fileEnded_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, size_t(end_ - begin_));
    end_ -= begin_;
    nextCr_ = nextCr_ >= begin_ ? nextCr_ - begin_ : -1;
    nextLf_ = nextLf_ >= begin_ ? nextLf_ - begin_ : -1;
    begin_ = 0;
  }
  // Grows the buffer only when the unread text leaves less than a chunk free: with 300 KiB unread
  // in a 512 KiB buffer, it grows to 556 KiB.
  if (qsizetype(buffer_.size()) - end_ < kChunkSize) buffer_.resize(size_t(end_ + kChunkSize));
  const qint64 got = file_.read(buffer_.data() + end_, kChunkSize);
  if (got <= 0) {
    fileEnded_ = true;
    return false;
  }
  end_ += got;
  return true;
}

// `cached` holds either the position of the byte or, when none was found, the
// end of the text searched; the search goes on from there when text was added.
qsizetype TLineReader::FindNext(qsizetype& cached, char byte, qsizetype from) const {
  if (cached < from) cached = from;
  if (cached < end_ && buffer_[size_t(cached)] == byte) return cached;
  cached = FindByte(buffer_, cached, end_, byte);
  return cached;
}

qsizetype TLineReader::FindLineEnd(qsizetype from) {
  return std::min(FindNext(nextCr_, '\r', from), FindNext(nextLf_, '\n', from));
}

void TLineReader::SkipLineFeedAfterCr() {
  if (skipLineFeed_ && begin_ < end_) {
    if (buffer_[size_t(begin_)] == '\n') ++begin_;
    skipLineFeed_ = false;
  }
}

bool TLineReader::NoLineLeft() {
  for (;;) {
    SkipLineFeedAfterCr();
    if (begin_ < end_) return false;
    if (!FillBuffer()) return true;
  }
}

bool TLineReader::NextLine(QByteArrayView& line) {
  for (;;) {
    SkipLineFeedAfterCr();
    const qsizetype lineEnd = FindLineEnd(begin_);
    if (lineEnd < end_) {
      line = QByteArrayView(buffer_.data() + begin_, lineEnd - begin_);
      begin_ = lineEnd + 1;
      // The LF may not be read yet, so it is skipped at the next call rather than here.
      if (buffer_[size_t(lineEnd)] == '\r') skipLineFeed_ = true;
      return true;
    }
    if (!FillBuffer()) break;
  }
  if (begin_ >= end_) return false;
  // The last line has no line end.
  line = QByteArrayView(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  return true;
}
