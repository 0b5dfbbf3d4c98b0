#!/usr/bin/env bash
# The run folder's copy rule: a build brings a changed source file into the run
# folder, but never replaces a file that was edited there.
set -euo pipefail
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
copy() { cmake -DSOURCE="$dir/source" -DCOPY="$dir/run/file" -DSHIPPED="$dir/shipped/file" -P "$script" >/dev/null; }
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir/run" "$dir/shipped"

echo one >"$dir/source"; copy
[ "$(cat "$dir/run/file")" = one ] || fail "the first build does not copy the file"
echo two >"$dir/source"; copy
[ "$(cat "$dir/run/file")" = two ] || fail "a changed source does not reach an unedited copy"
echo edited >"$dir/run/file"; echo three >"$dir/source"; copy
[ "$(cat "$dir/run/file")" = edited ] || fail "a file edited in the run folder was replaced"
[ "$dir/run/file" -nt "$dir/source" ] || fail "the kept file stays older than its source, so every build copies again"
rm "$dir/run/file"; copy
[ "$(cat "$dir/run/file")" = three ] || fail "a deleted copy is not made again"
echo mine >"$dir/run/file"; rm "$dir/shipped/file"; copy
[ "$(cat "$dir/run/file")" = mine ] || fail "a file found in the run folder before any copy was replaced"
echo "1 passed, 0 failed"
