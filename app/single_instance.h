// At most one running Tallyvane per user: a second start asks the first to
// come to the front and ends.
#pragma once

#include <QObject>

class QLocalServer;

class TSingleInstanceGuard : public QObject {
  Q_OBJECT
 public:
  explicit TSingleInstanceGuard(QObject* parent = nullptr);
  // False when another instance runs; it has then been asked to come to the front.
  bool Check();

 Q_SIGNALS:
  void RaiseRequested();

 private:
  QString serverName_;
  QLocalServer* server_ = nullptr;
};
