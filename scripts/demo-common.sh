# shellcheck shell=bash disable=SC2034  # the variables are used by the scripts that source this
# Sourced by demo.sh and readme-screenshot.sh: their build tree, which holds
# only the module and wisp-host (no tests, no benchmarks), and the demo pattern.

demo_build=build-demo
demo_host="$demo_build/tools/wisp-host/wisp-host"
demo_module="$demo_build/WispArp.so"

# Installs the packages, then configures and builds the module and wisp-host.
build_demo() {
  scripts/install-deps.sh build
  cmake -S . -B "$demo_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_BUILD_TOOLS=ON -DWISP_BUILD_TESTS=OFF \
    -DWISP_BUILD_BENCH=OFF >/dev/null
  cmake --build "$demo_build" -j"${JOBS:-2}" --target WispArp wisp-host
}

# The demo pattern at 110 BPM: an eight-step figure over the held chord; rows
# are the held notes from the lowest up, with accents on the first and fifth
# step and a tie into step 6.
demo_bpm=110
demo_pattern=(
  --set steps=8 --set stepdiv=1/16 --set gate=60
  --set seq0=0x1 --set seq1=0x4 --set seq2=0x2 --set seq3=0x4
  --set seq4=0x1 --set seq5=0x6 --set seq6=0x6 --set seq7=0x8
  --set tie5=0x6
  --set vel0=118 --set vel1=84 --set vel2=92 --set vel3=84
  --set vel4=110 --set vel5=96 --set vel6=80 --set vel7=100
)
