#!/usr/bin/env bash
# Packs the build tree into a .deb with CPack, unpacks it into a scratch root
# (as DESTDIR would) and starts the installed game headless from there:
# install_check.sh BUILD_DIR.
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
unset HEARTHLINE_CONTENT_DIR

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/err" ] && { echo "--- stderr of the last step:" >&2; tail -n 30 "$work/err" >&2; }
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$work/out" 2>"$work/err" || fail "cpack failed"
deb=$(ls "$work"/pack/hearthline-diner_*.deb 2>/dev/null) || fail "no package written"
dpkg-deb --field "$deb" Depends >"$work/depends" || fail "the package has no control data"
for lib in libsdl2 libc6 libsqlite3; do
    grep -q "$lib" "$work/depends" || fail "the dependencies miss $lib: $(cat "$work/depends")"
done

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
for f in usr/bin/hearthline-diner usr/share/hearthline-diner/shop_layout.json \
    usr/share/applications/com.hearthline.diner.desktop usr/share/metainfo/com.hearthline.diner.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/com.hearthline.diner.png \
    usr/share/icons/hicolor/256x256/apps/com.hearthline.diner.png \
    usr/share/man/man6/hearthline-diner.6.gz usr/share/doc/hearthline-diner/copyright; do
    [ -s "$root/$f" ] || fail "the package lacks $f"
done

# The installed game, away from the build tree, finds its content and runs the shop.
"$root/usr/bin/hearthline-diner" --version >"$work/out" 2>"$work/err" || fail "--version failed"
"$root/usr/bin/hearthline-diner" --headless --frames 60 --data-dir "$work/saves" >"$work/out" 2>"$work/err" ||
    fail "the installed game did not run"
grep -q "was not found" "$work/err" && fail "the installed game found no content"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/com.hearthline.diner.desktop" >"$work/err" 2>&1 ||
        fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/com.hearthline.diner.metainfo.xml" >"$work/err" 2>&1 ||
        fail "the metainfo does not validate"
fi
echo "ok: installed from $(basename "$deb")"
