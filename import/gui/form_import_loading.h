// The progress of a statement load: a small window that appears only when a
// load takes longer than half a second, counts the lines read so far and
// offers Cancel.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

class TfmImportLoading : public QDialog {
  Q_OBJECT
 public:
  explicit TfmImportLoading(QWidget* parent = nullptr);

  QLabel* laLoaded;
  QPushButton* btCancel;

  bool Cancelled() const { return cancelled_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool cancelled_ = false;
};

// The onProgress of a reader run from a window. It lets the window's events
// run while the reader works (every few milliseconds, not at every line, so
// that a long statement does not spend its time in the event loop) and
// answers false once the user cancelled the load.
class TImportProgress {
 public:
  // Milliseconds since some fixed point; tests give a clock of their own.
  using Clock = std::function<qint64()>;
  explicit TImportProgress(QWidget* owner, Clock clock = {});
  ~TImportProgress();

  bool operator()(int stage, int count);
  // Stops the load at its next step, as Cancel in the progress window does.
  void Cancel() { cancelled_ = true; }
  TfmImportLoading* Window() const { return window_; }

  static constexpr qint64 kShowAfterMs = 500;
  static constexpr qint64 kLabelEveryMs = 500;
  static constexpr qint64 kEventsEveryMs = 20;

 private:
  qint64 Elapsed() const;
  void ProcessEvents(qint64 now);
  void CloseWindow();

  QWidget* owner_;
  Clock clock_;
  QElapsedTimer timer_;
  qint64 start_ = 0;
  qint64 labelChanged_ = 0;
  qint64 eventsRun_ = 0;
  bool cancelled_ = false;
  QPointer<TfmImportLoading> window_;
};
