#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the same cards with Orvanel and with gLabels 3 (glabels-3-batch) side
# by side on this machine, and tells how long each took and how large its PDF
# is:
#   - the benchmark card (tests/fixtures/bench/bench-card.orv) on 1, 10, 100
#     and 999 sheets of ten cards;
#   - 10 sheets of the many-objects benchmark card of 1 000, 3 000 and 10 000
#     objects (bench/ManyObjectsCard.cpp, written by many_objects_card).
# The gLabels documents are made from the very cards Orvanel prints
# (bench/glabels-document.py): the same objects, places, colours, fonts and
# picture, on Avery 5371, the stock of Orvanel's default layout.
#
# Both programs are timed the same way: the whole process, wall clock, pinned
# to one core, the runs interleaved (run 1 of every case, then run 2, ...,
# which program goes first alternating from run to run), the median of the
# runs reported. A gLabels run that takes longer than PEER_TIMEOUT seconds is
# stopped, counted as not done and not tried again.
#
#   bench/peer-glabels.sh [BUILD_DIR]     default: build/bench (cmake --preset bench)
#
# Environment: RUNS (5), CORE (the core both programs run on, 6), PEER_TIMEOUT
# (300), CASES (the cases to run, by name, all unless set: bench-1 bench-10
# bench-100 bench-999 objects-1000 objects-3000 objects-10000), KEEP (a folder
# to keep the documents and the PDFs of the last run in).
#
# Not part of CI: gLabels is not a CI package, and the run takes many minutes.
# Without glabels-3-batch it says so and exits with status 0.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo_root/build/bench}
runs=${RUNS:-5}
core=${CORE:-6}
peer_timeout=${PEER_TIMEOUT:-300}
cases=${CASES:-bench-1 bench-10 bench-100 bench-999 objects-1000 objects-3000 objects-10000}

if ! command -v glabels-3-batch > /dev/null; then
  echo "glabels-3-batch is not installed (Debian: glabels); nothing compared"
  exit 0
fi
for tool in python3 taskset timeout; do
  command -v "$tool" > /dev/null || { echo "$tool is needed and missing" >&2; exit 1; }
done
batch=$build/src/orvanel-batch
card_tool=$build/bench/many_objects_card
for exe in "$batch" "$card_tool"; do
  if [[ ! -x $exe ]]; then
    echo "$exe is missing: cmake --preset bench && cmake --build --preset bench" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# No preferences of the caller's own: the default layout, ten 3.5 x 2 in cards on Letter.
export ORVANEL_HOME=$work/home

# The cards and documents of every case: NAME CARD DOCUMENT SHEETS.
declare -A card_of doc_of sheets_of
for name in $cases; do
  case $name in
    bench-*)
      card_of[$name]=$repo_root/tests/fixtures/bench/bench-card.orv
      doc_of[$name]=$work/bench.glabels
      sheets_of[$name]=${name#bench-}
      ;;
    objects-*)
      count=${name#objects-}
      card_of[$name]=$work/objects-$count.orv
      doc_of[$name]=$work/objects-$count.glabels
      sheets_of[$name]=10
      [[ -f ${card_of[$name]} ]] || "$card_tool" "$count" "${card_of[$name]}"
      ;;
    *)
      echo "unknown case $name" >&2
      exit 1
      ;;
  esac
  if [[ ! -f ${doc_of[$name]} ]]; then
    python3 "$repo_root/bench/glabels-document.py" "$batch" "${card_of[$name]}" "${doc_of[$name]}"
  fi
done

# Runs a command pinned to the core; prints its wall time in nanoseconds, or "timeout" past the limit.
timed() {
  local start end status=0
  start=$(date +%s%N)
  timeout "$peer_timeout" taskset -c "$core" "$@" > /dev/null 2>&1 || status=$?
  end=$(date +%s%N)
  if ((status == 124)); then
    echo timeout
  elif ((status != 0)); then
    echo "failed ($status): $*" >&2
    exit 1
  else
    echo $((end - start))
  fi
}

pages() {
  if command -v pdfinfo > /dev/null; then
    pdfinfo "$1" | awk '/^Pages:/ { print $2 }'
  else
    echo "?"
  fi
}

results=$work/results.tsv
declare -A peer_gave_up
run_one() {
  local name=$1 program=$2 run=$3 pdf ns
  pdf=$work/$name-$program.pdf
  rm -f "$pdf"
  if [[ $program == orvanel ]]; then
    ns=$(timed "$batch" print "${card_of[$name]}" "$pdf" --sheets "${sheets_of[$name]}")
  else
    if [[ -n ${peer_gave_up[$name]:-} ]]; then
      return
    fi
    # gLabels resolves the picture beside its document.
    ns=$(cd "$work" && timed glabels-3-batch --sheets "${sheets_of[$name]}" -o "$pdf" "${doc_of[$name]}")
    [[ $ns == timeout ]] && peer_gave_up[$name]=1
  fi
  if [[ $ns == timeout ]]; then
    printf '%s\t%s\t%s\ttimeout\t0\t0\n' "$name" "$program" "$run" >> "$results"
  else
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$program" "$run" "$ns" "$(stat -c %s "$pdf")" "$(pages "$pdf")" \
      >> "$results"
  fi
}

echo "cases: $cases; $runs runs each, interleaved, on core $core; gLabels stopped after ${peer_timeout} s"
for ((run = 1; run <= runs; run++)); do
  for name in $cases; do
    if ((run % 2)); then
      run_one "$name" orvanel "$run"
      run_one "$name" glabels "$run"
    else
      run_one "$name" glabels "$run"
      run_one "$name" orvanel "$run"
    fi
  done
  echo "run $run of $runs done"
done

if [[ -n ${KEEP:-} ]]; then
  mkdir -p "$KEEP"
  shopt -s nullglob
  cp "$work"/*.glabels "$work"/*.png "$work"/*.pdf "$KEEP"/
fi

python3 - "$results" "$cases" << 'EOF'
import statistics
import sys

rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
cases = sys.argv[2].split()


def summary(name, program):
    mine = [r for r in rows if r[0] == name and r[1] == program]
    done = [r for r in mine if r[3] != "timeout"]
    if not done:
        return None, 0, 0, len(mine)
    return (statistics.median(int(r[3]) for r in done) / 1e9, int(done[-1][4]), done[-1][5], len(mine) - len(done))


print()
print("%-14s %6s | %10s %10s %8s | %12s %12s | %12s %12s | %s" % (
    "case", "sheets", "orvanel s", "glabels s", "ratio", "orvanel B/sh", "glabels B/sh", "orvanel PDF", "glabels PDF",
    "pages"))
for name in cases:
    sheets = int(name.split("-")[1]) if name.startswith("bench-") else 10
    ours, our_bytes, our_pages, _ = summary(name, "orvanel")
    peer, peer_bytes, peer_pages, timeouts = summary(name, "glabels")
    if peer is None:
        print("%-14s %6d | %10.3f %10s %8s | %12.0f %12s | %12d %12s | %s/-" % (
            name, sheets, ours, "timeout", "-", our_bytes / sheets, "-", our_bytes, "-", our_pages))
        continue
    note = " (%d runs stopped)" % timeouts if timeouts else ""
    print("%-14s %6d | %10.3f %10.3f %8.4f | %12.0f %12.0f | %12d %12d | %s/%s%s" % (
        name, sheets, ours, peer, ours / peer, our_bytes / sheets, peer_bytes / sheets, our_bytes, peer_bytes,
        our_pages, peer_pages, note))
EOF
