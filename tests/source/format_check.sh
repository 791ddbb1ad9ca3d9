#!/bin/sh
# The C++ sources are laid out as clang-format writes them (.clang-format at
# the root): lists every file that it would change and fails. Skipped (77)
# without clang-format. Run as  format_check.sh SOURCE_DIR
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed: skipped"; exit 77; }
cd "$1" || exit 1
files=$(find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | sort)
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
