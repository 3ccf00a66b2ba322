#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, and with
#   --tests    also those the tests run
#   --bench    also those the benchmark scripts run
#   --package  also those `cpack -G DEB` runs, and lintian
# Runs apt-get as root, or through sudo for an ordinary user.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
case "${1:-}" in
--tests)
  # Tools no one here wrote, used by the tests to check what the program writes and installs,
  # and an X server without a screen, with real pointer and keyboard input, for the tests of
  # the real window.
  packages+=(pngcheck ghostscript poppler-utils gpsbabel man-db desktop-file-utils clang-format git xvfb xdotool)
  # The fuzz targets: clang with the runtime of -fsanitize=fuzzer.
  packages+=(clang libclang-rt-14-dev)
  # A real gpsd fed by gpsfake, for the gpsd client.
  packages+=(gpsd gpsd-clients)
  # A CUPS of the tests' own (cupsd, and lpadmin and lpstat to set it up and read its jobs),
  # for printing through the system's print service.
  packages+=(cups-daemon cups-client)
  # The Debian package, built and checked as a user would.
  packages+=(dpkg-dev file lintian)
  ;;
--bench)
  # /usr/bin/time: the elapsed time, CPU time and largest memory of a run; an X server without
  # a screen for the real window, Python for the timing of its first frame, and gpsd's xgps
  # watching gpsfake for the comparison.
  packages+=(time xvfb python3 gpsd gpsd-clients)
  ;;
--package)
  # dpkg-buildflags gives the hardening flags, dpkg-shlibdeps finds the package's dependencies
  # (with file), lintian checks the package.
  packages+=(dpkg-dev file lintian)
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
# apt-get's progress is shown only when something fails: a build that installs nothing new
# prints nothing, and one that does prints a line of what it installed.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get install -y -qq \
  --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: installing ${missing[*]} failed" >&2
  exit 1
fi
echo "install-deps: installed ${missing[*]}"
