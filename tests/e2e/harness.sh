# Shared set-up of the whole-binary shell tests, sourced by each: the game binary, a scratch
# folder removed at exit, and `fail`, which counts a failed check and says what it was.
set -u
bin="$CITYCAB_BIN"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
