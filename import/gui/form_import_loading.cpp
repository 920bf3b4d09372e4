/*
 * Reports how far a statement load has got and lets the user stop it. The reader calls
 * TImportProgress with kLoadStarted, then one kLoadStep per line, then kLoadEnded; these calls run
 * pending events at intervals and answer false after any cancel. The TfmImportLoading window is
 * made only when a step comes after kShowAfterMs. It only records cancels, and the progress object
 * deletes it.
 */
#include "import/gui/form_import_loading.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/import_parser.h"

TfmImportLoading::TfmImportLoading(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmImportLoading"));
  setWindowTitle(QStringLiteral("Loading the file..."));
  laLoaded = new QLabel(QStringLiteral("Loaded so far:"), this);
  laLoaded->setObjectName(QStringLiteral("laLoaded"));
  QFont larger = laLoaded->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.5);
  laLoaded->setFont(larger);
  // Reserves the width of a long sample text, so the fixed-size window keeps its size as the count
  // grows.
  laLoaded->setMinimumWidth(laLoaded->fontMetrics().horizontalAdvance(QStringLiteral("Loaded so far: 10,000,000")));
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btCancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(laLoaded);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(btCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

// Closing by the title bar only cancels; the window stays until CloseWindow deletes it.
void TfmImportLoading::closeEvent(QCloseEvent* event) {
  cancelled_ = true;
  event->ignore();  // the load closes the window when it ends
}

void TfmImportLoading::reject() { cancelled_ = true; }

TImportProgress::TImportProgress(QWidget* owner, Clock clock) : owner_(owner), clock_(std::move(clock)) { timer_.start(); }

TImportProgress::~TImportProgress() { CloseWindow(); }

qint64 TImportProgress::Elapsed() const { return (clock_ ? clock_() : timer_.elapsed()) - start_; }

void TImportProgress::ProcessEvents(qint64 now) {
  // Events run at most once per kEventsEveryMs: after a run at 100, a step at 115 is skipped and
  // one at 120 runs; a clock that went back runs them at once.
  if (now - eventsRun_ < kEventsEveryMs && now >= eventsRun_) return;
  eventsRun_ = now;
  QApplication::processEvents();
}

bool TImportProgress::operator()(int stage, int count) {
  switch (stage) {
    case kLoadStarted:
      CloseWindow();
      cancelled_ = false;
      start_ = clock_ ? clock_() : timer_.elapsed();
      labelChanged_ = eventsRun_ = 0;
      QApplication::processEvents();
      break;
    case kLoadStep: {
      // The clock is read once a step: a step is one statement line.
      const qint64 now = Elapsed();
      ProcessEvents(now);
      // A step at exactly 500 ms still shows nothing; the first later step makes the window and,
      // since labelChanged_ is 0, sets its label at once.
      if (now <= kShowAfterMs) break;
      if (!window_) {
        window_ = new TfmImportLoading(owner_);
        window_->show();
      }
      if (now - labelChanged_ > kLabelEveryMs) {
        window_->laLoaded->setText(QStringLiteral("Loaded so far: ") + QString::number(count));
        labelChanged_ = now;
      }
      break;
    }
    case kLoadEnded:
      CloseWindow();
      QApplication::processEvents();
      break;
  }
  if (window_ && window_->Cancelled()) cancelled_ = true;
  return !cancelled_;
}

void TImportProgress::CloseWindow() {
  if (!window_) return;
  // A cancel from the window is kept before the window goes; deleting it also nulls the QPointer.
  if (window_->Cancelled()) cancelled_ = true;
  delete window_;
}
