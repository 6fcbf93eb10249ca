#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every libFuzzer target (preset fuzz, clang) and runs each for a short
# while on a copy of its seed files, as many at once as there are cores, so a reader change that crashes on the
# reference files, or soon after them, fails.
#
#   scripts/fuzz-smoke.sh [SECONDS]     default: 60 seconds a target
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
seconds=${1:-60}
# shellcheck source=scripts/jobs.sh
source scripts/jobs.sh
jobs_n=$(orv_jobs)

# The seed folder of each target, under tests/fixtures.
seeds_for() {
  case $1 in
    card_reader_fuzzer) echo cards ;;
    preferences_fuzzer) echo preferences ;;
    companion_fuzzer) echo companion ;;
    metafile_fuzzer) echo metafiles ;;
    bmp_fuzzer) echo bitmaps ;;
    picture_fuzzer) echo pictures ;;
    template_fuzzer) echo templates ;;
    *) echo "" ;;
  esac
}

cmake --preset fuzz >/dev/null
mapfile -t targets < <(cmake --build --preset fuzz --target help | sed -nE 's/^([a-z_]+_fuzzer):.*/\1/p' | sort -u)
[[ ${#targets[@]} -gt 0 ]] || {
  echo "no fuzz targets found" >&2
  exit 1
}
cmake --build --preset fuzz -j "$jobs_n" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Undefined behaviour ends a run as a crash does, with the place it happened.
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

# run_target NAME: one target on a copy of its seeds, its output kept in
# $work/NAME.log; a non-zero status when the fuzzer found something.
run_target() {
  local target=$1 exe corpus seeds
  exe=$(find build/fuzz -type f -name "$target" -perm -u+x | head -n 1)
  corpus=$work/$target
  mkdir -p "$corpus"
  seeds=$(seeds_for "$target")
  if [[ -n $seeds ]]; then
    cp -r "tests/fixtures/$seeds/." "$corpus/"
  fi
  mkdir -p "$work/$target.run"
  (cd "$work/$target.run" && "$repo_root/$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus") >"$work/$target.log" 2>&1
}

# The targets run side by side, one a core: each is single-threaded.
pids=()
for target in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs_n ]]; do
    wait -n || true
  done
  run_target "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  echo "== $target ($seconds s, seeds from tests/fixtures/$(seeds_for "$target")): $result"
  tail -n 25 "$work/$target.log"
done
exit $status
