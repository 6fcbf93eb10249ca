// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextObjects.h"

#include "core/Kvbcpanel.h"
#include "text/Kvbclabel.h"
#include "text/Kvpmlabel.h"
#include "text/Kvpslabel.h"

namespace {

void RegisterLabelTool() {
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

void RegisterMultiLineTool() {
  TKvBusinessCardPanel::RegisterTool(psMultiLineLabel, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                          auto* text = new TKvMultiLineLabel(panel.Owner());
                                                          text->Loaded();
                                                          // As with the text tool: the panel's font, not yet the
                                                          // object's own.
                                                          text->Font().Assign(panel.Font());
                                                          text->SetOwnFont(false);
                                                          return text;
                                                        },
                                                        [](TKvBusinessCardPanel&, TKvGraphicControl& object) {
                                                          auto& text = static_cast<TKvMultiLineLabel&>(object);
                                                          text.EditText();
                                                          text.FitToText();
                                                        }});
}

void RegisterSymbolTool() {
  TKvBusinessCardPanel::RegisterTool(psSymbolLabel, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                       auto* symbol = new TKvSymbolLabel(panel.Owner());
                                                       symbol->Loaded();
                                                       return symbol;
                                                     },
                                                     [](TKvBusinessCardPanel&, TKvGraphicControl& object) {
                                                       auto& symbol = static_cast<TKvSymbolLabel&>(object);
                                                       symbol.ChooseSymbol();
                                                       symbol.GrowToFitText();
                                                     }});
}

}  // namespace

void RegisterTextObjects() {
  ClassRegistry::Register(TKvPLabel::StaticClass());
  ClassRegistry::Register(TKvBusinessCardLabel::StaticClass());
  ClassRegistry::Register(TKvSymbolLabel::StaticClass());
  ClassRegistry::Register(TKvMultiLineLabel::StaticClass());
  RegisterLabelTool();
  RegisterSymbolTool();
  RegisterMultiLineTool();
}
