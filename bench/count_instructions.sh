#!/usr/bin/env bash
# The instruction counts of `make bench`: every case of mizor_bench per
# repetition (the first and the later ones), and the whole mizor process
# started headless on the full generated data with input that quits at once,
# each printed next to its target.
#
# Counted by the processor's counter (perf_event_open) where the machine gives
# one, else by callgrind, whose counts are the same on any machine; with
# neither, the counts are skipped and the script succeeds.
#
# Then two whole processes of the command line: `mizor survey -l 甲線 -l 乙線
# --csv FILE` on the same data (the worst route, every journey written), with
# its peak memory next to that of the same survey with every name 8 times as
# long; a batch of 10,000 journeys on the bundled data (data/), as the
# instructions a row (those of 10,000 rows less those of none, divided); and
# one whole `mizor split 千葉 新宿` over the bundled network (every line file
# loaded, the network built, the route found and priced), with the lines and
# stations that network has.
#
# Last, the surveys of the bundled network: `mizor survey --from 東京` as a
# whole process (its instructions and its wall time, the best of five), and
# `mizor survey --network --csv FILE` on every core and on two threads (its
# wall time, peak memory and pairs a second; not counted, being long).
#
# Usage: count_instructions.sh MIZOR_BENCH MIZOR QUIT_INPUT
set -u
bench=$(realpath "$1")
mizor=$(realpath "$2")
quit_input=$(realpath "$3")
bundled=$(realpath "$(dirname "$0")/../data")
valgrind=${VALGRIND:-valgrind}  # another name, or one that is not there to try without
startup_target=3000000
survey_target=450000000
batch_rows=10000
batch_target=250000
split_target=10000000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first_case=$("$bench" --list | head -1 | cut -f1)
if "$bench" --perf="$first_case:0" > /dev/null 2>&1; then
  method=perf
elif command -v "$valgrind" > /dev/null; then
  method=callgrind
else
  echo "Instruction counts skipped: no processor counter here and no valgrind (apt-get install valgrind)."
  exit 0
fi

# The total instructions of a command under callgrind; more callgrind options
# may come before the command after "--".
callgrind_count() {
  local options=()
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  rm -f "$work/callgrind.out"
  # An empty environment: its size and contents would change the count.
  if ! env -i "$(command -v "$valgrind")" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
      "${options[@]}" "$@" > "$work/out" 2> "$work/err"; then
    echo "failed: $*" >&2; tail -5 "$work/err" >&2; return 1
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}

# "first later": the instructions of the first repetition and the mean of the
# `later` ones after it.
case_counts() {
  local name=$1 later=$2
  [ "$later" -ge 1 ] || later=1
  if [ "$method" = perf ]; then
    "$bench" --perf="$name:$later" | awk -v n="$later" '{ printf "%d %d\n", $1, $2 / n }'
  else
    local none one many
    none=$(callgrind_count -- "$bench" --repeat="$name:0") || return 1
    one=$(callgrind_count -- "$bench" --repeat="$name:1") || return 1
    many=$(callgrind_count -- "$bench" --repeat="$name:$((1 + later))") || return 1
    echo "$((one - none)) $(((many - one) / later))"
  fi
}

# The whole process, and the part inside main (callgrind only).
startup_counts() {
  mkdir -p "$work/data"
  "$bench" --write-data="$work/data" || return 1
  cd "$work/data" || return 1
  if [ "$method" = perf ] && command -v perf > /dev/null; then
    perf stat -x, -e instructions:u -o "$work/perf" "$mizor" < "$quit_input" > "$work/log" || return 1
    echo "$(awk -F, '/instructions/ { print $1 }' "$work/perf") -"
  elif command -v "$valgrind" > /dev/null; then
    local total inside
    total=$(callgrind_count -- "$mizor" < "$quit_input") || return 1
    inside=$(callgrind_count --toggle-collect=main -- "$mizor" < "$quit_input") || return 1
    echo "$total $inside"
  else
    echo "- -"
  fi
  cd - > /dev/null || return 1
}

# The instructions of one whole process.
process_count() {
  if [ "$method" = perf ] && command -v perf > /dev/null; then
    perf stat -x, -e instructions:u -o "$work/perf" "$@" > /dev/null 2> "$work/err" || return 1
    awk -F, '/instructions/ { print $1 }' "$work/perf"
  elif command -v "$valgrind" > /dev/null; then
    callgrind_count -- "$@"
  else
    echo "-"
  fi
}

# "instructions peak long_peak": the survey written as CSV, its peak memory
# (kB), and the peak with names 8 times as long.
survey_counts() {
  mkdir -p "$work/survey" "$work/long"
  "$bench" --write-data="$work/survey" && "$bench" --write-long-data="$work/long" || return 1
  local survey=(survey -l 甲線 -l 乙線 --csv "$work/survey.csv") count peak long
  cd "$work/survey" || return 1
  count=$(process_count "$mizor" "${survey[@]}") || return 1
  peak=$("$bench" --peak-memory "$mizor" "${survey[@]}") || return 1
  cd "$work/long" || return 1
  long=$("$bench" --peak-memory "$mizor" "${survey[@]}") || return 1
  cd - > /dev/null || return 1
  rm -f "$work/survey.csv"
  echo "$count $peak $long"
}

# The instructions a row of a batch on the bundled data.
batch_count() {
  local journeys=("東京,御殿場,東海道,御殿場" "新宿,高麗川,中央,八高" "東京,沼津,東海道" "品川,横浜,東海道"
                  "八王子,高麗川,八高" "東京,熱海,東海道" "御殿場,東京,御殿場,東海道" "大船,国府津,東海道"
                  "千葉,新宿" "大宮,高崎" "天王寺,奈良" "横浜,鎌倉")
  local i many none
  : > "$work/none.csv"
  for ((i = 0; i < batch_rows; ++i)); do echo "${journeys[i % ${#journeys[@]}]}"; done > "$work/batch.csv"
  many=$(process_count "$mizor" split --batch "$work/batch.csv" -d "$bundled") || return 1
  none=$(process_count "$mizor" split --batch "$work/none.csv" -d "$bundled") || return 1
  if [ "$many" = "-" ]; then echo "-"; else echo $(((many - none) / batch_rows)); fi
}

# "instructions seconds": the survey from 東京, the best wall time of five.
from_counts() {
  local count best=""
  count=$(process_count "$mizor" survey --from 東京 -d "$bundled") || return 1
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$mizor" survey --from 東京 -d "$bundled" > /dev/null || return 1
    end=$(date +%s.%N)
    best=$(awk -v a="$best" -v s="$start" -v e="$end" 'BEGIN { t = e - s; print (a == "" || t < a) ? t : a }')
  done
  echo "$count $best"
}

# "seconds peak_kB pairs": every pair of the bundled network on `threads` threads (0: every core).
network_counts() {
  local threads=$1 start end peak pairs
  start=$(date +%s.%N)
  peak=$("$bench" --peak-memory "$mizor" survey --network --csv "$work/pairs.csv" --threads "$threads" -d "$bundled") ||
    return 1
  end=$(date +%s.%N)
  pairs=$(($(wc -l < "$work/pairs.csv") - 1))
  rm -f "$work/pairs.csv"
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') $peak $pairs"
}

# "instructions lines stations": the whole split over the bundled network.
split_counts() {
  local count lines stations
  count=$(process_count "$mizor" split 千葉 新宿 -d "$bundled") || return 1
  lines=$("$mizor" lines -d "$bundled" | tail -n +2 | wc -l)
  stations=$("$mizor" stations -d "$bundled" | wc -l)
  echo "$count $lines $stations"
}

rows=$work/rows
: > "$rows"
while IFS=$'\t' read -r name target first_bound baseline ratio_bound later; do
  counts=$(case_counts "$name" "$later") || exit 1
  echo "$name $counts $target $first_bound $baseline $ratio_bound" >> "$rows"
done < <("$bench" --list)
startup=$(startup_counts) || exit 1
survey=$(survey_counts) || exit 1
batch=$(batch_count) || exit 1
whole_split=$(split_counts) || exit 1
from=$(from_counts) || exit 1
network_all=$(network_counts 0) || exit 1
network_two=$(network_counts 2) || exit 1

echo
echo "Instructions ($method; a repetition: the mean of those after the first)"
awk -v startup="$startup" -v startup_target="$startup_target" -v survey="$survey" -v survey_target="$survey_target" \
    -v batch="$batch" -v batch_rows="$batch_rows" -v batch_target="$batch_target" \
    -v whole_split="$whole_split" -v split_target="$split_target" -v from="$from" -v network_all="$network_all" \
    -v network_two="$network_two" -v cores="$(nproc)" '
  function commas(n,   s, out) {
    if (n == "-" || n == "") return "-"
    s = sprintf("%d", n < 0 ? -n : n); out = ""
    while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
    return (n < 0 ? "-" : "") s out
  }
  function row(figure, measured, target, verdict) {
    printf "  %-52s %14s %14s  %s\n", figure, measured, target, verdict
  }
  function within(value, bound) { return bound == 0 ? "" : (value <= bound ? "ok" : "OVER") }
  {
    name[NR] = $1; first[NR] = $2; later[NR] = $3; target[NR] = $4
    firstBound[NR] = $5; baseline[NR] = $6; ratioBound[NR] = $7; index_of[$1] = NR
  }
  END {
    printf "  %-52s %14s %14s\n", "figure", "measured", "target"
    for (i = 1; i <= NR; ++i) {
      row(name[i] " (a repetition)", commas(later[i]), target[i] ? commas(target[i]) : "-",
          target[i] ? within(later[i], target[i]) : "")
      if (firstBound[i] > 0) {
        r = later[i] > 0 ? first[i] / later[i] : 0
        row("  first repetition " commas(first[i]) ", to a later", sprintf("%.2f", r), sprintf("%.2f", firstBound[i]),
            within(r, firstBound[i]))
      }
      if (baseline[i] != "-" && (baseline[i] in index_of)) {
        b = later[index_of[baseline[i]]]
        r = b > 0 ? later[i] / b : 0
        row("  to " baseline[i], sprintf("%.2f", r), sprintf("%.2f", ratioBound[i]), within(r, ratioBound[i]))
      }
    }
    split(startup, s, " ")
    row("start-up and end, full rule files (whole process)", commas(s[1]), commas(startup_target),
        s[1] == "-" ? "" : within(s[1], startup_target))
    if (s[2] != "-") row("  of which inside main", commas(s[2]), "-", "")
    split(survey, v, " ")
    row("survey --csv of the whole route (whole process)", commas(v[1]), commas(survey_target),
        v[1] == "-" ? "" : within(v[1], survey_target))
    row("  peak memory, kB", commas(v[2]), "-", "")
    row("  peak memory, kB, names 8 times as long", commas(v[3]), sprintf("%s", commas(int(v[2] * 1.1))),
        within(v[3], v[2] * 1.1))
    row("batch of " commas(batch_rows) " journeys, bundled data: a row", commas(batch), commas(batch_target),
        batch == "-" ? "" : within(batch, batch_target))
    split(whole_split, w, " ")
    row("split 千葉 新宿, bundled network (whole process)", commas(w[1]), commas(split_target),
        w[1] == "-" ? "" : within(w[1], split_target))
    row("  the network: lines, stations", w[2] ", " commas(w[3]), "-", "")
    split(from, f, " ")
    row("survey --from 東京, bundled network (whole process)", commas(f[1]), "-", "")
    row("  wall time, s (best of 5)", sprintf("%.3f", f[2]), "0.200", within(f[2], 0.2))
    split(network_all, a, " ")
    row("survey --network, " cores " cores: wall time, s", sprintf("%.1f", a[1]), "60.0", within(a[1], 60))
    row("  peak memory, kB", commas(a[2]), commas(1048576), within(a[2], 1048576))
    row("  pairs a second (" commas(a[3]) " pairs)", commas(int(a[3] / a[1])), "-", "")
    split(network_two, t, " ")
    row("survey --network, 2 threads: wall time, s", sprintf("%.1f", t[1]), "1200.0", within(t[1], 1200))
    row("  pairs a second", commas(int(t[3] / t[1])), "-", "")
  }' "$rows"
