// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/SafeWrite.h"

#include <QSaveFile>

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// The system's text for an error number.
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The device's own reason when it has one, else the one errno kept.
QString ReasonOf(const QIODevice& device, int savedErrno) {
  const QString text = device.errorString();
  if (!text.isEmpty() && text != QLatin1String("Unknown error")) return text;
  return savedErrno != 0 ? ErrnoText(savedErrno) : QStringLiteral("The file could not be written");
}

// What a checked device gathers before it writes (a write is a system call).
constexpr qint64 kBlockSize = 1 << 16;

}  // namespace

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error) {
  return WriteFileAtomically(fileName, std::vector<QByteArray>{bytes}, error);
}

bool WriteFileAtomically(const QString& fileName, const std::vector<QByteArray>& pieces, QString& error) {
  QSaveFile file(fileName);
  if (!OpenSafely(file, error)) return false;
  for (const QByteArray& bytes : pieces) {
    if (!WriteAll(file, bytes.constData(), bytes.size(), error)) {
      file.cancelWriting();
      return false;
    }
  }
  return CommitSafely(file, error);
}

bool OpenSafely(QSaveFile& file, QString& error) {
  errno = 0;
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
  error = ReasonOf(file, errno);
  return false;
}

bool WriteAll(QIODevice& device, const char* data, qint64 size, QString& error) {
  qint64 done = 0;
  while (done < size) {
    errno = 0;
    const qint64 n = device.write(data + done, size - done);
    if (n <= 0) {
      error = ReasonOf(device, errno);
      return false;
    }
    done += n;
  }
  return true;
}

bool CommitSafely(QSaveFile& file, QString& error) {
  // Delayed allocation can still fail here on a full disk; the rename must not happen then.
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
    error = ErrnoText(errno);
    file.cancelWriting();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    error = ReasonOf(file, errno);
    return false;
  }
  return true;
}

TCheckedWrites::TCheckedWrites(QIODevice& to) : to_(to) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 TCheckedWrites::readData(char*, qint64) { return -1; }

qint64 TCheckedWrites::writeData(const char* data, qint64 size) {
  if (Failed()) return -1;
  block_.append(data, size);
  if (block_.size() >= kBlockSize && !Flush()) return -1;
  return size;
}

bool TCheckedWrites::Flush() {
  if (Failed()) return false;
  QString reason;
  const bool ok = WriteAll(to_, block_.constData(), block_.size(), reason);
  block_.resize(0);
  if (!ok) reason_ = reason.isEmpty() ? QStringLiteral("The file could not be written") : reason;
  return ok;
}

QString CannotWriteMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot write ") + fileName + QLatin1Char('\n') + reason;
}
