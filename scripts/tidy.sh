#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the checks in .clang-tidy, warnings as errors) over the
# program's sources, one process per core, with the compile commands of a
# build that already exists.
#
#   scripts/tidy.sh [BUILD_DIR]     default: build/default
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
build_dir=${1:-build/default}
[[ -f $build_dir/compile_commands.json ]] || {
  echo "no $build_dir/compile_commands.json: configure and build first" >&2
  exit 1
}

jobs_n=$(nproc 2>/dev/null || echo 2)
mapfile -t files < <(git ls-files 'src/*.cpp')
echo "clang-tidy over ${#files[@]} files with $jobs_n jobs"
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs_n" -n 2 clang-tidy -p "$build_dir" --quiet
