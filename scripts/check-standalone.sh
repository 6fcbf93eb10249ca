#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a tracked file reaches outside the repository for reference
# files: everything a build, test, benchmark or fuzz run reads is in the
# repository (tests/fixtures), so a fresh clone with nothing beside it works.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"

# Spelled in two pieces so that this script does not find itself.
outside="../"
outside+="shared"
if hits=$(git ls-files -z | xargs -0 -r grep -n -I -F -e "$outside" --); then
  printf 'tracked files read %s, which a fresh clone does not have:\n%s\n' "$outside" "$hits" >&2
  exit 1
fi
echo "no tracked file reads $outside"
