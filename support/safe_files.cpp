/*
 * Carries out file steps meant to survive a crash: a copy with fsync, moving a file into place
 * with or without replacing, keeping a second name for a file, and flushing a file. Each step that
 * creates or changes a name also fsyncs the folder holding it. Errors come back as text carrying
 * the system's reason, and an empty text means success. A process-wide hook set through
 * SetFileStepFault can make a step fail before it touches the disk, with a message of the same
 * shape.
 */
#include "support/safe_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// A function-local static, so the hook exists from its first use.
TFileStepFault& Fault() {
  static TFileStepFault fault;
  return fault;
}

QByteArray Native(const QString& name) { return QFile::encodeName(name); }

QString SystemError(const QString& what, const QString& name) {
  // Reads errno, so it must run before any later system call can change it; CopyFileDurably builds
  // its error before closing the input for this reason.
  return QStringLiteral("%1 \"%2\": %3").arg(what, name, QString::fromLocal8Bit(std::strerror(errno)));
}

QString SimulatedError(const QString& what, const QString& name) {
  return QStringLiteral("%1 \"%2\": the step was made to fail").arg(what, name);
}

// A rename or link is on the disk only when the folder that holds it is.
void FlushFolderOf(const QString& file) {
  // Failing to open the folder is ignored, so the folder flush is best effort.
  const int fd = ::open(Native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked; the loop resumes from where it stopped and retries
    // calls interrupted by a signal.
    const ssize_t written = ::write(fd, data, size_t(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

QString CopyContents(int in, int out, const QString& source, const QString& destination) {
  // A one-megabyte buffer is reused for every read.
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return SystemError(QStringLiteral("Cannot read"), source);
    }
    // A read of zero bytes is end of file, which ends the copy without error.
    if (got == 0) return {};
    if (!WriteAll(out, buffer.data(), got)) return SystemError(QStringLiteral("Cannot write"), destination);
  }
}
}  // namespace

// Returns the previous hook so a caller can put it back.
TFileStepFault SetFileStepFault(TFileStepFault fault) { return std::exchange(Fault(), std::move(fault)); }

// An empty hook never fails a step.
bool FileStepFails(TFileStep step) { return Fault() && Fault()(step); }

QString CopyFileDurably(const QString& source, const QString& destination) {
  if (FileStepFails(TFileStep::WriteCopy)) return SimulatedError(QStringLiteral("Cannot write"), destination);
  const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return SystemError(QStringLiteral("Cannot read"), source);
  // O_EXCL makes the open fail when the destination exists, so a copy never overwrites a file.
  const int out = ::open(Native(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    const QString error = SystemError(QStringLiteral("Cannot write"), destination);
    ::close(in);
    return error;
  }
  QString error = CopyContents(in, out, source, destination);
  // The data is flushed before the close, and the folder entry is flushed only afterwards on
  // success.
  if (error.isEmpty() && ::fsync(out) != 0) error = SystemError(QStringLiteral("Cannot write"), destination);
  ::close(in);
  // A close failure counts only when nothing failed earlier, so the first error is the one
  // reported.
  if (::close(out) != 0 && error.isEmpty()) error = SystemError(QStringLiteral("Cannot write"), destination);
  // On any error the partly written destination is removed.
  if (!error.isEmpty()) ::unlink(Native(destination).constData());
  else FlushFolderOf(destination);
  return error;
}

QString PlaceWithoutReplacing(const QString& from, const QString& to) {
  if (FileStepFails(TFileStep::PlaceNew)) return SimulatedError(QStringLiteral("Cannot move"), from);
  // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
  if (::link(Native(from).constData(), Native(to).constData()) == 0) {
    ::unlink(Native(from).constData());
  } else if (errno == EEXIST) {
    // EEXIST means the target name is already taken, which is reported as an error.
    return SystemError(QStringLiteral("Cannot move"), from);
  } else {
    // File systems without hard links.
    if (QFileInfo::exists(to)) return QStringLiteral("Cannot move \"%1\": \"%2\" exists").arg(from, to);
    // The existence check above is needed because rename would otherwise replace an existing
    // target.
    if (std::rename(Native(from).constData(), Native(to).constData()) != 0) return SystemError(QStringLiteral("Cannot move"), from);
  }
  FlushFolderOf(to);
  return {};
}

QString ReplaceInOneStep(const QString& from, const QString& to) {
  if (FileStepFails(TFileStep::PlaceNew)) return SimulatedError(QStringLiteral("Cannot move"), from);
  // POSIX rename replaces an existing target in one step, so readers see either the old file or
  // the new one.
  if (std::rename(Native(from).constData(), Native(to).constData()) != 0) return SystemError(QStringLiteral("Cannot move"), from);
  FlushFolderOf(to);
  return {};
}

QString KeepUnderSecondName(const QString& file, const QString& secondName) {
  if (FileStepFails(TFileStep::KeepPrevious)) return SimulatedError(QStringLiteral("Cannot keep"), file);
  ::unlink(Native(secondName).constData());
  if (::link(Native(file).constData(), Native(secondName).constData()) == 0) {
    FlushFolderOf(secondName);
    return {};
  }
  // Only these errors count as a file system without links; any other link failure is reported.
  const bool linksUnsupported = errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV;
  if (!linksUnsupported) return SystemError(QStringLiteral("Cannot keep"), file);
  // The fallback copy can use O_EXCL because the old second name was already removed above.
  const QString error = CopyFileDurably(file, secondName);
  return error;
}

QString FlushToDisk(const QString& file) {
  const int fd = ::open(Native(file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError(QStringLiteral("Cannot open"), file);
  const bool ok = ::fsync(fd) == 0;
  // The error text is built before close so errno still belongs to fsync.
  const QString error = ok ? QString() : SystemError(QStringLiteral("Cannot write"), file);
  ::close(fd);
  return error;
}
