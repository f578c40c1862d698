#!/usr/bin/env bash
# zentrix's one entry point on Debian 12: set-up, build, demo, tests, sanitizer run, install, benchmarks.
#
#   ./zentrix.sh demo      install what is missing, build, run the demo host (without a display: writes its
#                          screenshot to build/demo.png)
#   ./zentrix.sh test      install what is missing, build, run the C++ tests (ctest) and the Python tests (pytest)
#   ./zentrix.sh build     install what is missing and build into build/ (package at build/python/zentrix)
#   ./zentrix.sh install   build, then install the package for /usr/bin/python3
#   ./zentrix.sh bench     build, then run every benchmark script in bench/
#   ./zentrix.sh deps      install only the Debian packages
#   ./zentrix.sh asan      build into build-asan/ with AddressSanitizer + UndefinedBehaviorSanitizer and run the
#                          C++ and Python tests under them; the first finding fails the run (not part of CI)
set -euo pipefail
cd "$(dirname "$0")"

PYTHON=/usr/bin/python3
BUILD_DIR=build
JOBS=$(nproc 2>/dev/null || echo 2)

BUILD_PACKAGES=(
    g++ make cmake
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev
    python3-dev python3-pyqt6 python3-pyqt6.qtcharts pyqt6-dev pyqt6-charts-dev
    sip-tools python3-pyqtbuild
    python3-pytest python3-pytestqt python3-pytest-timeout
    fonts-dejavu-core
)
# mypy type-checks a host against the package's stubs; numpy arrays are host data the tests plot; an X display
# (Xvfb) with real input (xdotool) shows what the chart view's partial repaints leave, a light window manager
# (jwm) maximises and restores windows there as a desktop does, and XFixes tells which cursor the display shows
TEST_PACKAGES=(python3-mypy python3-numpy xvfb xauth xdotool jwm libxfixes3)
BENCH_PACKAGES=(python3-pyqtgraph python3-numpy)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages that are not installed yet; does nothing (and asks no server) when all are.
install_packages() {
    local missing=()
    for p in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

deps() {
    install_packages "${BUILD_PACKAGES[@]}"
}

# build [DIR [CMAKE_ARGS...]]: builds into DIR (default build/) with any further CMake arguments.
build() {
    local dir=${1:-$BUILD_DIR}
    shift $(($# > 0 ? 1 : 0))
    deps
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE="$PYTHON" "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

# run_tests DIR [VAR=VALUE...]: the C++ and the Python tests of the build in DIR; the variables are set for
# the Python interpreter only.
run_tests() {
    local dir=$1
    shift
    local status=0
    install_packages "${TEST_PACKAGES[@]}"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" || status=1
    env "$@" QT_QPA_PLATFORM=offscreen PYTHONPATH="$dir/python" "$PYTHON" -m pytest -p no:cacheprovider tests/python \
        || status=1
    return $status
}

# The whole project built with ASan + UBSan, tested with the first finding fatal. The test programs carry the
# runtimes; the Python interpreter does not, so they are preloaded into it (ASan's first), and its leak check is
# off since the interpreter leaks by design. pytest captures only Python's streams here: a report written to
# standard error by an interpreter that the finding ends would otherwise be lost with pytest's capture.
asan() {
    local dir=build-asan preload
    build "$dir" -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer"
    export ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    preload="$(realpath "$(g++ -print-file-name=libasan.so)") $(realpath "$(g++ -print-file-name=libubsan.so)")"
    # An allocation too large to serve fails as it does without ASan (the export tests ask for a render that no
    # memory holds, which must be reported, not abort).
    run_tests "$dir" LD_PRELOAD="$preload" ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:allocator_may_return_null=1" \
        PYTEST_ADDOPTS=--capture=sys
}

demo() {
    build
    # Without a display the demo renders offscreen and writes its screenshot.
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        export QT_QPA_PLATFORM=offscreen
    fi
    # The screenshot goes into the build folder: docs/demo.png, the README's picture, is tracked.
    PYTHONPATH="$BUILD_DIR/python" "$PYTHON" examples/demo.py --screenshot "$BUILD_DIR/demo.png"
}

# The usage text is the comment block at the top, without its comment marks.
usage() {
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
}

if [ $# -eq 0 ]; then
    usage
    exit 2
fi

case "$1" in
    deps) deps ;;
    build) build ;;
    test) build; run_tests "$BUILD_DIR" ;;
    asan) asan ;;
    demo) demo ;;
    install) build; as_root cmake --install "$BUILD_DIR" ;;
    bench)
        build
        install_packages "${BENCH_PACKAGES[@]}"
        for b in bench/*.py; do
            echo "== $b"
            QT_QPA_PLATFORM=offscreen PYTHONPATH="$BUILD_DIR/python" "$PYTHON" "$b"
        done
        ;;
    # An error, so it and the usage go to stderr; without a command the usage alone goes to stdout.
    *) { echo "unknown command: '$1'"; usage; } >&2; exit 2 ;;
esac
