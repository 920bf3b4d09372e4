// The one place errors that no operation handled end up: they are counted
// for the whole run, the first ones are shown in the report window, and
// from the third one on the user is advised to end the session.
#pragma once

#include <QString>
#include <functional>

#include "support/web_site.h"

class TApplicationErrors {
 public:
  explicit TApplicationErrors(std::function<TWebSite()> site);

  void HandleApplicationError(const QString& message);
  int Count() const { return count_; }
  // The user chose to end the session after repeated errors.
  bool CloseRequested() const { return closeRequested_; }

  // Shows the report window for one error; tests replace it.
  std::function<void(const QString& message)> ShowErrorReport;
  // Ends the program in the orderly way (closing the windows saves them).
  std::function<void()> CloseProgram;

 private:
  std::function<TWebSite()> site_;
  int count_ = 0;
  bool closeRequested_ = false;
};
