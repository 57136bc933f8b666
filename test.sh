#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the
# normal build, once for the core under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-dependencies.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTVM_SANITIZE=ON -DTVM_BUILD_UI=OFF -DTVM_BUILD_BENCH=OFF
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# The crossword file reader under libFuzzer, AddressSanitizer and UBSan for
# about a minute, from the seed corpus; any crash fails the run. New inputs
# go to build-fuzz/corpus, so the committed seeds stay as they are.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVM_BUILD_FUZZ=ON -DTVM_SANITIZE=ON -DTVM_BUILD_UI=OFF -DTVM_BUILD_BENCH=OFF
cmake --build build-fuzz --parallel "$jobs" --target tvm_crossword_fuzzer
mkdir -p build-fuzz/corpus build-fuzz/artifacts
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz/tvm_crossword_fuzzer -max_total_time=60 -artifact_prefix=build-fuzz/artifacts/ \
  build-fuzz/corpus fuzz/corpus
