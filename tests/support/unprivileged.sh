#!/bin/sh
# Runs a command as the unprivileged user nobody (uid and gid 65534, no
# supplementary groups) when started as root, as itself otherwise: a test of
# a refused permission checks nothing under root, which passes over mode bits.
#
#   unprivileged.sh COMMAND [ARGUMENT...]
set -u
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
if ! command -v setpriv >/dev/null 2>&1; then
  echo "setpriv is missing (util-linux), so root cannot be dropped: skipped"
  exit 77
fi
exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
