#!/usr/bin/env bash
# Makes the Debian package from a build folder, checks it with Debian's own checkers, installs it
# with dpkg into a throw-away root, runs the installed tools and the installed program (the
# InstalledPackageTest cases of e2e_tests), removes it and finds nothing of it left.
# Usage: installed_package_test.sh <build folder> <e2e_tests>
set -euo pipefail
build=$1
e2e=$2
app_id=org.quintaral.Quintaral

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
if [ -z "${DISPLAY:-}" ]; then
    echo "needs an X server in \$DISPLAY (scripts/test.sh starts one)"
    exit 77
fi
for tool in cpack dpkg dpkg-deb apt-get lintian desktop-file-validate appstreamcli identify gio; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup.sh --tests"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A package folder of this run's own, so that a developer's cpack and a test run do not meet.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/quintaral_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no package"
echo "made $(basename "$deb")"

lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
# apt resolves its dependencies from what this machine has and knows.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get cannot install the package's dependencies"; }

# The throw-away root's own database knows none of the packages that this machine has.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --force-depends)
[ "$(id -u)" -eq 0 ] || dpkg_root+=(--force-not-root)
"${dpkg_root[@]}" --install "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg --install"; }

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream metadata"
for size in 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "icon $icon"
done

# Given no folder, the installed checker checks the installed title, which is clean: one line
# says so.
check=$("$root/usr/bin/quintaral-check" 2>/dev/null) || fail "quintaral-check: $check"
[[ "$check" == *": clean: 27 states, "* ]] || fail "quintaral-check reports: $check"
# The installed maker unpacks the installed title and makes it again.
"$root/usr/bin/quintaral-make" --unpack "$root/usr/lib/quintaral/dados" "$work/fonte" ||
    fail "quintaral-make --unpack"
"$root/usr/bin/quintaral-make" "$work/fonte" "$work/dados" || fail "quintaral-make"
cmp "$root/usr/lib/quintaral/dados/quintaral.rtf" "$work/dados/quintaral.rtf" ||
    fail "the title made again has another text collection"

QUINTARAL_INSTALLED_ROOT=$root "$e2e" --gtest_filter='InstalledPackageTest.*' \
    --gtest_brief=0 2>&1 | tee "$work/e2e.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "the installed program"
grep -q '^\[  PASSED  \] [1-9]' "$work/e2e.log" || fail "no installed program test ran"
! grep -q '^\[  SKIPPED \]' "$work/e2e.log" || fail "an installed program test was skipped"

# Removed, it leaves nothing in the root but dpkg's own records.
"${dpkg_root[@]}" --purge quintaral >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" \
    -not -path "$root/var/lib/dpkg" -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "left behind after removal: $left"
echo "installed, run and removed cleanly"
