#!/usr/bin/env bash
# The Debian packages the project needs, one list for `make run`, `make test`,
# `make fuzz`, `make bench` and CI (.ci/run). Installs what a goal lacks when
# it can (as root, or with sudo that asks no password); otherwise prints the
# one `apt-get install` line to run and stops (status 1). Quiet and quick when
# nothing is missing.
#
#   tools/install-deps.sh GOAL...     GOAL: run, test, fuzz, bench or all
#
# The packages of the tests that skip themselves without them (a terminal in
# tmux, a browser) are installed like the others; where the package archive
# has no such package they are left out with a note, and their tests are
# skipped with the reason. MIZOR_INSTALL_DEPS=no checks nothing (for a
# machine set up by other means).
set -euo pipefail

# Building and running the program and the server.
run_packages=(g++ cmake make pkgconf libcli11-dev nlohmann-json3-dev libboost-dev libicu-dev)
# The tests: GoogleTest; python3 for the command line's, the survey's and the
# server's tests; rsvg-convert renders a survey's picture; groff checks the
# manual page; node runs the page's script tests; clang-format checks the
# sources' layout.
test_packages=(libgtest-dev python3 python3-jsonschema librsvg2-bin groff-base nodejs clang-format)
# Tests that are skipped without them: the terminal in tmux (strace for a slow
# load), the page in Chromium (the font draws its Japanese).
optional_test_packages=(tmux strace chromium chromium-driver python3-selenium fonts-ipafont-gothic)
# make fuzz: libFuzzer and the sanitizers of clang.
fuzz_packages=(clang libclang-rt-dev)
# make bench: Google Benchmark, and valgrind for the instruction counts.
bench_packages=(libbenchmark-dev valgrind)

usage() {
  echo "usage: $0 GOAL...   (GOAL: run, test, fuzz, bench or all)" >&2
  exit 2
}

[ $# -gt 0 ] || usage
[ "${MIZOR_INSTALL_DEPS:-yes}" = no ] && exit 0

wanted=()
optional=()
for goal in "$@"; do
  case $goal in
    run) wanted+=("${run_packages[@]}") ;;
    test) wanted+=("${run_packages[@]}" "${test_packages[@]}"); optional+=("${optional_test_packages[@]}") ;;
    fuzz) wanted+=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
    bench) wanted+=("${run_packages[@]}" "${bench_packages[@]}") ;;
    all) wanted+=("${run_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}" "${bench_packages[@]}")
         optional+=("${optional_test_packages[@]}") ;;
    *) usage ;;
  esac
done

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: not a Debian system; these Debian packages (or their equivalents) are needed:" >&2
  echo "  $(printf '%s\n' "${wanted[@]}" "${optional[@]}" | sort -u | tr '\n' ' ')" >&2
  exit 0
fi

# The packages of a list that are not installed, each once.
missing_of() {
  [ $# -gt 0 ] || return 0
  local installed
  # dpkg-query fails on a package it has never heard of, after listing the others.
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null | awk '$2 == "installed" { print $1 }' || true)
  printf '%s\n' "$@" | sort -u | while read -r package; do
    grep -qxF "$package" <<<"$installed" || echo "$package"
  done
}

mapfile -t missing < <(missing_of "${wanted[@]}")
mapfile -t missing_optional < <(missing_of "${optional[@]}")
all_missing=("${missing[@]}" "${missing_optional[@]}")
[ ${#all_missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    echo "install-deps: these packages are missing, and installing them needs root:" >&2
    echo >&2
    echo "  sudo apt-get install ${all_missing[*]}" >&2
    echo >&2
    echo "Run that line, then the same make command again." >&2
    exit 1
  fi
fi

echo "install-deps: installing ${all_missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
# A package of the skippable tests that the archive does not offer is left
# out: those tests say so when they skip.
installable=()
for package in "${missing_optional[@]}"; do
  if apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]'; then
    installable+=("$package")
  else
    echo "install-deps: $package cannot be installed here: the tests that need it will be skipped" >&2
  fi
done
to_install=("${missing[@]}" "${installable[@]}")
[ ${#to_install[@]} -eq 0 ] && exit 0
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${to_install[@]}"
