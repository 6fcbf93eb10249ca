#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the checks in .clang-tidy, warnings as errors) over the
# program's sources, ORVANEL_JOBS processes at once (one a core unless set),
# with the compile commands of a build that already exists.
#
#   scripts/tidy.sh [--all | --since REF | --changed REF] [BUILD_DIR]     default: build/default
#
# --all checks every source. --since REF checks every source when anything
# under src/ or the checks themselves changed between REF and HEAD (a header
# reaches many sources, so a change anywhere is a reason to check them all),
# and nothing otherwise. --changed REF checks the sources that changed between
# REF and HEAD and those beside a changed header of the same name (every
# source when the checks changed): what CI can afford on two cores. Without
# any of them it checks at most ORV_TIDY_FILES
# files (40 unless set): the sources the last ten commits touched, then a
# fixed sample of the others, for a quick look while working.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
mode=sample
since=
case ${1:-} in
  --all)
    mode=all
    shift
    ;;
  --since)
    [[ $# -ge 2 ]] || {
      echo "usage: scripts/tidy.sh [--all | --since REF | --changed REF] [BUILD_DIR]" >&2
      exit 2
    }
    since=$2
    shift 2
    if git diff --quiet "$since" HEAD -- src .clang-tidy; then
      echo "nothing under src/ changed since $since: no clang-tidy run"
      exit 0
    fi
    mode=all
    ;;
  --changed)
    [[ $# -ge 2 ]] || {
      echo "usage: scripts/tidy.sh [--all | --since REF | --changed REF] [BUILD_DIR]" >&2
      exit 2
    }
    since=$2
    shift 2
    mode=changed
    git diff --quiet "$since" HEAD -- .clang-tidy || mode=all
    ;;
esac
build_dir=${1:-build/default}
[[ -f $build_dir/compile_commands.json ]] || {
  echo "no $build_dir/compile_commands.json: configure and build first" >&2
  exit 1
}

mapfile -t every < <(git ls-files 'src/*.cpp')
if [[ $mode == all ]]; then
  files=("${every[@]}")
elif [[ $mode == changed ]]; then
  mapfile -t files < <(git diff --name-only "$since" HEAD -- 'src/*.cpp' 'src/*.h' | sed -E 's/\.h$/.cpp/' |
    awk '!seen[$0]++' | while read -r f; do
      [[ -f $f ]] && echo "$f"
    done)
  if [[ ${#files[@]} -eq 0 ]]; then
    echo "no source under src/ changed since $since: no clang-tidy run"
    exit 0
  fi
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

# shellcheck source=scripts/jobs.sh
source scripts/jobs.sh
jobs_n=$(orv_jobs)
echo "clang-tidy over ${#files[@]} of ${#every[@]} files with $jobs_n jobs"
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs_n" -n 2 clang-tidy -p "$build_dir" --quiet
