#!/usr/bin/env bash
# Installs what is missing, builds the program, creates its installation data
# (the db folder beside the program) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
cmake --build build --target installdata

exec build/bin/tavelmirenox "$@"
