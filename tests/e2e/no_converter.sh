#!/bin/sh
# The program on a machine without the CP932 conversion module: in a private
# mount namespace the C library's gconv folder is hidden under an empty one.
# The program must say on standard error what is missing, show nothing and
# end with status 1. Exit status 77 (skipped) when no private mount
# namespace can be made or the module is not where the C library has it.
set -u
program=$1
module=$(find /usr/lib /usr/lib64 /lib -name CP932.so 2>/dev/null | head -n 1)
if [ -z "$module" ] || ! command -v unshare >/dev/null 2>&1; then
  echo "no CP932 module to hide, or no unshare: skipped"
  exit 77
fi
gconv=$(dirname "$module")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u GCONV_PATH unshare -m sh -c '
  mount --make-rprivate / && mount -t tmpfs tmpfs "$1" || exit 77
  cd "$2" && exec "$3" </dev/null >"$2/out" 2>"$2/err"
' hide "$gconv" "$work" "$program"
status=$?
if [ "$status" -eq 77 ] || ! [ -e "$work/err" ]; then
  echo "no private mount namespace: skipped"
  exit 77
fi

failed=0
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; failed=1; }
grep -q '^mizor: iconv cannot convert CP932 to UTF-32LE (.*module for CP932 is missing' "$work/err" ||
  { echo "no message naming the missing conversion"; failed=1; }
[ -s "$work/out" ] && { echo "the program showed something"; failed=1; }
echo "standard error:"; cat "$work/err"
exit $failed
