#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages document what the executables' --help lists: every option
# and, for orvanel-batch, every command, each in the formatted page.
#
#   tests/install/check-man-pages.sh BUILD_DIR
set -euo pipefail

build=$1
failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

for program in orvanel orvanel-batch; do
  exe=$build/src/$program
  page=$build/packaging/$program.1
  [[ -x $exe ]] || fail "$exe was not built"
  [[ -s $page ]] || fail "$page was not made"
  help=$(QT_QPA_PLATFORM=offscreen "$exe" --help 2>/dev/null)
  manual=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  [[ -n $manual ]] || fail "$page does not format"
  while read -r option; do
    [[ -z $option ]] && continue
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$manual" || fail "$program(1) does not name $option"
  done < <(grep -oE -- '(^|[^a-zA-Z])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
  # The usage's commands: the word after the program's name.
  while read -r command; do
    [[ -z $command ]] && continue
    grep -qE "^ *$program +$command( |$)" <<<"$manual" || fail "$program(1) has no synopsis line for $command"
  done < <(grep -oE "$program [a-z]+" <<<"$help" | awk '{print $2}' | sort -u)
done

if [[ $failures -gt 0 ]]; then
  printf '%d check(s) failed\n' "$failures" >&2
  exit 1
fi
echo "manual pages: every option and command of --help documented"
