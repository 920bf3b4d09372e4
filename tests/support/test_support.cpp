/*
 * Implements the shared test helpers: a unique temporary folder per test, a message-box handler
 * that answers from a queue and records every box, and budget files made through the program's own
 * data module.
 */
#include "tests/support/test_support.h"

#include <QDir>

ScratchFolder::ScratchFolder() : dir_(QDir::tempPath() + QStringLiteral("/tallyvane-case-XXXXXX")) {}

ScriptedMessageBoxes::ScriptedMessageBoxes() {
  // Each box appends its text, caption and flags, then takes the oldest queued answer. When the
  // queue is empty, it falls back to the default for those flags. The handler it replaces is kept
  // so the destructor can put it back.
  previous_ = SetMessageBoxHandler([this](const QString& text, const QString& caption, int flags) {
    texts_ << text;
    captions_ << caption;
    flags_ << flags;
    if (!answers_.empty()) {
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return DefaultMessageBoxAnswer(flags);
  });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { SetMessageBoxHandler(previous_); }

#include "store/data_module.h"

QString MakeBudgetFile(const QString& fileName, const QString& password) {
  // Creates the empty database, then opens it once through a local data module. That module is
  // destroyed on return, leaving the file free for the caller to open.
  jet::Connection::CreateDatabase(fileName, password);
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(fileName, password);
  return fileName;
}

// All tests share the program's default settings file name; BudgetFixture::TearDown deletes that
// file after each case.
QString TestSettingsFileName() { return DefaultSettingsFileName(); }
