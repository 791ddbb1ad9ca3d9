#!/usr/bin/env bash
# Runs one command-line case: the built program in a copy of the case's data,
# with the case's arguments. Standard output must equal expected.txt, standard
# error expected_stderr.txt (when the case has one), and the exit status the
# number in exit_status (0 when the case has none).
#
# A case folder holds:
#   args                 one argument a line (UTF-8)
#   data                 optional: a folder of the source tree (such as data)
#                        whose files are copied first; more lines, each
#                        `FOLDER INTO`, copy more folders into a sub-folder
#   stdin.txt            optional: standard input
#   expected.txt, expected_stderr.txt, exit_status
#   any other file       a data file of the case, copied after those of `data`
set -u
# Today, for the cases that price in today's era.
export MIZOR_TODAY=${MIZOR_TODAY:-2027-01-03}
program=$1
source_root=$2
case_dir=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f "$case_dir/data" ]; then
  while read -r folder into; do
    mkdir -p "$work/$into"
    cp -R "$source_root/$folder"/. "$work/$into"/
  done < "$case_dir/data"
fi
cp -R "$case_dir"/. "$work"/
for f in args data stdin.txt expected.txt expected_stderr.txt exit_status input.txt; do
  rm -f "$work/$f"
done

args=()
[ -f "$case_dir/args" ] && mapfile -t args < "$case_dir/args"
input=/dev/null
[ -f "$case_dir/stdin.txt" ] && input="$case_dir/stdin.txt"
(cd "$work" && "$program" "${args[@]}" < "$input" > "$work.out" 2> "$work.err")
status=$?
expected_status=0
[ -f "$case_dir/exit_status" ] && expected_status=$(cat "$case_dir/exit_status")

failed=0
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
diff -u "$case_dir/expected.txt" "$work.out" || failed=1
if [ -f "$case_dir/expected_stderr.txt" ]; then
  diff -u "$case_dir/expected_stderr.txt" "$work.err" || failed=1
elif [ -s "$work.err" ]; then
  echo "standard error:"; cat "$work.err"
fi
rm -f "$work.out" "$work.err"
exit $failed
