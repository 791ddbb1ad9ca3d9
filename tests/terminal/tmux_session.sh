#!/bin/sh
# Runs mizor on a real terminal: a tmux pane in a private tmux server, in a
# temporary directory holding a copy of a fixture folder (fixtures/report
# unless the mode says otherwise: two short trunk lines and the three rule
# files, empty).
#
#   tmux_session.sh MIZOR quit     title in reverse video; Enter, Enter, Enter quits
#   tmux_session.sh MIZOR break    typed Japanese is echoed; Ctrl-C ends the program (status 130)
#   tmux_session.sh MIZOR term     SIGTERM at a prompt ends the program
#   tmux_session.sh MIZOR hangup   SIGHUP at a prompt ends the program
#   tmux_session.sh MIZOR small    a 70-column pane: a message in Japanese with the size
#                                  needed and the size found, nothing changed
#   tmux_session.sh MIZOR error    a rule file missing: the two rows of the error report
#   tmux_session.sh MIZOR suspend  Ctrl-Z, then fg in the pane's shell: redrawn, goes on
#   tmux_session.sh MIZOR report   the colours of a split report: saving, split station, highlight
#   tmux_session.sh MIZOR nocolour the same report with NO_COLOR set: reverse video and blinking only
#   tmux_session.sh MIZOR hostile  station names holding control bytes (fixtures/hostile)
#   tmux_session.sh MIZOR shrink   the pane made too small and large again: a request for
#                                  room meanwhile, then the screen as it was
#   tmux_session.sh MIZOR load-break    Ctrl-C while a line file loads ends the program (130)
#   tmux_session.sh MIZOR load-suspend  Ctrl-Z while a line file loads suspends it
#   tmux_session.sh MIZOR signal-NAME  SIGNAME at a prompt (one the program has no
#                                  use for, or a fault): it ends by that signal
#
# Each checks that the program ended and that `stty -g` of the pane's
# terminal is the same after the program as before it. Exit status 77 (the
# test's SKIP_RETURN_CODE) when tmux is missing, or for the load modes when
# strace cannot slow the program's reads down (a load takes some seconds
# under it: a line file of the largest size allowed, read in 256 chunks).
set -u
mizor=$1
mode=$2
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

case $mode in
  load-*)
    if ! command -v strace >/dev/null 2>&1; then
      echo "strace is not installed: skipped"
      exit 77
    fi
    # The leak check of a sanitizer build cannot run under a tracer.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    ;;
esac

work=$(mktemp -d)
tmux_() { tmux -u -f /dev/null -S "$work/tmux.sock" "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

esc=$(printf '\033')
placeholder=$(printf '\357\277\275')  # U+FFFD in UTF-8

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

# Waits up to 10 seconds for a text to leave the pane.
wait_for_no_text() {
  i=0
  while [ $i -lt 100 ]; do
    tmux_ capture-pane -p -t 0 | grep -qF -- "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "still on the pane: $1"
}

# Waits up to 10 seconds for a file to be written.
wait_for_file() {
  i=0
  while [ $i -lt 100 ]; do
    [ -s "$work/$1" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "$2"
}

wait_for_end() { wait_for_file after "the program did not end"; }

# Slows each read(2) of the program down by a tenth of a second, from a tracer
# attached to it; the test is skipped when it cannot attach.
slow_reads() {
  pid=$1
  strace -qq -o /dev/null -e trace=read -e inject=read:delay_exit=100000 -p "$pid" 2>"$work/strace.err" &
  i=0
  while [ $i -lt 50 ]; do
    tracer=$(sed -n 's/^TracerPid:[[:space:]]*//p' "/proc/$pid/status")
    [ "${tracer:-0}" != 0 ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  echo "strace cannot attach to the program: skipped"
  cat "$work/strace.err"
  exit 77
}

# Waits up to 3 seconds for the pane's shell to be in the foreground again.
wait_for_shell() {
  i=0
  while [ $i -lt 30 ]; do
    [ "$(tmux_ display -p -t 0 '#{pane_current_command}')" = sh ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "the program did not end within 3 seconds"
}

# A line file of the largest size allowed (NUL bytes, 16 MiB).
write_large_line_file() { truncate -s 16777216 "$work/甲.DAT"; }

# Waits up to 3 seconds for the program to end.
wait_for_quick_end() {
  i=0
  while [ $i -lt 30 ]; do
    [ -s "$work/after" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "the program did not end within 3 seconds"
}

check_ended_with() {
  wait_for_end
  status=$(cat "$work/status")
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
  [ "$(cat "$work/before")" = "$(cat "$work/after")" ] ||
    fail "terminal settings changed: before $(cat "$work/before"), after $(cat "$work/after")"
}

# Row N (from 1) of the pane as text.
pane_row() { tmux_ capture-pane -p -t 0 -S $(($1 - 1)) -E $(($1 - 1)); }

check_row() {
  pane_row "$1" | grep -qF -- "$2" || fail "row $1 does not show: $2"
}

# The title row is drawn in reverse video in the terminal's own colours: an
# SGR sequence with parameter 7 and no colour comes before the title, and no
# reset follows it there.
check_title_reverse() {
  title='最低分割運賃計算プログラム MIZOR v1.0'
  row=$(tmux_ capture-pane -e -p -t 0 -S 0 -E 0)
  case $row in
    *"$title"*) ;;
    *) fail "no title on row 1" ;;
  esac
  prefix=${row%%"$title"*}
  printf '%s' "$prefix" | grep -qE "$esc\\[([0-9]*;)*7(;[0-9]*)*m" || fail "title not in reverse video"
  after=$(printf '%s' "$prefix" | sed -E "s/.*$esc\\[([0-9]*;)*7(;[0-9]*)*m//")
  case $after in
    *"${esc}[0m"* | *"${esc}[m"* | *"${esc}[27m"*) fail "reverse video ends before the title" ;;
  esac
  if printf '%s' "$prefix" | grep -qE "$esc\\[([0-9]*;)*(3[0-7]|4[0-7])(;[0-9]*)*m"; then
    fail "the title is drawn in a colour"
  fi
}

# The runs of text on rows FIRST to LAST that are drawn other than plainly
# (the terminal's default colours, no reverse video, no blinking; white is
# not plain), one a line:
#   ROW COLOUR [reverse] [blink] [TEXT]
# read from `capture-pane -e`, whose SGR state carries over from row to row.
styled_runs() {
  tmux_ capture-pane -e -p -t 0 | awk -v first="$1" -v last="$2" '
    BEGIN {
      esc = sprintf("%c", 27)
      split("black red green yellow blue magenta cyan white", names, " ")
      reset()
    }
    function reset() { fg = "default"; rev = 0; blink = 0 }
    function state() { return fg (rev ? " reverse" : "") (blink ? " blink" : "") }
    function flush(s) {
      if (run != "" && NR >= first && NR <= last && s != "default") print NR, s, "[" run "]"
      run = ""
    }
    function apply(params,   n, p, i, v) {
      n = split(params, p, ";")
      if (n == 0) { reset(); return }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) reset()
        else if (v == 5 || v == 6) blink = 1
        else if (v == 25) blink = 0
        else if (v == 7) rev = 1
        else if (v == 27) rev = 0
        else if (v >= 30 && v <= 37) fg = names[v - 29]
        else if (v >= 90 && v <= 97) fg = "bright-" names[v - 89]
        else if (v == 39) fg = "default"
        else if (v == 38 || v == 48) {
          if (p[i + 1] == 5) i += 2; else if (p[i + 1] == 2) i += 4
          if (v == 38) fg = "other"
        }
      }
    }
    {
      line = $0
      while (match(line, esc "\\[[0-9;]*m")) {
        run = run substr(line, 1, RSTART - 1)
        drawn = state()
        apply(substr(line, RSTART + 2, RLENGTH - 3))
        if (state() != drawn) flush(drawn)
        line = substr(line, RSTART + RLENGTH)
      }
      run = run line
      flush(state())
    }
  '
}

# Compares the styled runs of rows FIRST to LAST with standard input.
check_styled_runs() {
  expected=$(cat)
  actual=$(styled_runs "$1" "$2")
  [ "$actual" = "$expected" ] ||
    fail "the colours of rows $1 to $2 differ.
--- expected:
$expected
--- drawn:
$actual"
}

type_line() {
  tmux_ send-keys -t 0 -l "$1"
  tmux_ send-keys -t 0 Enter
}

# Line names, the junction offered, then departure and arrival: the report
# on the pane and the key prompt below it.
ask_query() {
  wait_for_text '線名1 ?'
  type_line '本線'
  type_line '支線'
  wait_for_text '(Y/N)?'
  type_line ''
  wait_for_text '発駅 ?'
  type_line "$1"
  type_line "$2"
  wait_for_text '何かキーを押してください'
}

# Ends the program from the query screen: a key, an empty departure and
# arrival, empty line names, Enter at the quit question.
quit_from_query() {
  tmux_ send-keys -t 0 Enter
  wait_for_text '発駅 ?'
  type_line ''
  type_line ''
  wait_for_text '線名1 ?'
  type_line ''
  type_line ''
  wait_for_text '***終了しますか (Y/N)?'
  type_line ''
}

# The pane's terminal in raw mode, read from outside the pane: no line
# editing, no echo.
check_raw_mode() {
  settings=$(stty -a <"$(tmux_ display -p -t 0 '#{pane_tty}')") || fail "cannot read the pane's terminal"
  for flag in -icanon -echo; do
    printf '%s\n' "$settings" | tr ' ;' '\n\n' | grep -qx -- "$flag" ||
      fail "the terminal is not in raw mode: $settings"
  done
}

fixture=report
[ "$mode" = hostile ] && fixture=hostile
cp "$fixtures/$fixture"/* "$work"/ || fail "no fixture $fixture"
[ "$mode" = error ] && rm "$work/電特.MZR"

# The colours as the mode asks, whatever the test's own environment says.
colour_env="env -u NO_COLOR"
[ "$mode" = nocolour ] && colour_env="env NO_COLOR=1"
cat >"$work/run" <<EOF
stty -g > before
$colour_env sh -c 'echo \$\$ > mizor.pid; exec "\$0"' '$mizor'
echo \$? > status
stty -g > after
exec sleep 600
EOF

columns=80 rows=25
[ "$mode" = small ] && columns=70
[ "$mode" = shrink ] && rows=20
# Ctrl-Z needs a shell with job control in the pane; the other modes run the
# program from a script.
pane_command="sh ./run"
case $mode in suspend | load-suspend) pane_command="env -u ENV PS1='\$ ' sh -i" ;; esac
tmux_ new-session -d -x "$columns" -y "$rows" -c "$work" "$pane_command" || fail "tmux did not start"

# Resizes the pane and waits for the program to take the new size.
resize_pane() {
  tmux_ resize-window -t 0 -x "$1" -y "$2" || fail "cannot resize the pane"
  [ "$(tmux_ display -p -t 0 '#{pane_width}x#{pane_height}')" = "$1x$2" ] || fail "the pane is not $1x$2"
}

# The pane holds the request for room on its first row and nothing else:
# the size the screen needs and the size the pane has ("79 桁 20 行").
check_only_request() {
  request="端末を 80 桁 20 行以上にしてください（今は $1）"
  wait_for_text "$request"
  [ "$(tmux_ capture-pane -p -t 0 | grep -c .)" = 1 ] || fail "more than the request on the pane"
  pane_row 1 | grep -qxF -- "$request" || fail "the request is not alone on row 1"
}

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
    check_ended_with 130
    tmux_ capture-pane -p -t 0 | grep -qF '線名1 ? 東京ｱ' || fail "the screen did not keep its content"
    ;;
  term | hangup)
    signal=TERM status=143
    [ "$mode" = hangup ] && signal=HUP status=129
    wait_for_text '線名1 ?'
    kill -"$signal" "$(cat "$work/mizor.pid")" || fail "no program to signal"
    check_ended_with "$status"
    tmux_ capture-pane -p -t 0 | grep -qF '線名1 ?' || fail "the screen did not keep its content"
    ;;
  shrink)
    # A key typed while the pane is too small still reaches the prompt.
    wait_for_text '線名1 ?'
    tmux_ send-keys -t 0 -l '東京'
    wait_for_text '線名1 ? 東京'
    resize_pane 79 20
    check_only_request '79 桁 20 行'
    resize_pane 100 19
    check_only_request '100 桁 19 行'
    tmux_ send-keys -t 0 -l 'ｱ'
    sleep 0.3
    check_only_request '100 桁 19 行'
    resize_pane 80 20
    wait_for_no_text '端末を 80 桁'
    wait_for_text '線名1 ? 東京ｱ'
    check_title_reverse
    check_row 3 '線名1 ? 東京ｱ'
    tmux_ send-keys -t 0 BSpace BSpace BSpace Enter
    wait_for_text '線名2 ?'
    type_line ''
    wait_for_text '***終了しますか (Y/N)?'
    type_line ''
    check_ended_with 0
    ;;
  load-break)
    # The line file loads for some 25 seconds; Ctrl-C typed a second into the
    # load ends the program at once.
    write_large_line_file
    wait_for_text '線名1 ?'
    slow_reads "$(cat "$work/mizor.pid")"
    type_line '甲'
    type_line ''
    sleep 1
    tmux_ send-keys -t 0 C-c
    wait_for_quick_end
    check_ended_with 130
    ;;
  load-suspend)
    # Ctrl-Z a second into the load stops the program; after fg the load goes
    # on, and Ctrl-C then ends it.
    write_large_line_file
    type_line 'stty -g > before'
    wait_for_file before "the shell did not start"
    type_line "sh -c 'echo \$\$ > mizor.pid; exec \"\$0\"' '$mizor'"
    wait_for_text '線名1 ?'
    slow_reads "$(cat "$work/mizor.pid")"
    type_line '甲'
    type_line ''
    sleep 1
    tmux_ send-keys -t 0 C-z
    wait_for_text 'Stopped'
    type_line 'stty -g > stopped'
    wait_for_file stopped "the shell did not take the command"
    [ "$(cat "$work/before")" = "$(cat "$work/stopped")" ] ||
      fail "terminal not handed back while stopped: before $(cat "$work/before"), stopped $(cat "$work/stopped")"
    type_line 'fg'
    wait_for_no_text 'Stopped'
    wait_for_text '線名2 ?'
    check_raw_mode
    tmux_ send-keys -t 0 C-c
    wait_for_shell
    type_line 'echo $? > status; stty -g > after'
    wait_for_quick_end
    check_ended_with 130
    ;;
  signal-*)
    # Ended by the signal itself: status 128 + its number. A fault of the
    # processor may be reported by the sanitizer's handler instead (status 1,
    # its report on the screen).
    signal=${mode#signal-}
    case $signal in  # the numbers of Linux
      ILL) number=4 ;; ABRT) number=6 ;; BUS) number=7 ;; FPE) number=8 ;; USR1) number=10 ;;
      SEGV) number=11 ;; USR2) number=12 ;; PIPE) number=13 ;; ALRM) number=14 ;; XCPU) number=24 ;;
      XFSZ) number=25 ;; VTALRM) number=26 ;; PROF) number=27 ;;
      *) echo "no number for SIG$signal"; exit 2 ;;
    esac
    status=$((128 + number))
    wait_for_text '線名1 ?'
    kill -"$signal" "$(cat "$work/mizor.pid")" || fail "no program to signal"
    case $signal in
      SEGV | BUS | FPE) wait_for_end; [ "$(cat "$work/status")" = 1 ] && status=1 ;;
    esac
    check_ended_with "$status"
    [ "$status" = 1 ] || tmux_ capture-pane -p -t 0 | grep -qF '線名1 ?' || fail "the screen did not keep its content"
    ;;
  small)
    check_ended_with 1
    wait_for_text 'mizor: 端末が 70 桁 25 行です。80 桁 20 行以上にしてください'
    ;;
  error)
    check_ended_with 0
    wait_for_text 'ファイルが見つかりません(ERR=53)'
    message_row=$(tmux_ capture-pane -p -t 0 | grep -nF 'ファイルが見つかりません(ERR=53)' | cut -d: -f1)
    pane_row $((message_row + 1)) | grep -q '^line=.*module=MIZOR    at address ' ||
      fail "no location row below the message"
    ;;
  suspend)
    type_line 'stty -g > before'
    wait_for_file before "the shell did not start"
    type_line "'$mizor'"
    wait_for_text '線名1 ?'
    tmux_ send-keys -t 0 C-z
    wait_for_text 'Stopped'
    type_line 'stty -g > stopped'
    wait_for_file stopped "the shell did not take the command"
    [ "$(cat "$work/before")" = "$(cat "$work/stopped")" ] ||
      fail "terminal not handed back while stopped: before $(cat "$work/before"), stopped $(cat "$work/stopped")"
    type_line 'fg'
    wait_for_no_text 'Stopped'
    wait_for_text '線名1 ?'
    check_title_reverse
    check_raw_mode
    tmux_ send-keys -t 0 -l '東京'
    wait_for_text '線名1 ? 東京'
    tmux_ send-keys -t 0 BSpace BSpace Enter
    wait_for_text '線名2 ?'
    type_line ''
    wait_for_text '***終了しますか (Y/N)?'
    type_line ''
    wait_for_no_text '***終了しますか'
    type_line 'echo $? > status; stty -g > after'
    check_ended_with 0
    ;;
  report)
    # Through 100.1 km: 1850 yen. Splits at 乙 180+1590, 丙 470+1260,
    # 丁 930+720, the junction 戊 1260+390, 己 1420+310 (rejected): the
    # cheapest 1650 at 丁 and 戊, saving 200.
    ask_query '甲' '庚'
    check_row 11 '分割調査中:'
    check_row 13 '1650'
    check_row 14 '＜甲-戊:'
    check_styled_runs 2 24 <<'EOF'
4 red [    【経由: 戊】]
11 cyan blink [丁]
11 cyan blink [戊]
11 yellow [>]
13 yellow reverse [ 200 ]
14 cyan blink [戊]
14 cyan blink [戊]
EOF
    quit_from_query
    check_ended_with 0
    ;;
  nocolour)
    # The report of the report mode: the junction's tag and the trace's
    # reject marks lose their colours, the saving stays reversed and the
    # split stations blinking, all in the terminal's default colours; the
    # title stays reversed.
    ask_query '甲' '庚'
    check_row 13 '1650'
    check_title_reverse
    check_styled_runs 2 24 <<'EOF'
11 default blink [丁]
11 default blink [戊]
13 default reverse [ 200 ]
14 default blink [戊]
14 default blink [戊]
EOF
    quit_from_query
    check_ended_with 0
    ;;
  hostile)
    # The names: 辛 ending in a lone lead byte (0x9B, the 8-bit CSI), offered
    # first as the junction and refused; 乙 ESC "[2J"; 丙 BEL BS TAB DEL; 丁
    # ending in the lone lead byte; the junction 戊 ESC "]2;pwned" BEL. Each
    # control byte and each lone lead byte shows as U+FFFD, and the names
    # stand where the dialogue puts them: none moved the cursor or cleared
    # the screen. The lone lead bytes are checked last, so that a fault there
    # leaves the other checks standing.
    u=$placeholder
    wait_for_text '線名1 ?'
    type_line '本線'
    type_line '支線'
    wait_for_text '(Y/N)?'
    offer=$(tmux_ capture-pane -p -t 0 | grep -F '経由:')
    type_line 'n'
    wait_for_text "経由:戊$u]2;pwned$u (Y/N)?"
    type_line ''
    wait_for_text '発駅 ?'
    type_line '甲'
    type_line '庚'
    wait_for_text '何かキーを押してください'
    check_row 1 '最低分割運賃計算プログラム MIZOR v1.0'
    check_row 3 '線名1:  本線'
    check_row 4 "【経由: 戊$u]2;pwned$u】"
    check_row 9 '通し運賃: 1850 円'
    check_row 11 "分割調査中:  乙${u}[2J…"
    check_row 11 "丙$u$u$u$u…"
    check_row 11 "戊$u]2;pwned$u…"
    check_row 14 "＜甲-戊$u]2;pwned$u:"
    title=$(tmux_ display -p -t 0 '#{pane_title}')
    case $title in *pwned*) fail "a station name set the pane title: $title" ;; esac
    [ "$(tmux_ display -p -t 0 '#{window_bell_flag}')" = 0 ] || fail "a station name rang the bell"
    trace=$(pane_row 11)
    quit_from_query
    check_ended_with 0
    case $offer in
      *"経由:辛$u (Y/N)?"*) ;;
      *) fail "the lone lead byte at the end of 辛 is not shown alone in the offer: $offer" ;;
    esac
    case $trace in
      *"丁$u…"*) ;;
      *) fail "the lone lead byte at the end of 丁 is not shown alone in the trace: $trace" ;;
    esac
    ;;
  *)
    echo "unknown mode: $mode"
    exit 2
    ;;
esac
echo "PASS: $mode"
