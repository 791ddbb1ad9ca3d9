#!/bin/sh
# Runs mizor on a real terminal: a tmux pane in a private tmux server, in a
# temporary directory holding the three rule files (empty).
#
#   tmux_session.sh MIZOR quit    title in reverse video; Enter, Enter, Enter quits
#   tmux_session.sh MIZOR break   typed Japanese is echoed; Ctrl-C ends the program
#   tmux_session.sh MIZOR term    SIGTERM at a prompt ends the program
#   tmux_session.sh MIZOR small   a 70-column pane: a clear message, nothing changed
#
# Each checks that the program ended and that `stty -g` of the pane's
# terminal is the same after the program as before it. Exit status 77 (the
# test's SKIP_RETURN_CODE) when tmux is missing.
set -u
mizor=$1
mode=$2

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
tmux_() { tmux -u -f /dev/null -S "$work/tmux.sock" "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- the pane:"
  tmux_ capture-pane -p -t 0 2>/dev/null
  exit 1
}

# Waits up to 10 seconds for a text to appear in the pane.
wait_for_text() {
  i=0
  while [ $i -lt 100 ]; do
    tmux_ capture-pane -p -t 0 | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "timed out waiting for: $1"
}

# Waits up to 10 seconds for the program to end.
wait_for_end() {
  i=0
  while [ $i -lt 100 ]; do
    [ -s "$work/after" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "the program did not end"
}

check_ended_with() {
  wait_for_end
  status=$(cat "$work/status")
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
  [ "$(cat "$work/before")" = "$(cat "$work/after")" ] ||
    fail "terminal settings changed: before $(cat "$work/before"), after $(cat "$work/after")"
}

# The title row is drawn in reverse video: an SGR sequence with parameter 7
# comes before the title, and no reset follows it there.
check_title_reverse() {
  title='最低分割運賃計算プログラム MIZOR v1.0'
  row=$(tmux_ capture-pane -e -p -t 0 -S 0 -E 0)
  case $row in
    *"$title"*) ;;
    *) fail "no title on row 1" ;;
  esac
  prefix=${row%%"$title"*}
  esc=$(printf '\033')
  printf '%s' "$prefix" | grep -qE "$esc\\[([0-9]*;)*7(;[0-9]*)*m" || fail "title not in reverse video"
  after=$(printf '%s' "$prefix" | sed -E "s/.*$esc\\[([0-9]*;)*7(;[0-9]*)*m//")
  case $after in
    *"$esc[0m"* | *"$esc[m"* | *"$esc[27m"*) fail "reverse video ends before the title" ;;
  esac
}

: >"$work/特定.MZR"
: >"$work/市内.MZR"
: >"$work/電特.MZR"
cat >"$work/run" <<EOF
stty -g > before
sh -c 'echo \$\$ > mizor.pid; exec "\$0"' '$mizor'
echo \$? > status
stty -g > after
exec sleep 600
EOF

columns=80
[ "$mode" = small ] && columns=70
tmux_ new-session -d -x "$columns" -y 25 -c "$work" "sh ./run" || fail "tmux did not start"

case $mode in
  quit)
    wait_for_text '線名1 ?'
    check_title_reverse
    tmux_ send-keys -t 0 Enter
    wait_for_text '線名2 ?'
    tmux_ send-keys -t 0 Enter
    wait_for_text '***終了しますか (Y/N)?'
    tmux_ send-keys -t 0 Enter
    check_ended_with 0
    ;;
  break)
    wait_for_text '線名1 ?'
    tmux_ send-keys -t 0 -l '東京ｱ'
    wait_for_text '線名1 ? 東京ｱ'
    tmux_ send-keys -t 0 C-c
    check_ended_with 0
    tmux_ capture-pane -p -t 0 | grep -qF '線名1 ? 東京ｱ' || fail "the screen did not keep its content"
    ;;
  term)
    wait_for_text '線名1 ?'
    kill -TERM "$(cat "$work/mizor.pid")" || fail "no program to signal"
    check_ended_with 143
    tmux_ capture-pane -p -t 0 | grep -qF '線名1 ?' || fail "the screen did not keep its content"
    ;;
  small)
    check_ended_with 1
    wait_for_text 'at least 80 columns'
    ;;
  *)
    echo "unknown mode: $mode"
    exit 2
    ;;
esac
echo "PASS: $mode"
