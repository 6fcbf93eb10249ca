// SPDX-License-Identifier: GPL-3.0-or-later
#include "objects/ObjectLibraries.h"

#include "codes/CodeObjects.h"
#include "core/Kvbcpanel.h"
#include "shapes/ShapeObjects.h"
#include "text/TextObjects.h"

void RegisterAllObjectLibraries() {
  RegisterCoreObjects();
  RegisterTextObjects();
  RegisterShapeObjects();
  RegisterCodeObjects();
}
