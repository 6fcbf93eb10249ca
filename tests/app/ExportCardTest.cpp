// SPDX-License-Identifier: GPL-3.0-or-later
// The Export command: the dialog's choices reach the file, a cancelled
// dialog writes nothing, and a failed export says why.

#include "AppFixture.h"
#include "TestSupport.h"
#include "app/ExportCard.h"
#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QSpinBox>

namespace {

class ExportCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    auto* box = new TBCShapes(&owner);
    box->Loaded();
    box->Brush().SetColor(clBlue);
    panel->PlaceNewObject(box, {0, 0, 100, 50});
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ScopedUI ui;
  ScopedProgramFolder folder;
};

TEST_F(ExportCardTest, TheDialogsChoicesMakeTheFile) {
  ui->onModal = [](QDialog& d) {
    auto& dialog = dynamic_cast<TExportCard&>(d);
    EXPECT_FALSE(dialog.DpiEdit->isEnabled()) << "PDF is chosen first; resolution is for PNG";
    dialog.FormatBox->setCurrentIndex(1);
    EXPECT_TRUE(dialog.DpiEdit->isEnabled());
    dialog.DpiEdit->setValue(150);
    dialog.TransparentCheck->setChecked(true);
    return kModalOk;
  };
  ui->saveFileNames.push_back(folder.Path(QStringLiteral("logo")));
  ASSERT_TRUE(ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(), nullptr));
  ASSERT_EQ(ui->fileDialogs.size(), 1u);
  EXPECT_EQ(ui->fileDialogs[0].defaultExtension, QStringLiteral("png"));
  const QImage image(folder.Path(QStringLiteral("logo.png")));
  EXPECT_EQ(image.size(), QSize(525, 300));
  EXPECT_EQ(qAlpha(image.pixel(500, 290)), 0);
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("The card was exported to ") +
                                          QDir::toNativeSeparators(folder.Path(QStringLiteral("logo.png")))});
}

TEST_F(ExportCardTest, TheSaveDialogProposesTheCardsNameAndTheLastChoicesComeBack) {
  const QString card = folder.Path(QStringLiteral("cards/Ann Smith.orv"));
  QDir().mkpath(folder.Path(QStringLiteral("cards")));
  ui->onModal = [](QDialog& d) {
    auto& dialog = dynamic_cast<TExportCard&>(d);
    dialog.FormatBox->setCurrentIndex(1);
    dialog.DpiEdit->setValue(150);
    dialog.TransparentCheck->setChecked(true);
    return kModalOk;
  };
  ui->saveFileNames.push_back(QString());  // the save dialog cancelled
  EXPECT_FALSE(ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(QStringLiteral("saved")), nullptr, card));
  ASSERT_EQ(ui->fileDialogs.size(), 1u);
  EXPECT_EQ(ui->fileDialogs[0].fileName, QStringLiteral("Ann Smith.png"));
  EXPECT_EQ(QDir(ui->fileDialogs[0].folder), QDir(folder.Path(QStringLiteral("cards"))));
  // A card never saved: "Card" in the folder given.
  ui->saveFileNames.push_back(QString());
  ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(QStringLiteral("saved")), nullptr);
  EXPECT_EQ(ui->fileDialogs.back().fileName, QStringLiteral("Card.png"));
  EXPECT_EQ(ui->fileDialogs.back().folder, folder.Path(QStringLiteral("saved")));
  // The next dialog opens on the choices of the last one.
  TExportCard again(nullptr);
  EXPECT_EQ(again.Format(), TExportFormat::Png);
  EXPECT_EQ(again.DpiEdit->value(), 150);
  EXPECT_TRUE(again.TransparentCheck->isChecked());
}

TEST_F(ExportCardTest, TheResolutionBoxKeepsToTheResolutionsAPngCanHave) {
  ui->onModal = [](QDialog& d) {
    auto& dialog = dynamic_cast<TExportCard&>(d);
    dialog.FormatBox->setCurrentIndex(1);
    const std::pair<int, int> typedAndKept[] = {{35, 36}, {36, 36}, {2400, 2400}, {2401, 2400}};
    for (const auto& [typed, kept] : typedAndKept) {
      dialog.DpiEdit->setValue(typed);
      EXPECT_EQ(dialog.DpiEdit->value(), kept) << typed << " dpi typed";
    }
    dialog.DpiEdit->setValue(36);
    return kModalOk;
  };
  ui->saveFileNames.push_back(folder.Path(QStringLiteral("small.png")));
  ASSERT_TRUE(ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(), nullptr));
  EXPECT_EQ(QImage(folder.Path(QStringLiteral("small.png"))).size(), QSize(126, 72));
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("The card was exported to ") +
                                          QDir::toNativeSeparators(folder.Path(QStringLiteral("small.png")))});
}

TEST_F(ExportCardTest, CancelWritesNothingAndAFailureSaysWhy) {
  ui->saveFileNames.push_back(folder.Path(QStringLiteral("never.pdf")));
  EXPECT_FALSE(ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(), nullptr));  // the dialog cancelled
  EXPECT_TRUE(ui->fileDialogs.empty());

  ui->onModal = [](QDialog&) { return kModalOk; };
  ui->saveFileNames.clear();
  ui->saveFileNames.push_back(folder.Path(QStringLiteral("missing folder/card.pdf")));
  EXPECT_FALSE(ExportCardCommand(*panel, 3.5, 2.0, QString(), folder.Path(), nullptr));
  ASSERT_EQ(ui->informations.size(), 1);
  EXPECT_TRUE(ui->informations[0].startsWith(QStringLiteral("Cannot write"))) << ui->informations[0].toStdString();
  EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("never.pdf"))));
}

}  // namespace
