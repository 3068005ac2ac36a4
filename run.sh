#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

bin=build/bin
if [ ! -x "$bin/velmoraqc" ]; then
    echo "Built the libraries:"
    ls build/lib 2>/dev/null | grep -E '\.so$' | sed 's/^/  /' || true
    echo "The program (velmoraqc) and the project-database server are not built yet: nothing to start."
    exit 0
fi
exec "$bin/velmoraqc" "$@"
