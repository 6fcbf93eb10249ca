// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card panel: the design panel the main window shows. It holds the
// active drawing tool, creates the tool's object where the user drew, and
// carries the user's personal information for card text objects.

#include "core/Kvbasepnl.h"

#include <array>
#include <functional>

enum TLPanelState {
  psPointing,
  psLabel,
  psSymbolLabel,
  psMultiLineLabel,
  psRectangle,
  psEllipse,
  psRoundRectangle,
  psLine,
  psImage,
  psSuperShape,
  psBarcode
};

// Name, Company, Title, Address1, Address2, Address3, Phone1, Phone2, Email, Fax.
struct TPersonalInfo {
  std::array<QString, 10> fields;
  QString& operator[](std::size_t i) { return fields[i]; }
  const QString& operator[](std::size_t i) const { return fields[i]; }
  bool operator==(const TPersonalInfo&) const = default;
};

// The ten fields as the personal-information dialog labels them: "Name", …, "Address 1", …, "E-mail", "Fax".
const QString& PersonalFieldLabel(std::size_t field);
// The ten fields' keys in the preferences file's section "Personal": "Name", …, "Address1", …, "Email", "Fax".
const QString& PersonalFieldKey(std::size_t field);

class TKvBusinessCardPanel;

// How a drawing tool makes its object: create and prepare it, then (after the
// panel placed it) finish it, e.g. by opening the object's dialog.
struct TToolFactory {
  std::function<TKvGraphicControl*(TKvBusinessCardPanel& panel)> create;
  std::function<void(TKvBusinessCardPanel& panel, TKvGraphicControl& object)> finish;
};

class TKvBusinessCardPanel : public TKvBasePanel {
 public:
  explicit TKvBusinessCardPanel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TLPanelState PanelState() const { return panelState_; }
  void SetPanelState(TLPanelState state);
  TPersonalInfo& PersonalInfo() { return personalInfo_; }
  const TPersonalInfo& PersonalInfo() const { return personalInfo_; }

  void CreateObject(TRect& rect) override;
  // The object the last drawing made, while it is still on the card; null otherwise.
  TKvGraphicControl* DrawnObject() const;

  // Each object library registers the tools whose objects it provides.
  static void RegisterTool(TLPanelState state, TToolFactory factory);
  static bool HasTool(TLPanelState state);

 private:
  TLPanelState panelState_ = psPointing;
  TPersonalInfo personalInfo_;
  TKvGraphicControl* drawnObject_ = nullptr;
};

// Registers the rectangle and ellipse shapes: their classes for card files and the three shape tools.
void RegisterCoreObjects();
