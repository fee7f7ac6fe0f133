# Sourced by the run_*.sh scripts, with the build folder as $1 (default: build): finds the
# benchmark programs and gives Qt a private runtime folder when the caller has none, rather
# than a warning on every run. The caller removes "$runtime" when it is set.
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi

# The path of a benchmark program of the build.
bench_program() {
    if [ -x "$build/bench/$1" ]; then echo "$build/bench/$1"; else echo "$build/$1"; fi
}
