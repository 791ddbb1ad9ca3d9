#!/usr/bin/env bash
# The bash completion (tools/mizor-completion.bash) on typed command lines:
# sub-commands, options, line names from the data directory (the -d typed,
# the current directory with rule files, the data installed beside the
# program), station names through `mizor stations` with the -l and -d
# typed, and era names through `mizor eras`. The program is a stand-in that
# answers `stations` with three names (recording how it was asked) and
# `eras` with its table.
set -u
source_root=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefix/bin" "$work/prefix/share/mizor" "$work/empty"
cat > "$work/prefix/bin/mizor" <<'STUB'
#!/bin/sh
if [ "$1" = eras ]; then
  printf '名前     期間                   内容\n内蔵     -                      組み込みの運賃表\n'
  printf '2019-10  2019-10-01〜2023-03-17  本州3社\n'
  exit 0
fi
[ "$1" = stations ] || exit 2
printf '%s\n' "$*" >> "$(dirname "$0")/asked"
printf '東京\n国府津\n御殿場\n(中)大久保\n'
STUB
chmod +x "$work/prefix/bin/mizor"
: > "$work/prefix/share/mizor/伊豆箱根.DAT"
program=$work/prefix/bin/mizor
data=$source_root/data

# shellcheck source=/dev/null
source "$source_root/tools/mizor-completion.bash"

failed=0
# expect "WORDS TYPED" "EXPECTED REPLY": the last word (possibly empty) is
# the one completed.
expect() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$program
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _mizor
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  local want
  want=$(printf '%s\n' $2 | sort | tr '\n' ' ')
  if [[ $got != "$want" ]]; then
    echo "completing '$1': got '$got', expected '$want'"
    failed=1
  fi
}

expect "mizor " "split survey stations eras lines serve help"
expect "mizor s" "split survey stations serve"
expect "mizor help " "split survey stations eras lines serve help"
expect "mizor serve --" "--help --host --port --threads --data"
expect "mizor eras -" "-h --help -d --data"
expect "mizor lines --" "--help --data"
expect "mizor --v" "--version"
expect "mizor split --j" "--json"
expect "mizor survey --t" "--threads --to --top"
expect "mizor survey -k " ""
expect "mizor help su" "survey"
expect "mizor split -d $data -l 東" "東北 東海道 東金"
expect "mizor -d $data survey --line 御" "御殿場"
# The eras of the data directory, the built-in one first.
expect "mizor split 東京 大阪 -d $data --era " "内蔵 2019-10"
expect "mizor -d $data --era 2" "2019-10"

rm -f "$work/prefix/bin/asked"
expect "mizor split -l 東海道 -d $data 国" "国府津"
asked=$(cat "$work/prefix/bin/asked" 2>/dev/null)
[[ $asked == "stations -l 東海道 -d $data" ]] || { echo "stations asked as '$asked'"; failed=1; }

rm -f "$work/prefix/bin/asked"
expect "mizor split 東京 御殿場 -l 東海道 -l 御殿場 -d $data --via 国" "国府津"
asked=$(cat "$work/prefix/bin/asked" 2>/dev/null)
[[ $asked == "stations -l 東海道 -l 御殿場 -d $data" ]] || { echo "stations asked as '$asked'"; failed=1; }

# The survey's stations, and a name the shell would misread unquoted.
expect "mizor survey -l 東海道 -d $data --from 国" "国府津"
expect "mizor survey -l 東海道 -d $data --from 東京 --to 御" "御殿場"
expect "mizor split 東京 (" "'(中)大久保'"
expect "mizor split 東京 '(中" "'(中)大久保'"
expect "mizor split --via " "東京 国府津 御殿場 '(中)大久保'"

# No -d: the current directory when it holds rule files, else the installed data.
(cd "$data" && expect "mizor split -l 八" "八高" && exit $failed) || failed=1
(cd "$work/empty" && expect "mizor split -l " "伊豆箱根" && exit $failed) || failed=1
exit $failed
