#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts Orvanel, or runs its test suite.
#
#   scripts/orvanel.sh run [ARGS...]   install what is missing, build, start Orvanel
#   scripts/orvanel.sh test            install what is missing, build, run all tests
#
# ORVANEL_JOBS sets how many compilers and tests run at once (one a core unless set).
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
# shellcheck source=scripts/packages.sh
source scripts/packages.sh
# shellcheck source=scripts/jobs.sh
source scripts/jobs.sh
jobs_n=$(orv_jobs)

usage() {
  cat <<'EOF'
usage: scripts/orvanel.sh run [ARGS...]   install what is missing, build and start Orvanel
       scripts/orvanel.sh test            the same set-up, then build and run the whole test suite
EOF
}

set_up_and_build() {
  orv_log "checking the Debian packages Orvanel needs"
  orv_ensure_packages "${ORV_PACKAGES[@]}"

  orv_log "configuring (preset default)"
  cmake --preset default
  orv_log "building (preset default)"
  cmake --build --preset default -j "$jobs_n"
}

cmd_run() {
  set_up_and_build
  local exe=build/default/src/orvanel
  [[ -x $exe ]] || orv_die "the build produced no $exe"

  if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    printf '\nOrvanel needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n' >&2
    printf 'To run it on a virtual X display instead:  xvfb-run -a scripts/orvanel.sh run\n' >&2
    exit 1
  fi
  orv_log "starting $exe"
  exec "$exe" "$@"
}

cmd_test() {
  set_up_and_build
  orv_log "running the test suite (preset default)"
  ctest --preset default -j "$jobs_n"
}

case "${1:-}" in
  run)
    shift
    cmd_run "$@"
    ;;
  test)
    shift
    [[ $# -eq 0 ]] || {
      usage >&2
      exit 2
    }
    cmd_test
    ;;
  -h | --help | help)
    usage
    ;;
  *)
    usage >&2
    exit 2
    ;;
esac
