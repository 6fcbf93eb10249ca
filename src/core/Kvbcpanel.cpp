// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvbcpanel.h"

#include "core/Kvbcshape.h"

#include <algorithm>
#include <map>

namespace {
// A function-local static exists from its first use, so tools can be registered at any point of
// start-up.
std::map<TLPanelState, TToolFactory>& Tools() {
  static std::map<TLPanelState, TToolFactory> tools;
  return tools;
}

// The name of the action that draws an object with a tool.
QString DrawActionName(TLPanelState state) {
  switch (state) {
    case psLabel: return QStringLiteral("New Text");
    case psSymbolLabel: return QStringLiteral("New Symbol");
    case psMultiLineLabel: return QStringLiteral("New Multi-line Text");
    case psRectangle: return QStringLiteral("New Rectangle");
    case psEllipse: return QStringLiteral("New Ellipse");
    case psRoundRectangle: return QStringLiteral("New Round Rectangle");
    case psLine: return QStringLiteral("New Line");
    case psImage: return QStringLiteral("New Clip Art");
    case psSuperShape: return QStringLiteral("New Supershape");
    case psBarcode: return QStringLiteral("New Barcode");
    case psPointing: break;
  }
  return {};
}

TToolFactory ShapeTool(TShapeType shape) {
  return {[shape](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
            auto* object = new TBCShapes(panel.Owner());
            object->SetShape(shape);
            object->Loaded();
            return object;
          },
          {}};
}
}  // namespace

const QString& PersonalFieldLabel(std::size_t field) {
  static const std::array<QString, 10> labels = {
      QStringLiteral("Name"),      QStringLiteral("Company"),   QStringLiteral("Title"),   QStringLiteral("Address 1"),
      QStringLiteral("Address 2"), QStringLiteral("Address 3"), QStringLiteral("Phone 1"), QStringLiteral("Phone 2"),
      QStringLiteral("E-mail"),    QStringLiteral("Fax")};
  return labels.at(field);
}

const QString& PersonalFieldKey(std::size_t field) {
  static const std::array<QString, 10> keys = {
      QStringLiteral("Name"),     QStringLiteral("Company"),  QStringLiteral("Title"),  QStringLiteral("Address1"),
      QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("Phone1"), QStringLiteral("Phone2"),
      QStringLiteral("Email"),    QStringLiteral("Fax")};
  return keys.at(field);
}

void RegisterCoreObjects() {
  ClassRegistry::Register(TKvLabelShapes::StaticClass());
  ClassRegistry::Register(TBCShapes::StaticClass());
  TKvBusinessCardPanel::RegisterTool(psRectangle, ShapeTool(stRectangle));
  TKvBusinessCardPanel::RegisterTool(psEllipse, ShapeTool(stEllipse));
  TKvBusinessCardPanel::RegisterTool(psRoundRectangle, ShapeTool(stRoundRect));
}

void TKvBusinessCardPanel::RegisterTool(TLPanelState state, TToolFactory factory) {
  Tools()[state] = std::move(factory);
}

bool TKvBusinessCardPanel::HasTool(TLPanelState state) { return Tools().count(state) > 0; }

TKvBusinessCardPanel::TKvBusinessCardPanel(TComponent* owner) : TKvBasePanel(owner) { RegisterCoreObjects(); }

const TClassInfo& TKvBusinessCardPanel::StaticClass() {
  static const TClassInfo info{QStringLiteral("TKvBusinessCardPanel"), &TKvBasePanel::StaticClass(), {}, {}};
  return info;
}

void TKvBusinessCardPanel::SetPanelState(TLPanelState state) {
  if (state == panelState_) return;
  panelState_ = state;
  SetPointing(state == psPointing);
  Screen::SetCursor(state == psPointing ? crDefault : crDrag);
}

void TKvBusinessCardPanel::CreateObject(TRect& rect) {
  if (rect.Right - rect.Left < 25) rect.Right = rect.Left + 50;
  if (rect.Bottom - rect.Top < 15) rect.Bottom = rect.Top + 15;
  drawnObject_ = nullptr;
  const auto it = Tools().find(panelState_);
  if (it == Tools().end() || !it->second.create) return;
  // The object, its dialog and its fitting to the text are one action.
  const TPanelAction action(*this, DrawActionName(panelState_));
  TKvGraphicControl* object = it->second.create(*this);
  if (!object) return;
  PlaceNewObject(object, rect);
  drawnObject_ = object;
  if (it->second.finish) it->second.finish(*this, *object);
}

TKvGraphicControl* TKvBusinessCardPanel::DrawnObject() const {
  const std::vector<TKvGraphicControl*> objects = Objects();
  return std::find(objects.begin(), objects.end(), drawnObject_) != objects.end() ? drawnObject_ : nullptr;
}
