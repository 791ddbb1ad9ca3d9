#!/usr/bin/env bash
# The install test: `cmake --install` of the build into a fresh prefix (the
# program stripped of its symbols, the manual page, the bash completion and
# the licence beside the data and the eras), then the installed program run
# from a directory that holds no data, so that it must find the data
# installed beside it (<prefix>/share/mizor): a split command, the list of
# eras, the dialogue and the server (<prefix>/libexec/mizor-serve).
set -u
build=$1
expected_dir=$2

prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null || { echo "cmake --install failed"; exit 1; }

failed=0
for f in bin/mizor libexec/mizor-serve share/mizor/東海道.DAT share/mizor/特定.MZR share/mizor/市内.MZR \
         share/mizor/電特.MZR share/mizor/README.md share/mizor/eras/2019-10/era.txt share/mizor/eras/2019-10/trunk.txt \
         share/man/man1/mizor.1 share/bash-completion/completions/mizor share/doc/mizor/LICENSE; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; failed=1; }
done
if readelf -S "$prefix/bin/mizor" | grep -qE '\.(symtab|debug_info)'; then
  echo "the installed program is not stripped"
  failed=1
fi

cd "$elsewhere"
"$prefix/bin/mizor" split 東京 御殿場 -l 東海道 -l 御殿場 --era 内蔵 > split.out 2> split.err
status=$?
[ $status -eq 0 ] || { echo "split: exit status $status"; cat split.err; failed=1; }
diff -u "$expected_dir/split_expected.txt" split.out || failed=1

printf '東海道\n御殿場\n\n東京\n御殿場\n' | "$prefix/bin/mizor" > dialogue.out 2>&1
grep -q "通し運賃: 1850 円" dialogue.out || { echo "the dialogue did not find the installed data:"; cat dialogue.out; failed=1; }

# The eras installed with the data are listed, the built-in one first.
"$prefix/bin/mizor" eras > eras.out 2> eras.err || { echo "eras: exit status $?"; cat eras.err; failed=1; }
grep -q "2019-10  2019-10-01" eras.out || { echo "the installed eras are not listed:"; cat eras.out; failed=1; }
# ... and a journey is priced in one of them from wherever the program runs.
"$prefix/bin/mizor" split 東京 大阪 -l 東海道 --era 2019-10 > era.out 2> era.err
grep -q "^運賃: 2019-10（2019-10-01〜2023-03-17）$" era.out && grep -q "8910 円" era.out ||
  { echo "the installed era does not price:"; cat era.out era.err; failed=1; }

# -d still names another directory, for the dialogue and the commands alike.
"$prefix/bin/mizor" split 東京 御殿場 -l 東海道 -d "$elsewhere" > /dev/null 2> d.err
grep -q "特定.MZR がありません" d.err || { echo "-d was not honoured:"; cat d.err; failed=1; }
# mizor serve runs the installed server, on the installed data.
"$prefix/bin/mizor" serve --port 0 > serve.out 2> serve.err &
server=$!
for _ in $(seq 100); do [ -s serve.out ] && break; sleep 0.1; done
url=$(head -1 serve.out)
case $url in
  http://127.0.0.1:*/) ;;
  *) echo "serve: no address on its first line:"; cat serve.out serve.err; failed=1 ;;
esac
kill -TERM $server
wait $server || { echo "serve: exit status $? after SIGTERM"; cat serve.err; failed=1; }

# Messages name the directory tried: the installed one for a line file, and
# both when neither holds a rule file.
"$prefix/bin/mizor" split 東京 横浜 -l 無線 > /dev/null 2> line.err
grep -qF "無線.DAT がありません（データのディレクトリ: $prefix/share/mizor）" line.err ||
  { echo "the installed directory is not named:"; cat line.err; failed=1; }
rm "$prefix"/share/mizor/*.MZR
"$prefix/bin/mizor" split 東京 横浜 -l 東海道 > /dev/null 2> rules.err
grep -qF "インストールされたデータ $prefix/share/mizor にも規則ファイルがありません" rules.err ||
  { echo "the installed directory tried is not named:"; cat rules.err; failed=1; }
exit $failed
