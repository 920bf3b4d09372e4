// At most one running Tallyvane per user: a second start hands its budget
// files to the first, asks it to come to the front, and ends.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class TSingleInstanceGuard : public QObject {
  Q_OBJECT
 public:
  explicit TSingleInstanceGuard(QString serverName = DefaultServerName(), QObject* parent = nullptr);
  ~TSingleInstanceGuard() override;

  // True when this is the only instance: it then holds the instance lock
  // until it ends and answers later starts. False when another instance
  // runs; the files (absolute names) were passed to it and it was asked to
  // come to the front.
  bool Check(const QStringList& filesToOpen = {});

  static QString DefaultServerName();

 Q_SIGNALS:
  void OpenRequested(const QString& fileName);
  void RaiseRequested();

 private:
  bool SendToRunningInstance(const QStringList& files, int attempts);
  void Listen();
  void ReadRequests(QLocalSocket* socket);

  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};
