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
#include <QStringList>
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
  // A dot counts only after the last separator: "cards.old/Smith" has no extension and becomes
  // "cards.old/Smith.ORB".
  const qsizetype dot = cardFileName.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? cardFileName.left(dot) : cardFileName;
  return stem + QStringLiteral(".ORB");
}

QString ExistingCompanionFile(const QString& cardFileName) {
  const QString wanted = CompanionFileName(cardFileName);
  if (QFileInfo::exists(wanted)) return wanted;
  const QFileInfo info(wanted);
  // Only the file name is matched loosely; the folder is used as given.
  const QString found = ResolveCaseInsensitive(info.path(), info.fileName());
  return QFileInfo::exists(found) ? found : QString();
}

namespace {

// The lines of the companion file, each decoded: UTF-8 when the bytes are, else Windows-1252. A line ends
// at CR LF, LF or a lone CR, as text files of the platform the format comes from do.
QStringList CompanionLines(const QString& cardFileName) {
  const QString path = ExistingCompanionFile(cardFileName);
  if (path.isEmpty()) return {};
  // A line or two naming files: a companion file of a megabyte is something else.
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(path, 1024 * 1024, bytes, error)) return {};
  QStringList lines;
  qsizetype start = 0;
  while (start <= bytes.size()) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const QByteArray line = bytes.mid(start, end - start);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(line);
    lines << (utf8.hasError() ? Cp1252::Decode(line) : decoded);
    if (end >= bytes.size()) break;
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

const QString kBackKey = QStringLiteral("Back=");

// The raw "Back=" value: the back's file as written.
QString ReadCompanionBack(const QString& cardFileName) {
  const QStringList lines = CompanionLines(cardFileName);
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (lines[i].startsWith(kBackKey, Qt::CaseInsensitive)) return lines[i].mid(kBackKey.size()).trimmed();
  return {};
}

// A name as the companion file writes it: Windows-1252 as the format has it, unless those bytes would read
// back as UTF-8 and so as another name ("\u00c3\u0160" is C3 8A in Windows-1252, which is UTF-8 for
// "\u00ca"): then, as for a name outside Windows-1252, UTF-8.
QByteArray EncodeName(const QString& name) {
  std::optional<QByteArray> ansi = Cp1252::Encode(name);
  if (ansi && !IsAscii(*ansi) && IsUtf8(*ansi)) ansi.reset();
  return ansi.value_or(name.toUtf8());
}

// A file as the card names it: the bare name when it lies in the card's folder.
QString RelativeToCard(const QString& cardFileName, const QString& file) {
  const QFileInfo card(cardFileName), info(file);
  if (info.isRelative()) return file;
  if (card.absoluteDir() == info.absoluteDir()) return info.fileName();
  return QDir::cleanPath(info.absoluteFilePath());
}

// The file a companion line names as a path to open: relative names from the card's folder.
QString FromCard(const QString& cardFileName, const QString& named) {
  if (named.isEmpty() || !QFileInfo(named).isRelative()) return named;
  return QDir::cleanPath(QFileInfo(cardFileName).absoluteDir().filePath(named));
}

}  // namespace

QString ReadCompanionFile(const QString& cardFileName) {
  const QStringList lines = CompanionLines(cardFileName);
  return lines.isEmpty() ? QString() : lines.first();
}

QString CompanionBackFile(const QString& cardFileName) {
  return FromCard(cardFileName, ReadCompanionBack(cardFileName));
}

QString CompanionBackgroundFile(const QString& cardFileName) {
  return FromCard(cardFileName, ReadCompanionFile(cardFileName));
}

TFilerResult WriteCompanionFile(const QString& cardFileName, const QString& backgroundFile) {
  return WriteCompanionFile(cardFileName, backgroundFile, CompanionBackFile(cardFileName));
}

TFilerResult WriteCompanionFile(const QString& cardFileName, const QString& backgroundFile, const QString& backFile) {
  const QString existing = ExistingCompanionFile(cardFileName);
  if (backgroundFile.isEmpty() && backFile.isEmpty()) {
    if (!existing.isEmpty() && !QFile::remove(existing))
      return TFilerResult::Failure(QStringLiteral("Cannot delete %1").arg(existing));
    return {};
  }
  QByteArray text = EncodeName(backgroundFile) + QByteArrayLiteral("\r\n");
  if (!backFile.isEmpty())
    text += kBackKey.toLatin1() + EncodeName(RelativeToCard(cardFileName, backFile)) + QByteArrayLiteral("\r\n");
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
