// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/SafeRead.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString SizeText(qint64 bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 bytes").arg(bytes);
}

// Refuses what is not a regular file or is too large; error says why.
bool Acceptable(const QString& path, const struct stat& st, qint64 maxSize, QString& error) {
  if (!S_ISREG(st.st_mode)) {
    error = QStringLiteral("%1 is not a regular file").arg(path);
    return false;
  }
  if (st.st_size > maxSize) {
    error = QStringLiteral("%1 is larger than %2").arg(path, SizeText(maxSize));
    return false;
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 maxSize, QByteArray& out, QString& error) {
  out.clear();
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  // Looked at before opening: opening a device can already have effects of its own.
  if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
    error = QStringLiteral("Cannot open %1: %2").arg(path, ErrnoText(name.isEmpty() ? ENOENT : errno));
    return false;
  }
  if (!Acceptable(path, st, maxSize, error)) return false;
  // Non-blocking, in case the name was replaced by a FIFO since.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = QStringLiteral("Cannot open %1: %2").arg(path, ErrnoText(errno));
    return false;
  }
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) error = QStringLiteral("Cannot read %1: %2").arg(path, ErrnoText(errno));
  ok = ok && Acceptable(path, st, maxSize, error);
  if (ok) {
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
      const ssize_t n = ::read(fd, data.data() + done, static_cast<size_t>(data.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, ErrnoText(errno));
        ok = false;
        break;
      }
      if (n == 0) break;
      done += n;
    }
    if (ok && done > st.st_size) {
      error = QStringLiteral("%1 changed while it was read").arg(path);
      ok = false;
    }
    if (ok) {
      data.truncate(done);
      out = std::move(data);
    }
  }
  ::close(fd);
  return ok;
}

bool ReadPictureFile(const QString& path, QByteArray& out, QString& error) {
  return ReadRegularFile(path, kMaxPictureFileSize, out, error);
}
