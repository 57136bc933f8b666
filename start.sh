#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it into the user's
# program folder with its installation data (made once, never overwritten)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-dependencies.sh program

# The program folder of this user, under the XDG data home: the program,
# its db folder and the crosswords of the sample folder, outside the build.
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
program_folder=$data_home/tavelmirenox

# Only what the program needs, in a build folder of its own; a later run
# rebuilds what changed.
cmake -S . -B build-program -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVM_BUILD_TESTS=OFF -DTVM_BUILD_BENCH=OFF
cmake --build build-program --parallel
cmake --install build-program --prefix "$program_folder"

exec "$program_folder/tavelmirenox" "$@"
