# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# How many jobs the scripts run at once (compilers, tests, clang-tidy, fuzz
# targets): ORVANEL_JOBS when it is set, one a core otherwise. Source it.
# On a shared machine, or to time CI as it runs on two cores, set it:
#   ORVANEL_JOBS=2 .ci/run

orv_jobs() {
  local n=${ORVANEL_JOBS:-}
  if [[ -z $n ]]; then
    nproc 2>/dev/null || echo 2
  elif [[ $n =~ ^[1-9][0-9]*$ ]]; then
    echo "$n"
  else
    echo "ORVANEL_JOBS must be a whole number of jobs, 1 or more, not '$n'" >&2
    return 1
  fi
}
