// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the program to one running copy per user and program folder. The
// first copy holds a lock file and listens on a local socket, both named
// after the program and its folder; a later copy finds the lock taken, asks
// the running one through the socket to show and raise its window (and to
// open the card it was started with), and is then expected to end at once.
// Copies with different program folders share no preferences or clipboard
// file, so they run side by side.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class TSingleInstance {
 public:
  // name: from InstanceName; the lock and the socket are named after it and the user.
  explicit TSingleInstance(const QString& name);
  ~TSingleInstance();

  // The name of the copies of programName that use programFolder: the same
  // folder however it is spelled (a trailing separator, a symbolic link).
  static QString InstanceName(const QString& programName, const QString& programFolder);

  // True when this is the only copy: the lock is ours and the socket listens.
  // False when another copy runs; that copy has then been asked to come forward
  // and, with a cardFile, to open that card (false also when it could not be
  // reached, so a second window never appears).
  bool Claim(const QString& cardFile = QString());

  // Run in the first copy whenever a later one asks it to come forward, or to open a card.
  std::function<void()> onActivateRequest;
  std::function<void(const QString& cardFile)> onOpenRequest;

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
