// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PdfBoxes.h"

// Only the standard smart pointers of qpdf 11, none of its old holder type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QColorSpace>
#include <QDateTime>
#include <QUuid>
#include <exception>
#include <string>

namespace {

QPDFObjectHandle Box(const QRectF& r) {
  return QPDFObjectHandle::newArray(
      std::vector<QPDFObjectHandle>{QPDFObjectHandle::newReal(r.left(), 4), QPDFObjectHandle::newReal(r.top(), 4),
                                    QPDFObjectHandle::newReal(r.right(), 4), QPDFObjectHandle::newReal(r.bottom(), 4)});
}

std::string Utf8(const QString& s) { return s.toStdString(); }

QString XmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// The XMP packet: the same title, tool and dates as the info dictionary, and the PDF/X version.
QByteArray Xmp(const QString& title, const QString& date, const QString& id) {
  const QString xmp = QStringLiteral(
                          "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "  <rdf:Description rdf:about=\"\"\n"
                          "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                          "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                          "    xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"\n"
                          "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
                          "    xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\">\n"
                          "   <dc:format>application/pdf</dc:format>\n"
                          "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                          "   <xmp:CreatorTool>Orvanel</xmp:CreatorTool>\n"
                          "   <xmp:CreateDate>%2</xmp:CreateDate>\n"
                          "   <xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                          "   <xmp:MetadataDate>%2</xmp:MetadataDate>\n"
                          "   <xmpMM:DocumentID>uuid:%3</xmpMM:DocumentID>\n"
                          "   <xmpMM:InstanceID>uuid:%3</xmpMM:InstanceID>\n"
                          "   <xmpMM:VersionID>1</xmpMM:VersionID>\n"
                          "   <xmpMM:RenditionClass>default</xmpMM:RenditionClass>\n"
                          "   <pdf:Producer>Orvanel</pdf:Producer>\n"
                          "   <pdf:Trapped>False</pdf:Trapped>\n"
                          "   <pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>\n"
                          "  </rdf:Description>\n"
                          " </rdf:RDF>\n"
                          "</x:xmpmeta>\n"
                          "<?xpacket end=\"w\"?>")
                          .arg(XmlEscaped(title), date, id);
  return xmp.toUtf8();
}

void AddPdfxMarkers(QPDF& pdf, const QString& title) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString xmpDate = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
  const std::string infoDate = Utf8(now.toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")));
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);

  QPDFObjectHandle root = pdf.getRoot();
  QPDFObjectHandle icc = QPDFObjectHandle::newStream(&pdf, SrgbIccProfile().toStdString());
  icc.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
  QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
  intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
  intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFX"));
  intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
  intent.replaceKey("/OutputCondition", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
  intent.replaceKey("/RegistryName", QPDFObjectHandle::newString("http://www.color.org"));
  intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
  intent.replaceKey("/DestOutputProfile", icc);
  root.replaceKey("/OutputIntents",
                  QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{pdf.makeIndirectObject(intent)}));

  QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, Xmp(title, xmpDate, id).toStdString());
  metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
  metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
  root.replaceKey("/Metadata", metadata);

  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(Utf8(title)));
  info.replaceKey("/Creator", QPDFObjectHandle::newString("Orvanel"));
  info.replaceKey("/Producer", QPDFObjectHandle::newString("Orvanel"));
  info.replaceKey("/CreationDate", QPDFObjectHandle::newString(infoDate));
  info.replaceKey("/ModDate", QPDFObjectHandle::newString(infoDate));
  info.replaceKey("/Trapped", QPDFObjectHandle::newName("/False"));
  info.replaceKey("/GTS_PDFXVersion", QPDFObjectHandle::newString("PDF/X-4"));
}

}  // namespace

QByteArray SrgbIccProfile() { return QColorSpace(QColorSpace::SRgb).iccProfile(); }

QString SetPdfBoxes(QByteArray& bytes, const TPdfBoxes& boxes, bool pdfx, const QString& title) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("card.pdf", bytes.constData(), static_cast<size_t>(bytes.size()));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      QPDFObjectHandle h = page.getObjectHandle();
      h.replaceKey("/MediaBox", Box(boxes.media));
      h.replaceKey("/BleedBox", Box(boxes.bleed));
      h.replaceKey("/TrimBox", Box(boxes.trim));
      h.removeKey("/CropBox");
    }
    if (pdfx) AddPdfxMarkers(pdf, title);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    if (pdfx) writer.setMinimumPDFVersion("1.6");
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    bytes = QByteArray(reinterpret_cast<const char*>(out->getBuffer()), static_cast<qsizetype>(out->getSize()));
    return {};
  } catch (const std::exception& e) {
    return QStringLiteral("The print-shop boxes could not be written: %1").arg(QString::fromStdString(e.what()));
  }
}

namespace {

QRectF ReadBox(QPDFObjectHandle page, const char* key) {
  QPDFObjectHandle box = page.getKey(key);
  if (!box.isArray() || box.getArrayNItems() != 4) return {};
  double v[4];
  for (int i = 0; i < 4; ++i) {
    QPDFObjectHandle n = box.getArrayItem(i);
    if (!n.isNumber()) return {};
    v[i] = n.getNumericValue();
  }
  return QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
}

QByteArray StreamBytes(QPDFObjectHandle stream) {
  if (!stream.isStream()) return {};
  const std::shared_ptr<Buffer> data = stream.getStreamData();
  return QByteArray(reinterpret_cast<const char*>(data->getBuffer()), static_cast<qsizetype>(data->getSize()));
}

}  // namespace

std::optional<TPdfFacts> ReadPdfFacts(const QByteArray& bytes) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("read.pdf", bytes.constData(), static_cast<size_t>(bytes.size()));
    TPdfFacts facts;
    facts.version = QString::fromStdString(pdf.getPDFVersion());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      TPdfFacts::Page p;
      QPDFObjectHandle h = page.getObjectHandle();
      p.boxes.media = ReadBox(h, "/MediaBox");
      p.boxes.bleed = ReadBox(h, "/BleedBox");
      p.boxes.trim = ReadBox(h, "/TrimBox");
      for (auto& [name, image] : page.getImages()) {
        QPDFObjectHandle width = image.getDict().getKey("/Width");
        if (width.isInteger()) p.imageWidths.push_back(static_cast<int>(width.getIntValue()));
      }
      facts.pages.push_back(p);
    }
    QPDFObjectHandle intents = pdf.getRoot().getKey("/OutputIntents");
    if (intents.isArray() && intents.getArrayNItems() > 0) {
      QPDFObjectHandle intent = intents.getArrayItem(0);
      if (intent.getKey("/S").isName())
        facts.outputIntentSubtype = QString::fromStdString(intent.getKey("/S").getName());
      facts.outputProfile = StreamBytes(intent.getKey("/DestOutputProfile"));
    }
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary() && info.getKey("/GTS_PDFXVersion").isString())
      facts.pdfxVersion = QString::fromStdString(info.getKey("/GTS_PDFXVersion").getUTF8Value());
    facts.xmp = StreamBytes(pdf.getRoot().getKey("/Metadata"));
    return facts;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
