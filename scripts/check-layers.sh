#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file under src/ includes a header of a layer above or
# beside its own. The layers depend one way:
#   platform <- core <- text, shapes, codes <- print <- app, and objects (which
# registers every object library) on text, shapes and codes.
# src/main.cpp and src/batch.cpp sit on top and may include any layer.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root/src"

allowed_for() {
  case $1 in
    platform) echo "platform" ;;
    core) echo "platform core" ;;
    text) echo "platform core text" ;;
    shapes) echo "platform core shapes" ;;
    codes) echo "platform core codes" ;;
    print) echo "platform core print" ;;
    objects) echo "platform core text shapes codes objects" ;;
    app) echo "platform core text shapes codes print app" ;;
    *) return 1 ;;
  esac
}

status=0
for dir in */; do
  layer=${dir%/}
  allowed=$(allowed_for "$layer") || {
    echo "unknown layer folder: src/$layer (add it to scripts/check-layers.sh)" >&2
    status=1
    continue
  }
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")
    target_layer=${included%%/*}
    if [[ $included != */* ]]; then
      echo "$file: include \"$included\" does not name its layer" >&2
      status=1
    elif [[ " $allowed " != *" $target_layer "* ]]; then
      echo "$file: $layer must not include \"$included\"" >&2
      status=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" || true)
done
exit $status
