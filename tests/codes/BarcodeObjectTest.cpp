// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode object: its properties in the card file, Clone, the tool and
// its dialog with the live preview and warnings, and drawing on screen and in
// print as vectors.

#include "CodesFixture.h"
#include "codes/Kvbarcodeprop.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "print/CardExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

class BarcodeObjectTest : public CodesFixture {};

TEST_F(BarcodeObjectTest, EveryPropertyIsWrittenInItsOrderAndReadBack) {
  TKvBarcode* code = AddBarcode(20, 30, 96, 96, bsQRCode, QStringLiteral("{vCard}"));
  std::vector<const TKvGraphicControl*> objects{code};
  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects(objects);
  // Defaults included, after the base's properties, in the published order.
  qsizetype at = bytes.indexOf("Unselectable");
  ASSERT_GT(at, 0);
  for (const char* name : {"\x09Symbology\x07\x08"
                           "bsQRCode",
                           "\x04"
                           "Data",
                           "\x0A"
                           "ErrorLevel\x07\x08"
                           "elMedium",
                           "\x09"
                           "ForeColor",
                           "\x09"
                           "BackColor",
                           "\x08ShowText\x09"}) {
    const qsizetype next = bytes.indexOf(QByteArray(name), at);
    EXPECT_GT(next, at) << name;
    at = std::max(at, next);
  }

  code->SetSymbology(bsEAN13);
  code->SetData(QStringLiteral("400638133393"));
  code->SetErrorLevel(elHigh);
  code->SetForeColor(clNavy);
  code->SetBackColor(clYellow);
  code->SetShowText(false);
  const QByteArray changed = TKvLabelObjectFiler::WriteObjects(objects);
  TComponent owner2;
  TKvBusinessCardPanel other(&owner2);
  const TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner2, other, changed);
  ASSERT_TRUE(read.ok) << read.message.toStdString();
  ASSERT_EQ(read.objects.size(), 1u);
  const auto* back = dynamic_cast<const TKvBarcode*>(read.objects[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Symbology(), bsEAN13);
  EXPECT_EQ(back->Data(), QStringLiteral("400638133393"));
  EXPECT_EQ(back->ErrorLevel(), elHigh);
  EXPECT_EQ(back->ForeColor(), clNavy);
  EXPECT_EQ(back->BackColor(), clYellow);
  EXPECT_FALSE(back->ShowText());
  EXPECT_EQ(QRect(back->Left(), back->Top(), back->Width(), back->Height()), QRect(20, 30, 96, 96));
}

TEST_F(BarcodeObjectTest, CloneCopiesTheCode) {
  TKvBarcode* code = AddBarcode(20, 30, 80, 40, bsCode128, QStringLiteral("ORV-42"));
  code->SetForeColor(clMaroon);
  code->CloneObject();
  ASSERT_EQ(panel->Objects().size(), 2u);
  const auto* copy = dynamic_cast<const TKvBarcode*>(panel->Objects()[1]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Symbology(), bsCode128);
  EXPECT_EQ(copy->Data(), QStringLiteral("ORV-42"));
  EXPECT_EQ(copy->ForeColor(), clMaroon);
  EXPECT_EQ(copy->Top(), 55);
}

TEST_F(BarcodeObjectTest, TheToolOpensTheDialogWhoseChoicesTheCodeTakes) {
  bool previewed = false;
  ui->onModal = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TBarcodeProperties&>(dialog);
    EXPECT_EQ(d.DataEdit->toPlainText(), QStringLiteral("{vCard}"));
    const QImage before = d.Preview->pixmap().toImage();
    d.SymbologyCombo->setCurrentIndex(bsDataMatrix);
    d.DataEdit->setPlainText(QStringLiteral("Tel. "));
    d.DataEdit->moveCursor(QTextCursor::End);
    d.InsertCombo->setCurrentIndex(9);  // {Phone 1}
    emit d.InsertCombo->activated(9);
    EXPECT_EQ(d.DataEdit->toPlainText(), QStringLiteral("Tel. {Phone 1}"));
    EXPECT_FALSE(d.ErrorLevelCombo->isEnabled()) << "error correction is the QR code's";
    previewed = d.Preview->pixmap().toImage() != before;
    return kModalOk;
  };
  panel->SetPanelState(psBarcode);
  TRect r{10, 10, 130, 130};
  panel->CreateObject(r);
  ASSERT_EQ(panel->Objects().size(), 1u);
  auto* code = dynamic_cast<TKvBarcode*>(panel->Objects()[0]);
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(previewed) << "the preview follows the changes";
  EXPECT_EQ(code->Symbology(), bsDataMatrix);
  EXPECT_EQ(code->Data(), QStringLiteral("Tel. {Phone 1}"));
  EXPECT_EQ(code->EncodedData(), QStringLiteral("Tel. +1 555 0100"));
}

TEST_F(BarcodeObjectTest, TheDialogWarnsAndOffersMeCardWhenTheVCardGetsTooSmall) {
  panel->PersonalInfo()[1] = QStringLiteral("Example Engines Incorporated");
  panel->PersonalInfo()[3] = QStringLiteral("1 Long Road Name");
  panel->PersonalInfo()[4] = QStringLiteral("Somewhere Town");
  // 0.25 inch: far too small for a whole vCard.
  TKvBarcode* code = AddBarcode(10, 10, 72, 72, bsQRCode, QStringLiteral("{vCard}"));
  TBarcodeProperties dialog;
  dialog.Assign(*code);
  ASSERT_FALSE(dialog.Warnings().isEmpty());
  EXPECT_TRUE(dialog.Warnings().front().startsWith(QLatin1String("The QR Code's modules print")));
  EXPECT_FALSE(dialog.UseMeCardButton->isHidden());
  EXPECT_EQ(dialog.WarningsLabel->text(), dialog.Warnings().join(QLatin1Char('\n')));
  dialog.UseMeCardButton->click();
  EXPECT_EQ(dialog.DataEdit->toPlainText(), QStringLiteral("{MeCard}"));
  EXPECT_TRUE(dialog.UseMeCardButton->isHidden());
  // The object's own list says the same.
  EXPECT_EQ(code->ScanWarnings().front().left(27), QStringLiteral("The QR Code's modules print"));
}

TEST_F(BarcodeObjectTest, PrintsOneVectorGraphicSharedByEveryCard) {
  TKvBarcode* code = AddBarcode(48, 24, 96, 96, bsQRCode, QStringLiteral("https://example.org"));
  TRecordingReport report(600);
  code->PrintTo(report, 0.5, 0.25);
  code->PrintTo(report, 4.0, 0.25);
  ASSERT_EQ(report.Ops().size(), 2u);
  const ReportOp& op = report.Ops()[0];
  EXPECT_EQ(op.kind, ReportOp::StretchDraw);
  EXPECT_DOUBLE_EQ(op.args[0], 1.0);
  EXPECT_DOUBLE_EQ(op.args[3], 0.25 + 1.25);
  EXPECT_EQ(report.Ops()[1].graphic, op.graphic) << "one drawing for the run";
  // A code that cannot be encoded does not print.
  code->SetSymbology(bsEAN13);
  TRecordingReport none(600);
  code->PrintTo(none, 0, 0);
  EXPECT_TRUE(none.Ops().empty());

  // Exported as SVG the code is rectangles, never a picture of pixels.
  code->SetSymbology(bsQRCode);
  TExportOptions svg;
  svg.fileName = Path("card.svg");
  ASSERT_EQ(card_export::Export(*panel, svg), QString());
  const QByteArray bytes = testing_support::ReadText(svg.fileName);
  EXPECT_FALSE(bytes.contains("<image"));
  EXPECT_TRUE(bytes.contains("<path") || bytes.contains("<rect"));
}

TEST_F(BarcodeObjectTest, OnScreenTheCodeIsDrawnAtEveryZoom) {
  TKvBarcode* code = AddBarcode(48, 24, 96, 96, bsQRCode, QStringLiteral("Hello"));
  // 1 inch: 29 modules of 3.3 pixels; the finder's outer ring begins after 4 modules.
  panel->PaintNow();
  QImage surface = panel->Surface();
  EXPECT_EQ(surface.pixel(48 + 1, 24 + 1), qRgb(255, 255, 255)) << "quiet zone";
  EXPECT_EQ(surface.pixel(48 + 15, 24 + 15), qRgb(0, 0, 0)) << "finder pattern";
  panel->SetScaleFactor(2.0f);
  panel->PaintNow();
  surface = panel->Surface();
  EXPECT_EQ(code->Width(), 192);
  EXPECT_NEAR(code->SizeMm().width(), 25.4, 1e-6) << "the size on paper stays";
  EXPECT_EQ(surface.pixel(code->Left() + 30, code->Top() + 30), qRgb(0, 0, 0));
}

}  // namespace
