#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file under src/ includes a header of a layer above or
# beside its own. The layers depend one way, bottom to top:
#   platform/base <- platform/graphics <- platform/widgets <- platform/report
#   platform/widgets <- core <- text, shapes, codes; core and platform/report <- print
#   text, shapes, codes <- objects (which registers every object library)
#   print, text, shapes, codes <- app
#   print, objects <- batch (the orvanel-batch program)
# src/main.cpp sits on top and may include any layer.
# Each layer links exactly the libraries it may include (see the
# CMakeLists.txt files and the layer probes in src/CMakeLists.txt).
#
#   check-layers.sh          check every include under src/
#   check-layers.sh --list   print each layer with the layers it may include
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root/src"

# Bottom to top: a layer may include only itself and layers listed before it.
layers=(platform/base platform/graphics platform/widgets platform/report core text shapes codes print objects app batch)

# The layers below each one that it may include (besides itself).
uses_of() {
  case $1 in
    platform/base) echo "" ;;
    platform/graphics) echo "platform/base" ;;
    platform/widgets) echo "platform/base platform/graphics" ;;
    platform/report) echo "platform/base platform/graphics platform/widgets" ;;
    core) echo "platform/base platform/graphics platform/widgets" ;;
    text | shapes | codes) echo "platform/base platform/graphics platform/widgets core" ;;
    print) echo "platform/base platform/graphics platform/widgets platform/report core" ;;
    objects) echo "platform/base platform/graphics platform/widgets core text shapes codes" ;;
    app) echo "platform/base platform/graphics platform/widgets platform/report core text shapes codes print" ;;
    batch) echo "platform/base platform/graphics platform/widgets platform/report core text shapes codes print objects" ;;
    *) return 1 ;;
  esac
}

# The layer a path under src/ belongs to: the platform's rooms are one folder
# deeper than the other layers.
layer_of() {
  case $1 in
    platform/*/*) local rest=${1#platform/}; echo "platform/${rest%%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) return 1 ;;
  esac
}

position_of() {
  local i
  for i in "${!layers[@]}"; do
    if [[ ${layers[$i]} == "$1" ]]; then
      echo "$i"
      return 0
    fi
  done
  return 1
}

status=0

# The rules themselves point down only.
for layer in "${layers[@]}"; do
  own=$(position_of "$layer")
  for used in $(uses_of "$layer"); do
    below=$(position_of "$used") || {
      echo "check-layers.sh: $layer uses unknown layer $used" >&2
      status=1
      continue
    }
    if ((below >= own)); then
      echo "check-layers.sh: $layer may not use $used, which is not below it" >&2
      status=1
    fi
  done
done

if [[ ${1:-} == --list ]]; then
  for layer in "${layers[@]}"; do
    uses=$(uses_of "$layer")
    printf '%-18s may include %s\n' "$layer" "${uses:-nothing but itself}"
  done
  exit $status
elif [[ $# -gt 0 ]]; then
  echo "usage: check-layers.sh [--list]" >&2
  exit 2
fi

# Every folder under src/ is a layer; the platform folder holds only its rooms.
folders=()
for dir in */; do
  if [[ $dir == platform/ ]]; then
    for room in platform/*/; do
      folders+=("${room%/}")
    done
    for file in platform/*; do
      if [[ -f $file && $file != platform/CMakeLists.txt ]]; then
        echo "$file: platform files belong in one of its rooms (base, graphics, widgets, report)" >&2
        status=1
      fi
    done
  else
    folders+=("${dir%/}")
  fi
done

for layer in "${folders[@]}"; do
  if ! uses=$(uses_of "$layer"); then
    echo "unknown layer folder: src/$layer (add it to scripts/check-layers.sh)" >&2
    status=1
    continue
  fi
  allowed=" $layer $uses "
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")
    if ! target_layer=$(layer_of "$included"); then
      echo "$file: include \"$included\" does not name its layer" >&2
      status=1
    elif [[ $allowed != *" $target_layer "* ]]; then
      echo "$file: $layer must not include \"$included\"" >&2
      status=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" || true)
done
exit $status
