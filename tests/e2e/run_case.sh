#!/usr/bin/env bash
# Runs one end-to-end case: the built program, headless, in a copy of the
# case's folder, with the case's input.txt on standard input. The whole screen
# log must equal expected.txt and the exit status must be 0 (or the number in
# the case's exit_status file).
set -u
program=$1
case_dir=$2

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cp -R "$case_dir"/. "$work"/
rm -f "$work/input.txt" "$work/expected.txt" "$work/exit_status"
# The program writes no file: its data directory is read-only. Root passes
# over mode bits, so as root the program runs without the capabilities that
# do so (setpriv drops them from the bounding set, and exec takes them away).
chmod -R a-w "$work"
confined=()
if [ "$(id -u)" -eq 0 ]; then
  confined=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner,-linux_immutable --)
fi
if "${confined[@]}" sh -c ': > "$1/write-probe"' probe "$work" 2>/dev/null; then
  echo "the data directory is not read-only for the program"
  exit 1
fi

input=/dev/null
[ -f "$case_dir/input.txt" ] && input="$case_dir/input.txt"
(cd "$work" && "${confined[@]}" "$program" < "$input" > "$work.log" 2> "$work.err")
status=$?
expected_status=0
[ -f "$case_dir/exit_status" ] && expected_status=$(cat "$case_dir/exit_status")

failed=0
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
if ! diff -u "$case_dir/expected.txt" "$work.log"; then
  failed=1
fi
if [ -s "$work.err" ]; then
  echo "standard error:"; cat "$work.err"
fi
rm -f "$work.log" "$work.err"
exit $failed
