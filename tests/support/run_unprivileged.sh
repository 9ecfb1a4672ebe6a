#!/usr/bin/env bash
# run_unprivileged.sh TEST_PROGRAM CLI FILTER
# Runs the GoogleTest cases FILTER of TEST_PROGRAM as a user without special
# rights: they check how read-only folders are refused, and root may write
# into any folder. A normal user runs them as they are. Root runs them as
# nobody, from copies of the two programs in a scratch folder, since the build
# tree may lie where only root can enter.
set -euo pipefail
program=$1 cli=$2 filter=$3

if [ "$(id -u)" -ne 0 ]; then
  exec "$program" --gtest_filter="$filter"
fi

id nobody >/dev/null 2>&1 || { echo "no user 'nobody' to run the checks as" >&2; exit 1; }
scratch=$(mktemp -d /tmp/lumora-unprivileged-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
install -m 755 "$program" "$scratch/tests"
install -m 755 "$cli" "$scratch/lumora-cli"
install -d -m 700 -o nobody -g "$(id -g nobody)" "$scratch/home"
cd "$scratch/home"
env -u XDG_RUNTIME_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
  HOME="$scratch/home" TMPDIR="$scratch/home" TEST_TMPDIR="$scratch/home" \
  LUMORA_CLI="$scratch/lumora-cli" \
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
  "$scratch/tests" --gtest_filter="$filter"
