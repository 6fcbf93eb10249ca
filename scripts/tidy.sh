#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the checks in .clang-tidy, warnings as errors) over the
# program's sources, one process per core, with the compile commands of a
# build that already exists.
#
#   scripts/tidy.sh [--all] [BUILD_DIR]     default: build/default
#
# Without --all it checks at most ORV_TIDY_FILES files (40 unless set): the
# sources the last ten commits touched, then a fixed sample of the others,
# so that CI stays short on two cores; --all checks every source.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
all=false
if [[ ${1:-} == --all ]]; then
  all=true
  shift
fi
build_dir=${1:-build/default}
[[ -f $build_dir/compile_commands.json ]] || {
  echo "no $build_dir/compile_commands.json: configure and build first" >&2
  exit 1
}

mapfile -t every < <(git ls-files 'src/*.cpp')
if $all; then
  files=("${every[@]}")
else
  limit=${ORV_TIDY_FILES:-40}
  base=$(git rev-list --max-count=11 HEAD | tail -n 1)
  mapfile -t recent < <(git diff --name-only "$base" HEAD -- 'src/*.cpp' | while read -r f; do
    [[ -f $f ]] && echo "$f"
  done)
  # Every seventh of the others, always the same ones for the same tree.
  mapfile -t sample < <(printf '%s\n' "${every[@]}" | grep -vxF -f <(printf '%s\n' "${recent[@]}" "") | awk 'NR % 7 == 1')
  mapfile -t files < <(printf '%s\n' "${recent[@]}" "${sample[@]}" | awk 'NF && !seen[$0]++' | head -n "$limit")
fi

jobs_n=$(nproc 2>/dev/null || echo 2)
echo "clang-tidy over ${#files[@]} of ${#every[@]} files with $jobs_n jobs"
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs_n" -n 2 clang-tidy -p "$build_dir" --quiet
