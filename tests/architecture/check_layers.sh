#!/bin/sh
# Checks the two rules that keep the code's layers apart:
#   1. Includes point one way: platform <- storage <- graphics <- script, scene, sound, movie
#      <- screens <- app. app/base (log, text reader, game modes) sits below all but platform.
#      Neither scene, sound, movie nor anything below them includes the script engine.
#   2. The advrun executable carries no test double (recording ports, fakes, script sessions).
# Usage: check_layers.sh SRC_DIR ADVRUN_EXECUTABLE
set -u
src=$1
exe=$2
status=0

# check_folder FOLDER ALLOWED_PREFIXES...: every quoted include of FOLDER starts with one of them.
check_folder() {
  folder=$1
  shift
  pattern=$(printf '%s/|' "$@")
  pattern="^(${pattern%|})"
  bad=$(grep -rnE '^#include "' "$src/$folder" --include='*.h' --include='*.cpp' |
        sed -E 's/^([^:]+:[0-9]+):#include "([^"]+)".*/\1 \2/' |
        while read -r where header; do
          printf '%s\n' "$header" | grep -qE "$pattern" || printf '%s includes %s\n' "$where" "$header"
        done)
  if [ -n "$bad" ]; then
    printf 'layer rule broken in %s/ (may include only %s):\n%s\n' "$folder" "$*" "$bad"
    status=1
  fi
}

check_folder platform platform
check_folder storage platform storage app/base
check_folder graphics platform storage graphics app/base
for layer in script scene sound movie; do
  check_folder "$layer" platform storage graphics app/base "$layer"
done
check_folder screens platform storage graphics app/base script scene sound movie screens

if ! command -v nm >/dev/null 2>&1; then
  echo "nm not found: cannot check the executable"
  exit 1
fi
doubles=$(nm -C "$exe" | grep -E 'Recording[A-Z][A-Za-z]*|CallRecorder|ScriptSession|Fake[A-Z]' | head -20)
if [ -n "$doubles" ]; then
  printf 'the advrun executable links test doubles:\n%s\n' "$doubles"
  status=1
fi
[ $status -eq 0 ] && echo "layers and executable are clean"
exit $status
