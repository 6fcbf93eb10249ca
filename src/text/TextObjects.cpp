// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextObjects.h"

#include "core/Kvbcpanel.h"
#include "text/Kvbclabel.h"

void RegisterTextObjects() {
  ClassRegistry::Register(TKvPLabel::StaticClass());
  ClassRegistry::Register(TKvBusinessCardLabel::StaticClass());
  TKvBusinessCardPanel::RegisterTool(psLabel, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                 auto* label = new TKvBusinessCardLabel(panel.Owner());
                                                 label->SetParent(&panel);
                                                 label->Loaded();
                                                 label->SetCaption(QStringLiteral("Text"));
                                                 // The panel's default font, not yet the object's own: the card file
                                                 // leaves it out.
                                                 label->Font().Assign(panel.Font());
                                                 label->SetOwnFont(false);
                                                 return label;
                                               },
                                               [](TKvBusinessCardPanel&, TKvGraphicControl& object) {
                                                 auto& label = static_cast<TKvBusinessCardLabel&>(object);
                                                 label.EditCardText();
                                                 label.GrowToFitText();
                                               }});
}
