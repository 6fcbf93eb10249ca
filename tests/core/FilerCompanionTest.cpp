// SPDX-License-Identifier: GPL-3.0-or-later
// The companion file beside a card file that names its background picture.

#include "core/Companion.h"
#include "core/Kvfiler.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testing_support::ReadText;
using testing_support::WriteText;

TEST(FilerCompanion, NameReplacesTheExtensionFromTheLastDotOfTheFileName) {
  // A dot in a folder name is not an extension: "/home/a/v1.2/card" gains ".ORB" at its end. Both
  // kinds of slash separate folders.
  const std::pair<QString, QString> cases[] = {
      {"Smith.Jones.orv", "Smith.Jones.ORB"},
      {"C:\\Cards\\Smith.Jones.orv", "C:\\Cards\\Smith.Jones.ORB"},
      {"/home/a/cards/CARD.ORV", "/home/a/cards/CARD.ORB"},
      {"/home/a/v1.2/card", "/home/a/v1.2/card.ORB"},
      {"C:\\v1.2\\card", "C:\\v1.2\\card.ORB"},
  };
  for (const auto& [card, companion] : cases) EXPECT_EQ(CompanionFileName(card), companion) << card.toStdString();
}

TEST(FilerCompanion, WritesOneCrLfLineAndReadsTheFirstLineBack) {
  QTemporaryDir dir;
  const QString card = dir.filePath(QStringLiteral("Smith.Jones.orv"));
  const QString background = QStringLiteral("/pictures/bg/Sunset.bmp");
  ASSERT_TRUE(WriteCompanionFile(card, background).ok);
  EXPECT_EQ(ReadText(dir.filePath(QStringLiteral("Smith.Jones.ORB"))), QByteArray("/pictures/bg/Sunset.bmp\r\n"));
  EXPECT_EQ(ReadCompanionFile(card), background);

  WriteText(dir.filePath(QStringLiteral("Smith.Jones.ORB")), "C:\\ORV\\bg\\M\xFCller.wmf\r\nsecond line\r\n");
  EXPECT_EQ(ReadCompanionFile(card), QStringLiteral("C:\\ORV\\bg\\M\u00fcller.wmf"));
  WriteText(dir.filePath(QStringLiteral("Smith.Jones.ORB")), "/a/b.bmp\nsecond\n");
  EXPECT_EQ(ReadCompanionFile(card), QStringLiteral("/a/b.bmp"));
  // A lone CR ends the line too: the path never carries a line-end character.
  WriteText(dir.filePath(QStringLiteral("Smith.Jones.ORB")), "/a/c.bmp\rsecond\r\n");
  EXPECT_EQ(ReadCompanionFile(card), QStringLiteral("/a/c.bmp"));
}

TEST(FilerCompanion, KeepsPathsOutsideWindows1252) {
  QTemporaryDir dir;
  const QString card = dir.filePath(QStringLiteral("card.orv"));
  const QString background = QStringLiteral("/bilder/\u0141\u00f3d\u017a/\u65e5.bmp");
  ASSERT_TRUE(WriteCompanionFile(card, background).ok);
  EXPECT_EQ(ReadCompanionFile(card), background);
}

TEST(FilerCompanion, APathWhoseWindows1252BytesLookLikeUtf8ReadsBackTheSame) {
  QTemporaryDir dir;
  const QString card = dir.filePath(QStringLiteral("card.orv"));
  const struct {
    QString background;
    QByteArray written;
  } cases[] = {
      {QStringLiteral("/bg/M\u00fcller.bmp"), "/bg/M\xfcller.bmp\r\n"},                // Windows-1252 as ever
      {QStringLiteral("/bg/\u00c3\u0160.bmp"), "/bg/\xc3\x83\xc5\xa0.bmp\r\n"},        // C3 8A would read as U+00CA
      {QStringLiteral("/bg/CAF\u00c3\u00a9.bmp"), "/bg/CAF\xc3\x83\xc2\xa9.bmp\r\n"},  // C3 A9 would read as U+00E9
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteCompanionFile(card, c.background).ok);
    EXPECT_EQ(ReadText(dir.filePath(QStringLiteral("card.ORB"))).toHex(' '), c.written.toHex(' '));
    EXPECT_EQ(ReadCompanionFile(card), c.background);
  }
}

TEST(FilerCompanion, NoBackgroundDeletesTheOldCompanionWhateverTheCaseOfItsExtension) {
  QTemporaryDir dir;
  const QString card = dir.filePath(QStringLiteral("card.orv"));
  EXPECT_TRUE(ReadCompanionFile(card).isEmpty());
  EXPECT_TRUE(WriteCompanionFile(card, QString()).ok);
  WriteText(dir.filePath(QStringLiteral("card.orb")), "/x.bmp\r\n");
  EXPECT_EQ(ReadCompanionFile(card), QStringLiteral("/x.bmp"));
  // Saving with a background rewrites the existing file rather than adding a second one.
  ASSERT_TRUE(WriteCompanionFile(card, QStringLiteral("/y.bmp")).ok);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.orb")});
  ASSERT_TRUE(WriteCompanionFile(card, QString()).ok);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(FilerCompanion, ABackgroundNamedRelativelyIsTakenFromTheCardsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cards/bg")));
  const QString card = dir.filePath(QStringLiteral("cards/card.orv"));
  const QString companion = dir.filePath(QStringLiteral("cards/card.ORB"));
  const struct {
    QByteArray line;
    QString expected;
  } cases[] = {
      {"back.bmp\r\n", dir.filePath(QStringLiteral("cards/back.bmp"))},
      {"bg/back.bmp\r\n", dir.filePath(QStringLiteral("cards/bg/back.bmp"))},
      {"../back.bmp\r\n", dir.filePath(QStringLiteral("back.bmp"))},
      {"/pictures/back.bmp\r\n", QStringLiteral("/pictures/back.bmp")},
      {"\r\n", QString()},
  };
  for (const auto& c : cases) {
    WriteText(companion, c.line);
    EXPECT_EQ(CompanionBackgroundFile(card), c.expected) << c.line.constData();
  }
  QFile::remove(companion);
  EXPECT_TRUE(CompanionBackgroundFile(card).isEmpty());
}
