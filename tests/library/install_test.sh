#!/usr/bin/env bash
# Installs the library, builds zuv-speak and the README's example against that copy, and runs them
# and the installed zuv-speak as a new user would.
set -euo pipefail
source=$1 build=$2 voices=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
unset LD_LIBRARY_PATH

cmake --install "$build" --prefix prefix >/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$scratch" -name zuv.pc)")
export PKG_CONFIG_PATH
library=$PKG_CONFIG_PATH/..

# A host built with cc and pkg-config finds the library only through LD_LIBRARY_PATH; one built
# with CMake, and the installed programs, by their run paths.
with_library() { LD_LIBRARY_PATH=$library "$@"; }

cc -std=c11 -Wall -Wextra -Wpedantic -Werror "$source"/programs/speak/*.c -o speak \
  $(pkg-config --cflags --libs zuv)

cat >CMakeLists.txt <<END
cmake_minimum_required(VERSION 3.25)
project(host C)
find_package(zuv 1 REQUIRED)
file(GLOB sources "$source/programs/speak/*.c")
add_executable(speak \${sources})
target_link_libraries(speak zuv::zuv)
END
cmake -G Ninja -B host -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build host >/dev/null

with_library ./speak -r "$voices" -o first.wav "Hello world."
echo "Hello world." >hello.txt
host/speak -r "$voices" -o second.wav -f hello.txt
cmp first.wav second.wav
[ "$(stat -c %s first.wav)" -gt 16000 ]
with_library ./speak -r "$voices" -v l01 -o units.wav "Hello world."
[ "$(stat -c %s units.wav)" -gt 16000 ]

fails_with() {
  local expected=$1
  shift
  ! with_library ./speak -r "$voices" "$@" 2>message || { echo "accepted: $*" && false; }
  [ "$(wc -l <message)" -eq 1 ] && grep -q "$expected" message || { cat message && false; }
}
fails_with "cannot read" -o out.wav -f missing.txt
fails_with "cannot write" -o missing/out.wav text
fails_with "cannot write" -o /dev/full text
fails_with "usage" text

# A grep at the end of a pipe reads all of it (no -q): a writer cut off early fails the pipe.

# The example in the README, as it stands there.
sed -n '/^```c$/,/^```$/{/^```/d;p}' "$source/README.md" >hello.c
cc -std=c11 -Wall -Wextra -Werror hello.c -o hello $(pkg-config --cflags --libs zuv)
with_library ./hello "$voices" >hello.raw
[ "$(stat -c %s hello.raw)" -gt 16000 ]
! with_library ./hello "$scratch/nowhere" >/dev/null 2>message
grep -q "^hello: kResultFileNotOpened (11)$" message || { cat message && false; }

# The installed program finds the installed voices by itself.
speak=prefix/bin/zuv-speak
[ "$($speak --list-voices)" = "$(printf 'en_US f00\nen_US l01')" ]
echo "Hello world." | $speak -o - >piped.wav
sox piped.wav -n stat 2>stat.txt
grep -q "^Length (seconds): *[0-9]*\.[0-9]*$" stat.txt && ! grep -qi "premature\|warn" stat.txt ||
  { cat stat.txt && false; }
echo "Hello world." | $speak --stdout | sox -t wav - -n stat 2>&1 | grep >/dev/null "^Length"
$speak --phonemes "Hello world." | grep >/dev/null "^hh ax l ow1 _ w er1 l d"
# The descriptors handed to the front end are the library's to close, and it closes each once.
strace -f -e trace=close -o closes $speak --phonemes "Hello." >/dev/null
if grep EBADF closes; then false; fi
! with_library ./speak -r "$voices" -v m07 -o out.wav text 2>message
grep -q "no voice m07 of en_US" message && grep -q "^en_US f00$" message || { cat message && false; }
! $speak -l de_DE -o out.wav text 2>message
grep -q "no voice of de_DE" message && grep -q "^en_US l01$" message || { cat message && false; }
! $speak -l xx_YY -o out.wav text 2>message
grep -q "xx_YY is not a locale" message || { cat message && false; }
$speak --help | grep >/dev/null -- "--list-voices"

# --rate is the rate that one hears: speech at 200 lasts half as long as at 100, on both roads.
sentence="The quick brown fox jumps over the lazy dog while seven happy children watch the river"
sentence+=" flowing past the old mill, and nobody speaks for a long time."
samples() { $speak -v "$1" --rate "$2" -o rate.wav "$sentence" && soxi -s rate.wav; }
for voice_rates in "f00 25 50 80 150 200 300" "l01 39 50 80 150 200 300 400"; do
  read -r voice rates <<<"$voice_rates"
  normal=$(samples "$voice" 100)
  for rate in $rates; do
    heard=$(samples "$voice" "$rate")
    # The heard rate within a tenth of the one asked for.
    awk -v normal="$normal" -v heard="$heard" -v rate="$rate" \
      'BEGIN { ratio = normal / heard * 100 / rate; exit !(ratio > 0.9 && ratio < 1.1) }' ||
      { echo "$voice at $rate: $heard samples against $normal at 100" && false; }
  done
done
# One range for the option, and each voice says what it reaches of it.
$speak --help | grep >/dev/null -- "(25 to 400"
for case in "f00 1000:--rate takes a percentage from 25 to 400, not 1000" \
  "f00 24:--rate takes a percentage from 25 to 400, not 24" \
  "f00 400:en_US f00 speaks at 25 to 300 percent, not 400" \
  "l01 38:en_US l01 speaks at 39 to 400 percent, not 38"; do
  read -r voice rate <<<"${case%%:*}"
  ! $speak -v "$voice" --rate "$rate" -o out.wav text 2>message
  [ "$(cat message)" = "zuv-speak: ${case#*:}" ] || { cat message && false; }
done
# --pitch likewise (tests/speech/pitch_option_test.cpp hears it). A parametric voice's reach
# follows its own pitch, measured on the text.
$speak --help | grep >/dev/null -- "200 an octave higher"
for case in "f00 0:--pitch takes a percentage from 25 to 400, not 0" \
  "l01 -50:--pitch takes a percentage from 25 to 400, not -50" \
  "l01 401:--pitch takes a percentage from 25 to 400, not 401" \
  "l01 39:en_US l01 reaches 40 to 400 percent of its pitch, not 39" \
  "f00 30:en_US f00 reaches 3[0-9] to 2[0-9][0-9] percent of its pitch on this text, not 30" \
  "f00 400:en_US f00 reaches 3[0-9] to 2[0-9][0-9] percent of its pitch on this text, not 400"; do
  read -r voice pitch <<<"${case%%:*}"
  ! $speak -v "$voice" --pitch "$pitch" -o out.wav "$sentence" 2>message
  [[ "$(cat message)" =~ ^"zuv-speak: "${case#*:}$ ]] || { cat message && false; }
done
# Where the start of the text holds nothing voiced, f00 measures itself reading numbers, not the
# whole text: its reach is then its own, not the text's.
commas=$(printf ',%.0s' {1..300})
! $speak -v f00 --pitch 400 -o out.wav "$commas $sentence" 2>message
[[ "$(cat message)" =~ ^"zuv-speak: en_US f00 reaches 3"[0-9]" to 2"[0-9][0-9]" percent of its pitch, not 400"$ ]] ||
  { cat message && false; }
# A value is a whole number, with no blank before or after; a missing one is named so.
for case in " 100" "100 " ""; do
  ! $speak --pitch "$case" -o out.wav text 2>message
  [ "$(cat message)" = "zuv-speak: --pitch takes a percentage from 25 to 400, not \"$case\"" ] ||
    { cat message && false; }
done
! $speak -o out.wav --pitch 2>message
[ "$(cat message)" = "zuv-speak: --pitch needs a value; see --help" ] || { cat message && false; }
# An unknown option is named as it was written, also inside a bundle of short ones, and a letter
# beyond ASCII whole, wherever it stands.
for case in "-f t.txt -Xo out.wav:-X" "-oX -Y out.wav:-Y" "--nope -o out.wav:--nope" \
  "--help=1 -o out.wav:--help=1" "-é -o out.wav text:-é" "-o out.wav text -é:-é" \
  "-o out.wav -ß text:-ß" "-éo out.wav text:-é" "-o out.wav -日 text:-日"; do
  read -r -a arguments <<<"${case%%:*}"
  ! $speak "${arguments[@]}" 2>message
  [ "$(cat message)" = "zuv-speak: ${case#*:} is not an option; see --help" ] ||
    { cat message && false; }
done
prefix/bin/zuv-make-language --help | grep >/dev/null -- "--partial"

# The user-lexicon recipe of docs/voices.md, with the installed tool.
mkdir mywords && cp "$source"/data/en_US/{phones,tags}.txt mywords/
echo "nginx eh1 n jh ih0 n eh1 k s" >mywords/word_lexicon.1.txt
prefix/bin/zuv-make-language --partial mywords mywords.out
[ "$(cat mywords.out/manifest.txt)" = ab000201.lng ]

# The installed tree still works when it is moved as a whole.
mv prefix moved
[ "$(moved/bin/zuv-speak --list-voices)" = "$(printf 'en_US f00\nen_US l01')" ]
moved/bin/zuv-make-language --help | grep >/dev/null -- "--partial"
