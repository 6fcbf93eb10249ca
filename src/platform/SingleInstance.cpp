// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include <unistd.h>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr char kRequest[] = "show\n";
constexpr int kTimeoutMs = 2000;

QString LockFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& name) {
  // Per user, so that two people on one machine each get their own copy.
  const QString base = name + QLatin1Char('-') + QString::number(getuid());
  serverName_ = base;
  lockFileName_ = QDir(LockFolder()).filePath(base + QStringLiteral(".lock"));
}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

bool TSingleInstance::Claim() {
  lock_ = std::make_unique<QLockFile>(lockFileName_);
  // No age limit: a lock is stale only when the process that took it is gone.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(kTimeoutMs)) {
      socket.write(kRequest);
      socket.waitForBytesWritten(kTimeoutMs);
      socket.disconnectFromServer();
    }
    return false;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left behind by a copy that crashed would block listening.
  QLocalServer::removeServer(serverName_);
  server_->listen(serverName_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { ReadRequest(socket); });
      if (socket->bytesAvailable() > 0) ReadRequest(socket);
    }
  });
  return true;
}

void TSingleInstance::ReadRequest(QLocalSocket* socket) {
  // Only the one request is known; read it whole before acting.
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > 64) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(64);
  if (line == kRequest && onActivateRequest) onActivateRequest();
}

void BringWindowToFront(QWidget& window) {
  // Restoring keeps a window that was maximised before it was minimised maximised.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}
