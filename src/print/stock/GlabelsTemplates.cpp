// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/stock/GlabelsTemplates.h"

#include "platform/base/SafeRead.h"
#include "platform/graphics/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <map>
#include <optional>

namespace {

// The paper of a template's size attribute; the custom code with its size for "Other".
struct Paper {
  int code = 0;
  double width = 0, height = 0;
};

std::optional<Paper> PaperOf(const QXmlStreamAttributes& a) {
  const QString size = a.value(QLatin1String("size")).toString();
  static const std::map<QString, int> codes = {
      {QStringLiteral("US-Letter"), kPaperLetter},
      {QStringLiteral("US-Legal"), kPaperLegal},
      {QStringLiteral("A3"), kPaperA3},
      {QStringLiteral("A4"), kPaperA4},
      {QStringLiteral("A5"), kPaperA5},
      {QStringLiteral("B5"), kPaperB5},
  };
  if (const auto it = codes.find(size); it != codes.end()) return Paper{it->second};
  if (size != QLatin1String("Other")) return std::nullopt;
  Paper p{kPaperCustom};
  if (!ParseTemplateLength(a.value(QLatin1String("width")).toString(), p.width) ||
      !ParseTemplateLength(a.value(QLatin1String("height")).toString(), p.height))
    return std::nullopt;
  // A size the program knows by name prints as that paper.
  for (const int code : {kPaperLetter, kPaperLegal, kPaperA3, kPaperA4, kPaperA5, kPaperB5, kPaperJisB5}) {
    const QSizeF s = PaperSizeInches(code);
    if (std::abs(s.width() - p.width) < 0.02 && std::abs(s.height() - p.height) < 0.02) return Paper{code};
  }
  return p;
}

// One template element as read, before it is judged.
struct Template {
  QString brand, part, equiv, description;
  std::optional<Paper> paper;
  bool businessCard = false;
  int rectangles = 0;   // rectangular card shapes
  int otherShapes = 0;  // round, elliptic, CD or continuous shapes
  int layouts = 0;
  bool lengthsOk = true;
  double width = 0, height = 0;
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0, dx = 0, dy = 0;
  QStringList aliases;  // from Alias elements of older files
};

std::optional<TStock> Judge(const Template& t, const QString& origin, TStockSource source) {
  if (!t.paper || t.rectangles != 1 || t.otherShapes || t.layouts != 1 || !t.lengthsOk) return std::nullopt;
  if (t.nx < 1 || t.nx > kLayoutMaxAcross || t.ny < 1 || t.ny > kLayoutMaxDown) return std::nullopt;
  TStock s;
  s.brand = t.brand;
  s.part = t.part;
  s.aliases = t.aliases;
  s.description = t.description;
  s.businessCard = t.businessCard;
  s.source = source;
  s.origin = origin;
  TSheetLayout& l = s.layout;
  l.Width = static_cast<float>(t.width);
  l.Height = static_cast<float>(t.height);
  l.Across = t.nx;
  l.Down = t.ny;
  l.LeftMargin = static_cast<float>(t.x0);
  l.TopMargin = static_cast<float>(t.y0);
  // A single row or column has no pitch of its own: the card's size stands
  // for it. A pitch a rounding short of the card (a few hundredths of a
  // millimetre, as some files give it) is taken as the card's size.
  const auto pitch = [](int count, double step, double size) {
    return static_cast<float>(count < 2 || (step < size && step > size - 0.002) ? std::max(step, size) : step);
  };
  l.HPitch = pitch(t.nx, t.dx, t.width);
  l.VPitch = pitch(t.ny, t.dy, t.height);
  l.Papersize = t.paper->code;
  if (t.paper->code == kPaperCustom) {
    l.PaperWidth = static_cast<float>(t.paper->width);
    l.PaperHeight = static_cast<float>(t.paper->height);
  }
  l.PredefLayout = -1;
  l.StockName = s.Name();
  if (!LayoutProblem(l).isEmpty()) return std::nullopt;
  // Cards that reach past the paper's edge cannot be printed either.
  const QSizeF paper = PaperInches(l);
  const double right = l.LeftMargin + (l.Across - 1) * l.HPitch + l.Width;
  const double bottom = l.TopMargin + (l.Down - 1) * l.VPitch + l.Height;
  if (right > paper.width() + 0.01 || bottom > paper.height() + 0.01) return std::nullopt;
  return s;
}

double Length(const QXmlStreamAttributes& a, const char* name, bool& ok) {
  double inches = 0;
  if (!ParseTemplateLength(a.value(QLatin1String(name)).toString(), inches)) ok = false;
  return inches;
}

int Count(const QXmlStreamAttributes& a, const char* name, bool& ok) {
  bool parsed = false;
  const int n = a.value(QLatin1String(name)).toInt(&parsed);
  if (!parsed) ok = false;
  return n;
}

}  // namespace

bool ParseTemplateLength(const QString& text, double& inches) {
  static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(in|mm|cm|pc|pt)?\\s*$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return false;
  const double value = m.captured(1).toDouble();
  const QString unit = m.captured(2);
  if (unit == QLatin1String("in"))
    inches = value;
  else if (unit == QLatin1String("mm"))
    inches = value / 25.4;
  else if (unit == QLatin1String("cm"))
    inches = value / 2.54;
  else if (unit == QLatin1String("pc"))
    inches = value / 6.0;
  else
    inches = value / 72.0;
  return std::isfinite(inches) && inches <= 1000.0;
}

TTemplateReadResult ReadTemplates(const QByteArray& bytes, const QString& name, TStockSource source,
                                  const TTemplateLimits& limits) {
  TTemplateReadResult result;
  result.files = 1;
  if (bytes.size() > limits.maxFileBytes) {
    result.errors << QStringLiteral("%1 line 1: the file is larger than %2 bytes").arg(name).arg(limits.maxFileBytes);
    return result;
  }
  QXmlStreamReader xml(bytes);
  int elements = 0, depth = 0;
  std::optional<Template> current;
  int templateDepth = -1;
  std::vector<Template> equivalents;
  const auto fail = [&](const QString& what) {
    result.errors << QStringLiteral("%1 line %2: %3").arg(name).arg(xml.lineNumber()).arg(what);
  };
  const auto finish = [&](const Template& t) {
    if (!t.equiv.isEmpty()) {
      equivalents.push_back(t);
      return;
    }
    if (auto stock = Judge(t, name, source)) {
      result.stocks.push_back(std::move(*stock));
      result.offered += 1 + static_cast<int>(t.aliases.size());
    } else {
      result.skipped += 1 + static_cast<int>(t.aliases.size());
    }
  };
  bool failed = false;
  while (!xml.atEnd() && !failed) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      --depth;
      if (current && depth == templateDepth) {
        finish(*current);
        current.reset();
      }
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    ++depth;
    if (++elements > limits.maxElements) {
      fail(QStringLiteral("more than %1 elements").arg(limits.maxElements));
      failed = true;
      break;
    }
    if (depth > limits.maxDepth) {
      fail(QStringLiteral("elements nested deeper than %1").arg(limits.maxDepth));
      failed = true;
      break;
    }
    const QStringView tag = xml.name();
    const QXmlStreamAttributes a = xml.attributes();
    if (tag == QLatin1String("Template")) {
      if (current) {
        fail(QStringLiteral("a template inside a template"));
        failed = true;
        break;
      }
      current = Template{};
      templateDepth = depth - 1;
      current->brand = a.value(QLatin1String("brand")).toString().trimmed().left(100);
      current->part = a.value(QLatin1String("part")).toString().trimmed().left(100);
      current->equiv = a.value(QLatin1String("equiv")).toString().trimmed().left(100);
      current->description = (a.hasAttribute(QLatin1String("_description")) ? a.value(QLatin1String("_description"))
                                                                            : a.value(QLatin1String("description")))
                                 .toString()
                                 .left(200);
      current->paper = PaperOf(a);
      current->businessCard = current->description.contains(QLatin1String("business card"), Qt::CaseInsensitive);
      continue;
    }
    if (!current) continue;
    if (tag == QLatin1String("Meta")) {
      if (a.value(QLatin1String("category")) == QLatin1String("business-card")) current->businessCard = true;
    } else if (tag == QLatin1String("Alias")) {
      const QString part = a.value(QLatin1String("part")).toString().trimmed().left(100);
      if (!part.isEmpty() && current->aliases.size() < 1000) current->aliases << part;
    } else if (tag == QLatin1String("Label-rectangle")) {
      ++current->rectangles;
      current->width = Length(a, "width", current->lengthsOk);
      current->height = Length(a, "height", current->lengthsOk);
    } else if (tag.startsWith(QLatin1String("Label-"))) {
      ++current->otherShapes;
    } else if (tag == QLatin1String("Layout")) {
      ++current->layouts;
      bool& ok = current->lengthsOk;
      current->nx = Count(a, "nx", ok);
      current->ny = Count(a, "ny", ok);
      current->x0 = Length(a, "x0", ok);
      current->y0 = Length(a, "y0", ok);
      current->dx = Length(a, "dx", ok);
      current->dy = Length(a, "dy", ok);
    }
  }
  if (!failed && xml.hasError()) fail(xml.errorString());
  // What a broken file held before the fault is kept: the templates read in whole are sound.
  if (current) ++result.skipped;
  // Looked up by brand and part, so that a file of many equivalents is no square of work.
  std::map<std::pair<QString, QString>, std::size_t> offeredByName;
  for (std::size_t i = 0; i < result.stocks.size(); ++i)
    offeredByName.emplace(std::make_pair(result.stocks[i].brand, result.stocks[i].part), i);
  for (const Template& e : equivalents) {
    const auto base = offeredByName.find(std::make_pair(e.brand, e.equiv));
    if (base != offeredByName.end() && !e.part.isEmpty()) {
      result.stocks[base->second].aliases << e.part;
      ++result.offered;
    } else {
      ++result.skipped;
    }
  }
  return result;
}

TTemplateReadResult ReadTemplateFile(const QString& path, TStockSource source, const TTemplateLimits& limits) {
  QByteArray bytes;
  QString error;
  const QString name = QFileInfo(path).fileName();
  if (!ReadRegularFile(path, limits.maxFileBytes, bytes, error)) {
    TTemplateReadResult result;
    result.files = 1;
    result.errors << QStringLiteral("%1 line 1: %2").arg(name, error);
    return result;
  }
  return ReadTemplates(bytes, name, source, limits);
}

TTemplateReadResult ReadTemplateFolder(const QString& folder, const TTemplateLimits& limits) {
  TTemplateReadResult all;
  const QStringList files = QDir(folder).entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
  // At most a few hundred files, as the data package installs a few dozen.
  for (qsizetype i = 0; i < files.size() && i < 500; ++i) {
    TTemplateReadResult one = ReadTemplateFile(QDir(folder).filePath(files[i]), TStockSource::Glabels, limits);
    for (TStock& s : one.stocks) all.stocks.push_back(std::move(s));
    all.offered += one.offered;
    all.skipped += one.skipped;
    all.errors << one.errors;
    all.files += one.files;
  }
  return all;
}

QString InstalledTemplateFolder() {
  // The data package installs into the system's shared data folders (XDG_DATA_DIRS).
  return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("libglabels-3.0/templates"),
                                QStandardPaths::LocateDirectory);
}

QByteArray WriteTemplates(const std::vector<TStock>& stocks) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("Glabels-templates"));
  const auto in = [](double inches) { return QString::number(inches, 'f', 4) + QStringLiteral("in"); };
  for (const TStock& s : stocks) {
    const TSheetLayout& l = s.layout;
    xml.writeStartElement(QStringLiteral("Template"));
    xml.writeAttribute(QStringLiteral("brand"), s.brand);
    xml.writeAttribute(QStringLiteral("part"), s.part);
    static const std::map<int, QString> names = {
        {kPaperLetter, QStringLiteral("US-Letter")},
        {kPaperLegal, QStringLiteral("US-Legal")},
        {kPaperA3, QStringLiteral("A3")},
        {kPaperA4, QStringLiteral("A4")},
        {kPaperA5, QStringLiteral("A5")},
        {kPaperB5, QStringLiteral("B5")},
    };
    const auto known = names.find(l.Papersize);
    if (known != names.end()) {
      xml.writeAttribute(QStringLiteral("size"), known->second);
    } else {
      const QSizeF paper = l.Papersize == kPaperCustom
                               ? QSizeF(l.PaperWidth, l.PaperHeight)
                               : PaperSizeInches(KnownPaperCode(l.Papersize) ? l.Papersize : kPaperA4);
      xml.writeAttribute(QStringLiteral("size"), QStringLiteral("Other"));
      xml.writeAttribute(QStringLiteral("width"), in(paper.width()));
      xml.writeAttribute(QStringLiteral("height"), in(paper.height()));
    }
    xml.writeAttribute(QStringLiteral("description"), s.description);
    if (s.businessCard) {
      xml.writeEmptyElement(QStringLiteral("Meta"));
      xml.writeAttribute(QStringLiteral("category"), QStringLiteral("business-card"));
    }
    xml.writeStartElement(QStringLiteral("Label-rectangle"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("width"), in(l.Width));
    xml.writeAttribute(QStringLiteral("height"), in(l.Height));
    xml.writeEmptyElement(QStringLiteral("Layout"));
    xml.writeAttribute(QStringLiteral("nx"), QString::number(l.Across));
    xml.writeAttribute(QStringLiteral("ny"), QString::number(l.Down));
    xml.writeAttribute(QStringLiteral("x0"), in(l.LeftMargin));
    xml.writeAttribute(QStringLiteral("y0"), in(l.TopMargin));
    xml.writeAttribute(QStringLiteral("dx"), in(l.HPitch));
    xml.writeAttribute(QStringLiteral("dy"), in(l.VPitch));
    xml.writeEndElement();
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}
