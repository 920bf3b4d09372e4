// Helpers shared by the tests: scratch folders, scripted message boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

#include "base/utils.h"

// A folder that lives as long as the test.
class ScratchFolder {
 public:
  ScratchFolder();
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// Answers message boxes from a queue (the default button when it runs dry)
// and records every text shown.
class ScriptedMessageBoxes {
 public:
  ScriptedMessageBoxes();
  ~ScriptedMessageBoxes();
  void Answer(int button) { answers_.push_back(button); }
  const QStringList& Texts() const { return texts_; }
  const QStringList& Captions() const { return captions_; }
  const QList<int>& Flags() const { return flags_; }

 private:
  std::deque<int> answers_;
  QStringList texts_;
  QStringList captions_;
  QList<int> flags_;
  MessageBoxHandler previous_;
};

// Pins the program's "today" for the test's lifetime.
class FixedToday {
 public:
  explicit FixedToday(const QDate& date) { SetFixedToday(date); }
  ~FixedToday() { SetFixedToday(QDate()); }
};

class Tdm;
// A new budget file with the whole schema, made the way the program makes one.
QString MakeBudgetFile(const QString& fileName, const QString& password = {});
// The settings file the tests' data modules use.
QString TestSettingsFileName();

#include <functional>
// Answers a modal dialog the test is about to open: runs the action once, on
// the first visible modal dialog that `ready` accepts (by default any); the
// test then continues after the dialog's exec() returns. Every test answers
// its dialogs this way, so none waits for a hand that never comes.
void WhenDialogShows(std::function<void(class QWidget* dialog)> action, std::function<bool(class QWidget* dialog)> ready = {});
// A dialog opened from inside `under`, which is itself still modal.
inline void WhenDialogShowsOver(class QWidget* under, std::function<void(class QWidget* dialog)> action) {
  WhenDialogShows(std::move(action), [under](class QWidget* dialog) { return dialog != under; });
}
