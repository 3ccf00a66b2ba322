# Sourced by the benchmark scripts. release_build DIR TARGET... configures DIR as a Release
# build of this checkout unless it is a build folder already (another checkout's, say, to be
# measured beside this one) and builds the targets there, holding a lock on the folder
# meanwhile: two benchmark runs side by side that share the folder then build one after the
# other, not over each other.
release_build() {
    local build=$1
    shift
    mkdir -p "$build"
    (
        flock 9
        [ -f "$build/CMakeCache.txt" ] ||
            cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build" -j "${ZT_JOBS:-4}" --target "$@" >/dev/null
    ) 9>"$build/.bench-lock"
}

# release_builds TARGET... builds the targets in every folder of the array `builds` (the
# script's build folders, measured side by side), one after the other.
release_builds() {
    local build
    for build in "${builds[@]}"; do
        release_build "$build" "$@"
    done
}
