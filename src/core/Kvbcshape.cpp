// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvbcshape.h"

const TClassInfo& TBCShapes::StaticClass() {
  static const TClassInfo info{
      QStringLiteral("TBCShapes"), &TKvLabelShapes::StaticClass(), {}, [](TComponent* owner) -> TComponent* {
        return new TBCShapes(owner);
      }};
  return info;
}
