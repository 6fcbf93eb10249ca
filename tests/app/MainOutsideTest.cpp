// SPDX-License-Identifier: GPL-3.0-or-later
// Cards named from outside the window: the card the program is started with,
// and cards a second copy hands over to the running one.

#include "MainFixture.h"
#include "core/Companion.h"
#include "platform/base/IniFile.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

using MainOutsideTest = MainFixture;

TEST_F(MainOutsideTest, TheStartupCardOpensInsteadOfTheMostRecentOne) {
  const QString recent = MakeCard(QStringLiteral("recent.orv"));
  TIniFile(IniFileName()).WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), recent);
  const QString card = testing_support::Fixture(QStringLiteral("cards/02-worked-example.orv"));
  window = std::make_unique<TMainScreen>();
  window->SetStartupCard(card);
  window->FormActivate();
  EXPECT_EQ(window->CardFileName(), card);
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - 02-worked-example.orv"));
  EXPECT_EQ(window->RecentFiles().Files().first(), card);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(ui->informations.isEmpty());
}

TEST_F(MainOutsideTest, AStartupCardThatCannotBeOpenedGivesTheMessageAndAnEmptyCard) {
  const QString recent = MakeCard(QStringLiteral("recent.orv"));
  TIniFile(IniFileName()).WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), recent);
  const QString corrupt = Saved(QStringLiteral("corrupt.orv"));
  WriteText(corrupt, "\x01TPF0\x0bTNoSuchThing");
  const QString missing = Saved(QStringLiteral("missing.orv"));
  const QString notACard = Saved(QStringLiteral("card.txt"));
  WriteText(notACard, "\x01\x00");
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {corrupt, CardOpenFailureMessage(corrupt)},
      {missing, CardNotFoundMessage(missing)},
      {notACard, QStringLiteral("Must be a ORV (Orvanel) file")},
  };
  for (const auto& c : cases) {
    ui->informations.clear();
    window = std::make_unique<TMainScreen>();
    window->SetStartupCard(c.path);
    window->FormActivate();
    EXPECT_EQ(ui->informations, QStringList{c.message}) << c.path.toStdString();
    EXPECT_TRUE(Panel().Objects().empty()) << c.path.toStdString();
    EXPECT_TRUE(window->CardFileName().isEmpty()) << c.path.toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel"));
  }
}

TEST_F(MainOutsideTest, AHandedOverCardAsksToSaveChangesFirstThenOpens) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  Draw(psEllipse, {150, 20}, {200, 80});
  ASSERT_TRUE(window->ChangesMade());
  const QString card = testing_support::Fixture(QStringLiteral("cards/03-shape-all-fields.orv"));
  ui->yesNoAnswers.push_back(false);  // discard the changes
  window->HandOverCard(card);
  // Opened from the event loop, not inside the request that brought it.
  EXPECT_TRUE(window->CardFileName().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([this, &card] { return window->CardFileName() == card; }, 2000));
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_TRUE(ui->questions[0].contains(QStringLiteral("Save changes?"))) << ui->questions[0].toStdString();
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_FALSE(window->ChangesMade());
}

TEST_F(MainOutsideTest, AHandedOverCardThatDoesNotExistLeavesTheCardAsItIs) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString missing = Saved(QStringLiteral("gone.orv"));
  window->HandOverCard(missing);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !ui->informations.isEmpty(); }, 2000));
  EXPECT_EQ(ui->informations, QStringList{CardNotFoundMessage(missing)});
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainOutsideTest, AHandedOverCardWaitsWhileADialogIsOpen) {
  Start();
  const QString first = MakeCard(QStringLiteral("first.orv"));
  const QString second = testing_support::Fixture(QStringLiteral("cards/02-worked-example.orv"));
  QDialog dialog(window.get());
  QStringList seenWhileOpen;
  QTimer::singleShot(0, &dialog, [&] {
    window->HandOverCard(first);
    window->HandOverCard(second);
    // Give the window time to try; the dialog is still open.
    QTest::qWait(500);
    seenWhileOpen << window->CardFileName();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(seenWhileOpen, QStringList{QString()});
  // Both cards are opened in turn once the dialog is gone; the later one stays.
  ASSERT_TRUE(QTest::qWaitFor([this, &second] { return window->CardFileName() == second; }, 3000));
  EXPECT_EQ(window->RecentFiles().Files().mid(0, 2), (QStringList{second, first}));
}

}  // namespace

namespace {

TEST_F(MainOutsideTest, ABackgroundNamedRelativelyIsFoundBesideTheCard) {
  Start();
  const QString card = MakeCard(QStringLiteral("card.orv"));
  QImage picture(336, 192, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  ASSERT_TRUE(picture.save(Saved(QStringLiteral("back.bmp")), "BMP"));
  WriteText(Saved(QStringLiteral("card.ORB")), "back.bmp\r\n");
  // The program's current folder is elsewhere.
  ASSERT_NE(QDir::current(), QDir(home.Path(QStringLiteral("saved"))));
  window->OpenCardFromOutside(card);
  EXPECT_EQ(window->CardFileName(), card);
  EXPECT_EQ(window->BackgroundFile(), Saved(QStringLiteral("back.bmp")));
  EXPECT_TRUE(ui->informations.isEmpty());
  // The picture is drawn: the card away from its one rectangle is yellow.
  Panel().PaintNow();
  EXPECT_EQ(Panel().Surface().pixelColor(200, 150), QColor(Qt::yellow));
}

}  // namespace
