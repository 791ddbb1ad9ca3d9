#!/bin/sh
# The page's pure modules (src/web/assets/*.mjs) under Node's own test
# runner: every *.test.mjs beside this script. Exit status 77 (skipped) where
# Node is not installed.
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v node >/dev/null 2>&1; then
  echo "node is not installed (Debian: nodejs): skipped"
  exit 77
fi
exec node --test "$here"/*.test.mjs
