#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against a CUPS daemon of its own: a private configuration
# in a temporary folder, listening on a free local port, with four queues
#   Working      cups-pdf, takes and prints jobs
#   Refusing     does not accept jobs
#   Paused       accepts jobs but does not print them
#   Unreachable  a socket printer on a closed local port
# and CUPS_SERVER pointing at it. The daemon is stopped afterwards.
# Exits 77 (skipped) when cupsd, cups-pdf or the CUPS tools are missing.
set -euo pipefail

skip() {
  echo "skipped: $*" >&2
  exit 77
}

CUPSD=$(command -v cupsd || true)
[[ -n $CUPSD ]] || CUPSD=/usr/sbin/cupsd
[[ -x $CUPSD ]] || skip "no cupsd"
[[ -x /usr/lib/cups/backend/cups-pdf ]] || skip "no cups-pdf backend"
PPD=$(find /usr/share/ppd/cups-pdf -name '*.ppd' 2>/dev/null | sort | head -n1)
[[ -n $PPD ]] || skip "no cups-pdf PPD"
for tool in lpadmin cupsenable cupsdisable cupsaccept cupsreject lpstat; do
  command -v "$tool" >/dev/null || skip "no $tool"
done
[[ $(id -u) -eq 0 ]] || skip "cupsd runs its backends as root only when started by root"

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

root=$(mktemp -d)
chmod 755 "$root"
pid=
cleanup() {
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap cleanup EXIT

port=$(free_port)
closed=$(free_port)
mkdir -p "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" "$root/ppd"
chgrp -R lp "$root/spool" "$root/cache" 2>/dev/null || true
chmod 0710 "$root/spool"
chmod 1770 "$root/spool/tmp"
cat >"$root/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
JobRetryInterval 30
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Sandboxing Relaxed
CONF

"$CUPSD" -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
pid=$!
export CUPS_SERVER=127.0.0.1:$port
running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
for _ in $(seq 100); do
  running && break
  sleep 0.1
done
running || skip "the private cupsd did not start: $(cat "$root/log/error_log" 2>/dev/null)"

lpadmin -p Working -E -v cups-pdf:/ -P "$PPD" 2>/dev/null
lpadmin -p Refusing -E -v cups-pdf:/ -P "$PPD" 2>/dev/null
cupsreject -r "Closed for the night" Refusing
lpadmin -p Paused -E -v cups-pdf:/ -P "$PPD" 2>/dev/null
cupsdisable Paused
lpadmin -p Unreachable -E -v "socket://127.0.0.1:$closed" -P "$PPD" -o printer-error-policy=retry-job 2>/dev/null

"$@"
