// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the program to one running copy per user. The first copy holds a
// lock file and listens on a local socket, both named after the program; a
// later copy finds the lock taken, asks the running one through the socket
// to show and raise its window, and is then expected to end at once.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class TSingleInstance {
 public:
  // name: the program file's name; the lock and the socket are named after it and the user.
  explicit TSingleInstance(const QString& name);
  ~TSingleInstance();

  // True when this is the only copy: the lock is ours and the socket listens.
  // False when another copy runs; that copy has then been asked to come forward
  // (false also when it could not be reached, so a second window never appears).
  bool Claim();

  // Runs in the first copy whenever a later one asks it to come forward.
  std::function<void()> onActivateRequest;

  QString ServerName() const { return serverName_; }
  QString LockFileName() const { return lockFileName_; }

 private:
  void ReadRequest(class QLocalSocket* socket);

  QString serverName_;
  QString lockFileName_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// Shows, restores (when minimised), raises and activates a top-level window.
void BringWindowToFront(class QWidget& window);
