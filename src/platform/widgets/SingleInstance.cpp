// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/SingleInstance.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

// One request a line: "show", or "open " and the card's path, percent-encoded
// UTF-8 so that any file name fits on one line.
constexpr char kShow[] = "show\n";
constexpr char kOpen[] = "open ";
constexpr int kTimeoutMs = 2000;
// Longer than any percent-encoded path; a longer line is no request of ours.
constexpr qint64 kMaxRequest = 64 * 1024;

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

QString TSingleInstance::InstanceName(const QString& programName, const QString& programFolder) {
  const QFileInfo folder(programFolder);
  QString canonical = folder.canonicalFilePath();
  if (canonical.isEmpty()) canonical = QDir::cleanPath(folder.absoluteFilePath());
  const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return programName + QLatin1Char('-') + QString::fromLatin1(hash);
}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

bool TSingleInstance::Claim(const QString& cardFile) {
  lock_ = std::make_unique<QLockFile>(lockFileName_);
  // No age limit: a lock is stale only when the process that took it is gone.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(kTimeoutMs)) {
      socket.write(cardFile.isEmpty() ? QByteArray(kShow)
                                      : QByteArray(kOpen) + cardFile.toUtf8().toPercentEncoding() + '\n');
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
  // Read each request whole before acting on it.
  while (socket->canReadLine()) {
    const QByteArray line = socket->readLine(kMaxRequest);
    if (!line.endsWith('\n')) {
      socket->abort();
      return;
    }
    if (line == kShow) {
      if (onActivateRequest) onActivateRequest();
    } else if (line.startsWith(kOpen)) {
      const QByteArray encoded = line.mid(qstrlen(kOpen)).chopped(1);
      const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
      if (path.isEmpty()) continue;
      if (onOpenRequest)
        onOpenRequest(path);
      else if (onActivateRequest)
        onActivateRequest();
    }
  }
  if (socket->bytesAvailable() > kMaxRequest) socket->abort();
}

void BringWindowToFront(QWidget& window) {
  // Restoring keeps a window that was maximised before it was minimised maximised.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}
