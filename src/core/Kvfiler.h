// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes and reads card files: the tagged object stream that stores a card's
// design objects. The same encoding serves the clipboard file and cloning.
// Every object is written from its class's property table, in published
// order; reading creates each object by its registered class name.

#include "platform/base/Properties.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class TComponent;
class TPersistent;
class TWinControl;
class TKvBasePanel;
class TKvHandle;
class TKvGraphicControl;
class TStreamWriter;

// The outcome of a write or a read. On failure nothing was created and no
// file was replaced; message says what went wrong.
struct TFilerResult {
  bool ok = true;
  QString message;
  // Reading: why the card cannot be read, in words for its user, when that
  // is known (a kind of object this build does not know, a file too large);
  // empty for a card that is simply damaged.
  QString reason;
  // Reading: the objects created, in reading order, and the names the stream gave them.
  std::vector<TKvGraphicControl*> objects;
  std::vector<QString> storedNames;
  // Writing to memory: the stream (WriteFileSafely fills it; the card writers, which write pieces, do not).
  QByteArray bytes;

  explicit operator bool() const { return ok; }
  static TFilerResult Failure(QString message) {
    TFilerResult r;
    r.ok = false;
    r.message = std::move(message);
    return r;
  }
};

class TKvLabelObjectFiler {
 public:
  // The largest card file read, and the most objects and list lines one may hold. The file's size
  // bounds what a card can ask for; the objects are bounded so that the memory they take stays
  // within what a desktop has to spare (an object takes up to about 8 KB, so about 1 GB).
  static constexpr qsizetype kMaxFileSize = 64 * 1024 * 1024;
  static constexpr std::size_t kMaxObjects = 131072;
  static constexpr qsizetype kMaxListLines = 65536;

  // Files. Each is written to a temporary file beside the target and renamed
  // over it, so a failed write leaves the old file as it was.
  static TFilerResult SaveToFile(const TKvBasePanel& panel, const QString& fileName);
  // Nothing at all (the file is left unchanged) when the selection is empty.
  static TFilerResult SaveSelection(const TKvHandle& handle, const QString& fileName);
  static TFilerResult SaveObject(const TKvGraphicControl& object, const QString& fileName);
  // A file that does not exist reads as no objects.
  static TFilerResult LoadFromFile(TComponent* owner, TWinControl& panel, const QString& fileName);
  // As LoadFromFile, every object moved 15 pixels right and 15 down.
  static TFilerResult PasteFromFile(TComponent* owner, TWinControl& parent, const QString& fileName);

  // In memory.
  static QByteArray WriteObjects(const std::vector<const TKvGraphicControl*>& objects);
  // The same bytes as pieces that joined make them, each large data block a piece of its own that
  // shares the bytes its object holds (see TStreamWriter::Pieces).
  static std::vector<QByteArray> WriteObjectsInPieces(const std::vector<const TKvGraphicControl*>& objects);
  // The bytes a card file of the panel would hold (every object at 100 %), whatever the zoom of the view.
  static QByteArray WriteCard(const TKvBasePanel& panel);
  // The same bytes in pieces: the list's start, the pieces of each object (one, and one more for each
  // large data block, which shares the bytes its object holds), the list's end.
  static std::vector<QByteArray> WriteCardPieces(const TKvBasePanel& panel);
  static TFilerResult ReadObjects(TComponent* owner, TWinControl& parent, const QByteArray& bytes, bool paste = false);

  // Writes one object record (signature, class, name, properties, the two end markers).
  static void WriteObject(TStreamWriter& writer, const TKvGraphicControl& object);
  // Writes a list of object records, as a card file holds them.
  static void WriteList(TStreamWriter& writer, const std::vector<const TKvGraphicControl*>& objects);

 private:
  static TFilerResult ReadFile(TComponent* owner, TWinControl& parent, const QString& fileName, bool paste);
};

// Writes bytes to a file through a temporary file in the same folder.
TFilerResult WriteFileSafely(const QString& fileName, const QByteArray& bytes);

// Visits every published property of an object, base class first, nested
// objects' properties under their dotted file names ("Font.Color",
// "Items.Strings", "Picture.Data"). stored tells whether the writing rules
// (stored rule, default, empty) would write the value.
struct TPropertyVisit {
  QString fileName;
  const PropInfo* prop;
  PropValue value;
  bool stored;
};
void ForEachProperty(const TPersistent& object, const TClassInfo& cls,
                     const std::function<void(const TPropertyVisit&)>& visit);

// Writes one object into an in-memory stream and reads it back onto parent
// with the given owner, as "Clone" does. False when the copy could not be made.
bool DuplicateObject(TKvGraphicControl& object, TComponent* owner, TWinControl& parent);
