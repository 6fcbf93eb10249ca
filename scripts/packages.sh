# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# Debian package set-up shared by scripts/orvanel.sh and .ci/run. Source it; it
# defines functions and lists only.
#
# An entry "a|b" is satisfied by either package; when neither is installed the
# first one the archive offers is installed (package names differ between
# Debian and Ubuntu releases).

# What building, testing and running Orvanel needs.
ORV_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev "qt6-svg-dev|libqt6svg6-dev" libgl-dev
  fonts-liberation fonts-symbola
  libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcups2-dev
  # The barcode object's encoder.
  libzint-dev
  # qpdf: PDF sheets place each card as a form; the print-shop PDF's page boxes and PDF/X markers.
  libqpdf-dev
  xvfb xauth
  # pdftoppm: the paper test rasterises the printed PDF; rsvg-convert: the SVG export test draws the SVG.
  poppler-utils librsvg2-bin
  # qpdf --check: the print-shop PDF test checks the file's structure.
  qpdf
  desktop-file-utils appstream xdg-utils shared-mime-info libfile-mimeinfo-perl file man-db
)

# What CI's sanitizer build and style check need on top.
# zbarimg: the barcode tests read the printed codes back (they skip without it).
# dpkg-dev and lintian: the Debian package is built and checked. glabels-data: the gLabels sheet
# templates the stock library also offers, read whole by a test that skips without them.
ORV_CI_PACKAGES=(git clang "libclang-rt-14-dev|libclang-rt-dev" clang-format clang-tidy shellcheck dpkg-dev lintian
  glabels-data zbar-tools)

orv_log() { printf '==> %s\n' "$*"; }
orv_die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

orv_is_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  [[ $status == "install ok installed" ]]
}

# Runs a command as root: directly when we are root, else through sudo.
orv_as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    orv_die "installing packages needs root, and sudo is not installed: run this as root"
  fi
}

# The first alternative of "a|b|..." the archive can install (apt lists must be fresh).
orv_pick_candidate() {
  local alt candidate
  local -a alts
  IFS='|' read -r -a alts <<<"$1"
  for alt in "${alts[@]}"; do
    candidate=$(apt-cache policy "$alt" 2>/dev/null | awk '/Candidate:/ { print $2 }')
    if [[ -n $candidate && $candidate != "(none)" ]]; then
      printf '%s\n' "$alt"
      return 0
    fi
  done
  return 1
}

# orv_ensure_packages ENTRY...: installs the entries that are not installed yet.
orv_ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    orv_log "no dpkg/apt-get here: skipping package set-up (it supports Debian 12 and Ubuntu)."
    orv_log "Make sure these are installed: $*"
    return 0
  fi

  local entry alt satisfied
  local -a missing=() alts
  for entry in "$@"; do
    satisfied=no
    IFS='|' read -r -a alts <<<"$entry"
    for alt in "${alts[@]}"; do
      if orv_is_installed "$alt"; then
        satisfied=yes
        break
      fi
    done
    [[ $satisfied == yes ]] || missing+=("$entry")
  done

  if [[ ${#missing[@]} -eq 0 ]]; then
    orv_log "all needed packages are installed."
    return 0
  fi

  orv_log "missing packages: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]] && ! command -v sudo >/dev/null 2>&1; then
    orv_die "installing packages needs root, and sudo is not installed: run this as root, or install them yourself"
  fi

  export DEBIAN_FRONTEND=noninteractive
  orv_log "updating the package lists"
  orv_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q

  local -a install=()
  for entry in "${missing[@]}"; do
    alt=$(orv_pick_candidate "$entry") || orv_die "no installable package for '$entry' in the configured archives"
    install+=("$alt")
  done

  orv_log "installing: ${install[*]}"
  orv_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${install[@]}"
}
