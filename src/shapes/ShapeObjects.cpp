// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/ShapeObjects.h"

#include "core/Kvbcpanel.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvlines.h"
#include "shapes/Kvsshape.h"

void RegisterShapeObjects() {
  ClassRegistry::Register(TKvLineShape::StaticClass());
  ClassRegistry::Register(TKvImage::StaticClass());
  ClassRegistry::Register(TSuperShape::StaticClass());
  TKvBusinessCardPanel::RegisterTool(psLine, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                auto* line = new TKvLineShape(panel.Owner());
                                                line->SetLineStyle(stVertical);
                                                line->Loaded();
                                                return line;
                                              },
                                              // The line runs along the drag: across a rectangle wider
                                              // than tall, else down it.
                                              [](TKvBusinessCardPanel&, TKvGraphicControl& object) {
                                                static_cast<TKvLineShape&>(object).SetLineStyle(
                                                    object.Width() > object.Height() ? stHorizontal : stVertical);
                                              }});
  TKvBusinessCardPanel::RegisterTool(psImage, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                 auto* image = new TKvImage(panel.Owner());
                                                 image->Loaded();
                                                 return image;
                                               },
                                               {}});
  TKvBusinessCardPanel::RegisterTool(psSuperShape, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                      auto* shape = new TSuperShape(panel.Owner());
                                                      shape->Loaded();
                                                      return shape;
                                                    },
                                                    {}});
}
