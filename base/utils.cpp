/*
 * Implements the shared helpers: date values as day counts from kJulianDayOfZero via QDate's
 * Julian day numbers, folder paths with a trailing separator, a clock that tests can fix, and
 * three process-wide handler slots for message boxes, file dialogs and shell opens. Each slot is a
 * function-local static that a Set call fills, returning the previous handler; until then callers
 * fall back to a console message, an empty file name or false.
 */
#include "base/utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
// Subtracting this Julian day maps that day to 0, so the next day is 1 and the fraction is left
// for the time of day.
const qint64 kJulianDayOfZero = QDate(1899, 12, 30).toJulianDay();
// Date values beyond these bounds are treated as no date rather than overflowing QDate.
constexpr double kMinDateValue = -693593.0;  // 1 January 0001
constexpr double kMaxDateValue = 2958465.0;  // 31 December 9999

// An invalid (default) date means no fixed day, so Today reads the system clock.
QDate g_fixedToday;

QString WithTrailingSeparator(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

// A function-local static is built on first use, so a handler can be set regardless of the order
// other statics are initialised in.
MessageBoxHandler& MessageBoxHandlerSlot() {
  static MessageBoxHandler handler;
  return handler;
}

FileDialogHandler& FileDialogHandlerSlot() {
  static FileDialogHandler handler;
  return handler;
}

OpenDocumentHandler& OpenDocumentHandlerSlot() {
  static OpenDocumentHandler handler;
  return handler;
}
}  // namespace

QString MakeFolderFor(const QString& fileName) {
  const QString folder = QFileInfo(fileName).absolutePath();
  std::error_code error;
  // The error_code overload reports failure instead of throwing; an existing folder is no error.
  std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
  if (!error) return {};
  return QStringLiteral("Cannot create the folder \"%1\" for \"%2\": %3")
      .arg(folder, fileName, QString::fromLocal8Bit(error.message().c_str()));
}

TDateTime DateToValue(const QDate& date) {
  // An invalid date gives 0, the same value as day zero itself.
  if (!date.isValid()) return 0;
  return double(date.toJulianDay() - kJulianDayOfZero);
}

bool IsValidDateValue(TDateTime value) {
  return std::isfinite(value) && value >= kMinDateValue && value <= kMaxDateValue;
}

QDate ValueToDate(TDateTime value) {
  if (!IsValidDateValue(value)) return {};
  // trunc drops the time of day, so a value of 1.75 lands on day 1.
  return QDate::fromJulianDay(qint64(std::trunc(value)) + kJulianDayOfZero);
}

TDateTime WholeDay(TDateTime value) {
  if (!std::isfinite(value)) return 0;
  return std::trunc(value);
}

TDateTime EncodeDate(int year, int month, int day) { return DateToValue(QDate(year, month, day)); }

TDateTime StartOfMonth(TDateTime value) {
  const QDate d = ValueToDate(value);
  return d.isValid() ? EncodeDate(d.year(), d.month(), 1) : 0;
}

TDateTime EndOfMonth(TDateTime value) {
  const QDate d = ValueToDate(value);
  return d.isValid() ? EncodeDate(d.year(), d.month(), d.daysInMonth()) : 0;
}

TDateTime StartOfYear(TDateTime value) {
  const QDate d = ValueToDate(value);
  return d.isValid() ? EncodeDate(d.year(), 1, 1) : 0;
}

int MonthKey(TDateTime value) {
  const QDate d = ValueToDate(value);
  return d.isValid() ? d.year() * 100 + d.month() : 0;
}

TDateTime AddMonths(int count, TDateTime value) {
  const QDate d = ValueToDate(value);
  if (!d.isValid()) return value;
  const QDate first = QDate(d.year(), d.month(), 1).addMonths(count);
  if (!first.isValid()) return value;
  // E.g. the 30th of a 31-day month moved into a 28-day month becomes the 28th, while the 30th of
  // a 30-day month, its last day, becomes the 31st of a 31-day target.
  const int day = d.day() == d.daysInMonth() ? first.daysInMonth() : std::min(d.day(), first.daysInMonth());
  const double timeOfDay = value - std::trunc(value);
  return DateToValue(QDate(first.year(), first.month(), day)) + timeOfDay;
}

QString DateToIso(TDateTime value) {
  const QDate d = ValueToDate(value);
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

TDateTime Today() {
  return DateToValue(g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate());
}

TDateTime Now() {
  const QTime time = QTime::currentTime();
  // A day has 86,400,000 ms, so noon adds 0.5.
  return Today() + time.msecsSinceStartOfDay() / 86400000.0;
}

void SetFixedToday(const QDate& date) { g_fixedToday = date; }

QString DocumentsFolderPath() {
  return WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString TempFolderPath() { return WithTrailingSeparator(QDir::tempPath()); }

QString SettingsFolderPath() {
  return WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                               QStringLiteral("/tallyvane"));
}

QString OsVersionText() {
  // The kernel type gets a capital first letter, e.g. linux becomes Linux.
  return QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType().replace(0, 1, QSysInfo::kernelType().left(1).toUpper()) +
         QLatin1Char(' ') + QSysInfo::kernelVersion();
}

int DefaultMessageBoxAnswer(int flags) {
  const bool second = flags & mb::DefButton2;
  switch (mb::Buttons(flags)) {
    case mb::OkCancel: return second ? mb::IdCancel : mb::IdOk;
    case mb::YesNo: return second ? mb::IdNo : mb::IdYes;
    case mb::YesNoCancel: return second ? mb::IdNo : mb::IdYes;
    default: return mb::IdOk;
  }
}

int MessageBoxText(const QString& text, const QString& caption, int flags) {
  // Without a handler the text goes to stderr and the default button is the answer, so code
  // without windows still gets a reply.
  if (const auto& handler = MessageBoxHandlerSlot()) return handler(text, caption, flags);
  QTextStream(stderr) << caption << QStringLiteral(": ") << text << Qt::endl;
  return DefaultMessageBoxAnswer(flags);
}

void ShowMessage(const QString& text) { MessageBoxText(text, kApplicationTitle, mb::Ok); }

bool OpenDocument(const QString& name) {
  if (const auto& handler = OpenDocumentHandlerSlot()) return handler(name);
  return false;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // std::exchange installs the new handler and hands back the old one, so a caller can restore it.
  return std::exchange(MessageBoxHandlerSlot(), std::move(handler));
}

OpenDocumentHandler SetOpenDocumentHandler(OpenDocumentHandler handler) {
  return std::exchange(OpenDocumentHandlerSlot(), std::move(handler));
}

QString AskFileName(const FileDialogRequest& request) {
  if (const auto& handler = FileDialogHandlerSlot()) return handler(request);
  return {};
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  return std::exchange(FileDialogHandlerSlot(), std::move(handler));
}

bool MoveToTrash(const QString& fileName) { return QFile::moveToTrash(fileName); }
