// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/PdfFile.h"

#include "platform/base/ProgramDir.h"
#include "platform/base/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <utility>

namespace {

// A job's PDF while it is made and handed to the queue.
const QString kJobFileTemplate = QStringLiteral("PrintJob-XXXXXX.pdf");

constexpr QIODevice::OpenMode kJobFileMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

}  // namespace

TPdfFile::TPdfFile(QString target) : target_(std::move(target)) {}

TPdfFile::~TPdfFile() = default;

bool TPdfFile::Open(QString& error) {
  engine_ = MakeFile(error);
  if (!engine_) return false;
  checked_ = std::make_unique<TCheckedWrites>(*engine_);
  return true;
}

void RemoveLeftoverJobFiles(const QString& folder) {
  const QDir dir(folder);
  const QString pattern = QString(kJobFileTemplate).replace(QStringLiteral("XXXXXX"), QStringLiteral("*"));
  for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(name));
}

QIODevice& TPdfFile::EngineDevice() { return *checked_; }

std::unique_ptr<QFileDevice> TPdfFile::MakeFile(QString& error) const {
  if (!target_.isEmpty()) {
    auto file = std::make_unique<QSaveFile>(target_);
    if (!OpenSafely(*file, error)) return nullptr;
    return file;
  }
  // In the program's folder, as its other temporary files; in the system's
  // when the program's takes no file.
  auto file = std::make_unique<QTemporaryFile>(ProgramDir() + kJobFileTemplate);
  QIODevice& device = *file;
  if (!device.open(kJobFileMode)) {
    file->setFileTemplate(QDir::tempPath() + QLatin1Char('/') + kJobFileTemplate);
    if (!device.open(kJobFileMode)) {
      error = QStringLiteral("The print job could not be written: ") + file->errorString();
      return nullptr;
    }
  }
  return file;
}

bool TPdfFile::Finish(const Assembly& assemble, QString& error) {
  const std::unique_ptr<TCheckedWrites> checked = std::move(checked_);
  std::unique_ptr<QFileDevice> engine = std::move(engine_);
  if (!checked || !checked->Flush()) {
    error = checked ? checked->Reason() : QStringLiteral("The PDF file could not be made");
    return false;
  }
  if (!assemble) {
    finished_ = std::move(engine);
    return Keep(error);
  }
  finished_ = MakeFile(error);
  if (!finished_) return false;
  if (!assemble(static_cast<int>(engine->handle()), *finished_, error)) {
    finished_.reset();
    return false;
  }
  // The engine's file goes before the finished one is renamed into place.
  engine.reset();
  return Keep(error);
}

bool TPdfFile::Keep(QString& error) {
  bool ok = true;
  if (auto* file = qobject_cast<QSaveFile*>(finished_.get())) {
    ok = CommitSafely(*file, error);
    finished_.reset();
  } else {
    finished_->close();
  }
  return ok;
}

QString TPdfFile::JobFileName() const { return finished_ ? finished_->fileName() : QString(); }
