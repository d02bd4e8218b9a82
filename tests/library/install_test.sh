#!/usr/bin/env bash
# Installs the library, builds the example against that copy both ways, and runs it.
set -euo pipefail
source=$1 build=$2 voices=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

cmake --install "$build" --prefix prefix >/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$scratch" -name zuv.pc)")
export PKG_CONFIG_PATH LD_LIBRARY_PATH=$PKG_CONFIG_PATH/..

cc -std=c11 -Wall -Wextra -Wpedantic -Werror "$source/examples/speak.c" -o speak \
  $(pkg-config --cflags --libs zuv)

cat >CMakeLists.txt <<END
cmake_minimum_required(VERSION 3.25)
project(host C)
find_package(zuv 1 REQUIRED)
add_executable(speak "$source/examples/speak.c")
target_link_libraries(speak zuv::zuv)
END
cmake -G Ninja -B host -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build host >/dev/null

./speak -r "$voices" -o first.wav "Hello world."
echo "Hello world." >hello.txt
host/speak -r "$voices" -o second.wav -f hello.txt
cmp first.wav second.wav
[ "$(stat -c %s first.wav)" -gt 16000 ]
./speak -r "$voices" -v l01 -o units.wav "Hello world."
[ "$(stat -c %s units.wav)" -gt 16000 ]

fails_with() {
  local expected=$1
  shift
  ! ./speak -r "$voices" "$@" 2>message || { echo "accepted: $*" && false; }
  [ "$(wc -l <message)" -eq 1 ] && grep -q "$expected" message || { cat message && false; }
}
fails_with "no voice m07" -v m07 -o out.wav text
fails_with "cannot read" -o out.wav -f missing.txt
fails_with "cannot write" -o missing/out.wav text
fails_with "cannot write" -o /dev/full text
fails_with "usage" text
