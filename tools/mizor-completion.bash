# Bash completion of mizor: its sub-commands and options, line names (the
# *.DAT files of the data directory) after -l, and station names (through
# `mizor stations`, with the -l and -d already typed) for the departure, the
# arrival, --via and the survey's --from and --to, quoted where the shell
# needs it ('(中)大久保'). Installed as share/bash-completion/completions/mizor.

# The data directory as the program picks it: the -d typed last, else the
# current directory when it holds a rule file, else the data installed beside
# the program (<prefix>/share/mizor for <prefix>/bin/mizor).
_mizor_data_directory() {
  local given=$1 program=$2
  if [[ -n $given ]]; then
    printf '%s\n' "$given"
    return
  fi
  local rule
  for rule in 特定.MZR 市内.MZR 電特.MZR; do
    if [[ -e $rule ]]; then
      printf '.\n'
      return
    fi
  done
  local path
  path=$(type -P "$program" 2>/dev/null) || path=
  if [[ -n $path && -d ${path%/*}/../share/mizor ]]; then
    printf '%s\n' "${path%/*}/../share/mizor"
  else
    printf '.\n'
  fi
}

# The line names of a data directory, one a line.
_mizor_lines() {
  local file
  for file in "$1"/*.DAT "$1"/*.dat; do
    [[ -e $file ]] || continue
    file=${file##*/}
    printf '%s\n' "${file%.*}"
  done
}

# A name as the shell reads it back: in single quotes when it holds a
# character the shell would take for its own.
_mizor_quoted() {
  local name=$1
  if [[ $name == *[][[:space:]\(\)\<\>\|\&\;\'\"\\\$\`\*\?\!\#\~\=\{\},]* ]]; then
    printf "'%s'" "${name//\'/\'\\\'\'}"
  else
    printf '%s' "$name"
  fi
}

# Sets COMPREPLY to the words of standard input (one a line) that begin
# with the word being completed (an opening quote typed is not part of the
# name), each quoted where the shell needs it.
_mizor_reply() {
  local word=$1 candidate
  word=${word#[\'\"]}
  COMPREPLY=()
  while IFS= read -r candidate; do
    [[ -n $candidate && $candidate == "$word"* ]] && COMPREPLY+=("$(_mizor_quoted "$candidate")")
  done
}

_mizor() {
  local word=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} command= data= i
  local -a lines=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -l | --line) lines+=(-l "${COMP_WORDS[i + 1]}") && ((i++)) ;;
      -d | --data) data=${COMP_WORDS[i + 1]} && ((i++)) ;;
      --via | --from | --to | --batch | --csv | --svg | -k | --max-tickets | --top | --threads | --era | --date | \
        --encoding | --host | --port) ((i++)) ;;
      split | survey | stations | eras | lines | serve | help) [[ -z $command ]] && command=${COMP_WORDS[i]} ;;
    esac
  done
  local directory
  directory=$(_mizor_data_directory "$data" "$program")

  case $previous in
    -l | --line)
      _mizor_reply "$word" < <(_mizor_lines "$directory")
      return
      ;;
    --via | --from | --to)
      _mizor_reply "$word" < <("$program" stations "${lines[@]}" -d "$directory" 2>/dev/null)
      return
      ;;
    -d | --data)
      COMPREPLY=($(compgen -d -- "$word"))
      return
      ;;
    --era)  # the first column of `mizor eras`, below its heading
      _mizor_reply "$word" < <("$program" eras -d "$directory" 2>/dev/null | tail -n +2 | cut -d ' ' -f 1)
      return
      ;;
    --batch | --csv | --svg)
      COMPREPLY=($(compgen -f -- "$word"))
      return
      ;;
    --encoding)
      COMPREPLY=($(compgen -W "utf-8 cp932" -- "$word"))
      return
      ;;
    -k | --max-tickets | --top | --date | --host | --port)
      COMPREPLY=()
      return
      ;;
  esac

  local options
  case $command in
    split) options="-h --help -l --line --via -k --max-tickets --child --student --json --batch --encoding --bom --era --date -d --data" ;;
    survey) options="-h --help --from --to -l --line --via -k --max-tickets --child --student --csv --bom --svg --json --network --threads --top --era --date -d --data" ;;
    stations) options="-h --help -l --line -d --data" ;;
    eras | lines) options="-h --help -d --data" ;;
    serve) options="-h --help --host --port --threads -d --data" ;;
    help) options="-h --help" ;;
    *) options="-h --help -d --data --era --version" ;;
  esac
  if [[ $word == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$word"))
    return
  fi
  case $command in
    "" | help) COMPREPLY=($(compgen -W "split survey stations eras lines serve help" -- "$word")) ;;
    split) _mizor_reply "$word" < <("$program" stations "${lines[@]}" -d "$directory" 2>/dev/null) ;;
    *) COMPREPLY=() ;;
  esac
}

complete -F _mizor mizor
