// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rectangle and ellipse shape the card panel's shape tools create; the
// class name card files store for them.

#include "core/Kvlshapes.h"

class TBCShapes : public TKvLabelShapes {
 public:
  explicit TBCShapes(TComponent* owner) : TKvLabelShapes(owner) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }
};
