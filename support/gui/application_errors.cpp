#include "support/gui/application_errors.h"

#include <QApplication>

#include "base/utils.h"
#include "support/gui/form_exception.h"

namespace {
// The report window is shown for the first three errors; from the third on
// the user is asked whether to close.
constexpr int kReportedErrors = 3;
constexpr int kErrorsBeforeAdvice = 2;
}  // namespace

TApplicationErrors::TApplicationErrors(std::function<TWebSite()> site) : site_(std::move(site)) {
  ShowErrorReport = [this](const QString& message) {
    ShowReportWindow(TReportMode::Error, message, OsVersionText(), site_(), QApplication::activeWindow());
  };
  CloseProgram = [] {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
  };
}

void TApplicationErrors::HandleApplicationError(const QString& message) {
  ++count_;
  if (count_ <= kReportedErrors) ShowErrorReport(message);
  if (count_ > kErrorsBeforeAdvice &&
      MessageBoxText(QStringLiteral("Too many exceptions happened and it is recommended to finish this session. Close?"),
                     kApplicationTitle, mb::YesNo | mb::IconError) == mb::IdYes) {
    closeRequested_ = true;
    CloseProgram();
  }
}
