#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file, when a source file under src/ differs from what
# clang-format makes of it with the project's .clang-format.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format="$1"
cd "$2"
faults=0
while IFS= read -r -d '' file; do
  if ! "$clang_format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file" >&2
    faults=$((faults + 1))
  fi
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
echo "$faults file(s) not formatted"
[ "$faults" -eq 0 ]
