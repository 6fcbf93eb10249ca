// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Companion.h"

#include "core/Kvfiler.h"
#include "core/Kvstream.h"
#include "platform/base/ProgramDir.h"
#include "platform/base/SafeRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

bool IsAscii(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  [[maybe_unused]] const QString decoded = utf8.decode(bytes);  // the decoding runs on conversion
  return !utf8.hasError();
}

}  // namespace

QString CompanionFileName(const QString& cardFileName) {
  const qsizetype slash =
      std::max(cardFileName.lastIndexOf(QLatin1Char('/')), cardFileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = cardFileName.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? cardFileName.left(dot) : cardFileName;
  return stem + QStringLiteral(".ORB");
}

QString ExistingCompanionFile(const QString& cardFileName) {
  const QString wanted = CompanionFileName(cardFileName);
  if (QFileInfo::exists(wanted)) return wanted;
  const QFileInfo info(wanted);
  const QString found = ResolveCaseInsensitive(info.path(), info.fileName());
  return QFileInfo::exists(found) ? found : QString();
}

QString ReadCompanionFile(const QString& cardFileName) {
  const QString path = ExistingCompanionFile(cardFileName);
  if (path.isEmpty()) return {};
  // One line naming a file: a companion file of a megabyte is something else.
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(path, 1024 * 1024, bytes, error)) return {};
  // Only the first line counts. A line ends at CR LF, LF or a lone CR, as text files of the platform the
  // format comes from do.
  QByteArray line = bytes;
  qsizetype end = 0;
  while (end < line.size() && line[end] != '\r' && line[end] != '\n') ++end;
  line.truncate(end);
  // Written by this program as UTF-8 when the path needs it; older files are Windows-1252.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(line);
  return utf8.hasError() ? Cp1252::Decode(line) : decoded;
}

QString CompanionBackgroundFile(const QString& cardFileName) {
  const QString named = ReadCompanionFile(cardFileName);
  if (named.isEmpty() || !QFileInfo(named).isRelative()) return named;
  return QDir::cleanPath(QFileInfo(cardFileName).absoluteDir().filePath(named));
}

TFilerResult WriteCompanionFile(const QString& cardFileName, const QString& backgroundFile) {
  const QString existing = ExistingCompanionFile(cardFileName);
  if (backgroundFile.isEmpty()) {
    if (!existing.isEmpty() && !QFile::remove(existing))
      return TFilerResult::Failure(QStringLiteral("Cannot delete %1").arg(existing));
    return {};
  }
  // Windows-1252 as the format has it, unless those bytes would read back as
  // UTF-8 and so as another name ("\u00c3\u0160" is C3 8A in Windows-1252, which
  // is UTF-8 for "\u00ca"): then, as for a name outside Windows-1252, UTF-8.
  std::optional<QByteArray> ansi = Cp1252::Encode(backgroundFile);
  if (ansi && !IsAscii(*ansi) && IsUtf8(*ansi)) ansi.reset();
  const QByteArray text = ansi.value_or(backgroundFile.toUtf8()) + QByteArrayLiteral("\r\n");
  return WriteFileSafely(existing.isEmpty() ? CompanionFileName(cardFileName) : existing, text);
}

QString CardNotFoundMessage(const QString& path) {
  return QStringLiteral("Unable to open ") + path + QStringLiteral(": file not found");
}

QString CardOpenFailureMessage(const QString& path, const QString& reason) {
  const QString message =
      QStringLiteral("Unable to open ") + path + QStringLiteral(". Possibly corrupted, posibly not a ORV file");
  return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}
