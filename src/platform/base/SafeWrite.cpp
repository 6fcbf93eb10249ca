// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/SafeWrite.h"

#include <QSaveFile>

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// The system's text for an error number.
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file's own reason when it has one, else the one errno kept.
QString ReasonOf(const QSaveFile& file, int savedErrno) {
  const QString text = file.errorString();
  if (!text.isEmpty() && text != QLatin1String("Unknown error")) return text;
  return savedErrno != 0 ? ErrnoText(savedErrno) : QStringLiteral("The file could not be written");
}

}  // namespace

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error) {
  return WriteFileAtomically(fileName, std::vector<QByteArray>{bytes}, error);
}

bool WriteFileAtomically(const QString& fileName, const std::vector<QByteArray>& pieces, QString& error) {
  QSaveFile file(fileName);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    error = ReasonOf(file, errno);
    return false;
  }
  for (const QByteArray& bytes : pieces) {
    qint64 done = 0;
    while (done < bytes.size()) {
      errno = 0;
      const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
      if (n <= 0) {
        error = ReasonOf(file, errno);
        file.cancelWriting();
        return false;
      }
      done += n;
    }
  }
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

QString CannotWriteMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot write ") + fileName + QLatin1Char('\n') + reason;
}
