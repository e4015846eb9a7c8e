#!/usr/bin/env bash
# The CTest test that parses every T-SQL statement: prints the catalog with the given
# tillfront-statements executable and hands it to check.mjs. Exits 77 (skipped) when node is
# not installed; scripts/test.sh installs it and the check's packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node >/dev/null; then
  echo "Skipped: node is not installed (scripts/install-deps.sh installs it)."
  exit 77
fi
if [ ! -d "$here/node_modules/node-sql-parser" ]; then
  echo "node-sql-parser is not installed: run scripts/tsql-check/install.sh."
  exit 1
fi
"$1" | node "$here/check.mjs"
