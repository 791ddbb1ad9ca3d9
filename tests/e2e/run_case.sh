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
# The program writes no file: its data directory is read-only.
chmod -R a-w "$work"

input=/dev/null
[ -f "$case_dir/input.txt" ] && input="$case_dir/input.txt"
(cd "$work" && "$program" < "$input" > "$work.log" 2> "$work.err")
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
