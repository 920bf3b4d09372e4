// Small helpers shared by every subsystem: date values, folders, the clock,
// and the two ways the program reaches the user (message boxes, shell open).
// Widget-free: the windows install the real message box and shell handlers.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

// A date value counts days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

TDateTime DateToValue(const QDate& date);
QDate ValueToDate(TDateTime value);
TDateTime WholeDay(TDateTime value);
bool IsValidDateValue(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);
TDateTime StartOfMonth(TDateTime value);
TDateTime EndOfMonth(TDateTime value);  // the last day, as a whole day
TDateTime StartOfYear(TDateTime value);
int MonthKey(TDateTime value);  // year * 100 + month
// Steps count months; the last day of a month stays the last day, other days
// keep their number or fall back to the target month's last day.
TDateTime AddMonths(int count, TDateTime value);
QString DateToIso(TDateTime value);  // yyyy-mm-dd

// The program's clock. Tests and the command line's --today fix "today".
TDateTime Today();
TDateTime Now();
void SetFixedToday(const QDate& date);  // an invalid date returns to the system clock

// Folders, each with a trailing separator.
QString DocumentsFolderPath();
QString TempFolderPath();
QString SettingsFolderPath();
QString OsVersionText();
// Makes the folder a file is to go into, with its parents, when missing.
// Empty when it is there; else the message that names the folder, the file
// and the system's reason.
QString MakeFolderFor(const QString& fileName);

// Message box flags and answers, with the values of the classic message box API.
namespace mb {
enum : int {
  Ok = 0x0, OkCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4,
  IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30, IconInformation = 0x40,
  DefButton2 = 0x100,
};
enum : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
inline int Buttons(int flags) { return flags & 0xF; }
inline int Icon(int flags) { return flags & 0xF0; }
}  // namespace mb

using MessageBoxHandler = std::function<int(const QString& text, const QString& caption, int flags)>;
using OpenDocumentHandler = std::function<bool(const QString& name)>;

// The button a message box answers by default: the first one, or the second
// when the flags ask for it. Without a window this is the answer.
int DefaultMessageBoxAnswer(int flags);
// Shows the application's message box and returns the button pressed.
int MessageBoxText(const QString& text, const QString& caption, int flags);
// A notice captioned with the application title and an OK button.
void ShowMessage(const QString& text);
// Asks the desktop to open a file or web address.
bool OpenDocument(const QString& name);

// File name dialogs. Without a window (or in tests) a handler answers.
enum class FileDialogKind { Open, Save, Folder };
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString caption;
  QString fileName;  // the starting file or folder
  QString filter;  // "Text (*.a *.b)" entries separated by ";;"
  QString defaultSuffix;
};
using FileDialogHandler = std::function<QString(const FileDialogRequest& request)>;
// The chosen file name, empty when cancelled.
QString AskFileName(const FileDialogRequest& request);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Moves a file to the desktop's trash; false when that is not possible.
bool MoveToTrash(const QString& fileName);

// Installs the handler and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
OpenDocumentHandler SetOpenDocumentHandler(OpenDocumentHandler handler);

// The program's title, used as the caption of plain notices.
inline const QString kApplicationTitle = QStringLiteral("Tallyvane");
