// Reads a statement file one text line at a time, without holding more of the
// file than the longest line. Lines end with CR, LF or CR LF; a UTF-8
// byte-order mark at the start of the file is skipped. A file that cannot be
// opened or read simply has no (further) lines.
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <vector>

class TLineReader {
 public:
  explicit TLineReader(const QString& fileName);

  // The next line without its line end; false at the end of the file. The view
  // stays valid until the next call.
  bool NextLine(QByteArrayView& line);
  // True when no line is left.
  bool AtEnd() { return !(begin_ < end_ && !skipLineFeed_) && NoLineLeft(); }
  // Starts again from the first line.
  void Rewind();

 private:
  bool FillBuffer();
  bool NoLineLeft();
  void SkipLineFeedAfterCr();
  void SkipByteOrderMark();
  qsizetype FindLineEnd(qsizetype from);
  qsizetype FindNext(qsizetype& cached, char byte, qsizetype from) const;

  QFile file_;
  bool readable_ = false;
  bool fileEnded_ = false;
  bool skipLineFeed_ = false;  // the last line ended with a CR at the end of the buffer
  std::vector<char> buffer_;
  qsizetype begin_ = 0;  // start of the unread text in buffer_
  qsizetype end_ = 0;    // end of the text in buffer_
  // Where the next CR and LF are, kept so that finding line ends stays linear
  // in files with only one kind of line end or with very long lines.
  qsizetype nextCr_ = -1;
  qsizetype nextLf_ = -1;
};
