// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a PDF run's bytes go while the run is made, so that a document of
// any length goes to the disk as it grows instead of into memory. The PDF
// engine writes into a file of its own; when cards are placed as forms, the
// finished document is put together from that file into a second one. For a
// PDF file both lie beside the target (without a name where the file system
// allows, so that a run that is killed leaves nothing behind), and the
// finished one is renamed over the target only when every byte of it reached
// the disk. For a queue's job both are temporary files in the program's
// folder. When anything fails, and when the run is dropped, the temporary
// files go with this object and the target stays as it was.

#include <QString>
#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;
class TCheckedWrites;

// Removes the queue job files a run that was killed left in folder (the
// program's folder); for the start of the program, when no run of its own
// can be under way there.
void RemoveLeftoverJobFiles(const QString& folder);

class TPdfFile {
 public:
  // Puts the document together: reads the engine's PDF from the open file
  // engineFile (a descriptor) and writes the finished one to out.
  using Assembly = std::function<bool(int engineFile, QIODevice& out, QString& error)>;

  // A file that replaces target, or a queue's job when target is empty.
  explicit TPdfFile(QString target);
  ~TPdfFile();

  // Opens the engine's file; false with the reason when it cannot.
  bool Open(QString& error);
  // What the engine writes into, once open.
  QIODevice& EngineDevice();
  // The engine ended: the document is its PDF as it is, or what assemble puts
  // together when given; a file is renamed over its target. False with the
  // reason when the engine's writes, the assembly or the rename failed.
  bool Finish(const Assembly& assemble, QString& error);
  // A queue's job, once finished: the document's file, there while this is.
  QString JobFileName() const;

 private:
  std::unique_ptr<QFileDevice> MakeFile(QString& error) const;
  bool Keep(QString& error);

  QString target_;
  std::unique_ptr<QFileDevice> engine_;
  std::unique_ptr<TCheckedWrites> checked_;
  std::unique_ptr<QFileDevice> finished_;
};
