#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, unpacked into a
# scratch root, its files checked with the desktop's own validators, and the
# installed program run there in the console and on a private desktop.
# Usage: install_test.sh BUILD_DIR
build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../e2e/harness.sh"

(cd "$build" && cpack -G DEB >"$e2e_work/cpack.log") || { cat "$e2e_work/cpack.log" >&2; e2e_fail "cpack failed"; }
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$e2e_work/cpack.log")
[ -f "$package" ] || e2e_fail "no package in the cpack output"
echo "package: $package"

field() { dpkg-deb -f "$package" "$1"; }
built=$("$build/app/strofiki" --version)
[ "$(field Package)" = strofiki ] || e2e_fail "package name $(field Package)"
[[ "$built" == "strofiki $(field Version | sed 's/-[^-]*$//')" ]] || e2e_fail "version $(field Version) for $built"
for name in Maintainer Section Description; do
    [ -n "$(field "$name")" ] || e2e_fail "no $name field"
done
# The dependencies come from the program's libraries.
field Depends | grep -q 'libqt6widgets6' || e2e_fail "Depends misses Qt: $(field Depends)"
# As root, ask dpkg whether this system could install it, without installing.
if [ "$(id -u)" -eq 0 ]; then
    dpkg --dry-run -i "$package" >/dev/null || e2e_fail "dpkg would not install the package"
fi

root="$e2e_work/root"
dpkg-deb -x "$package" "$root"
usr="$root/usr"
app_id=org.example.Strofiki

# Every file in its place, and nothing else.
expected=(
    bin/strofiki
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/man/man1/strofiki.1
    share/strofiki/help/index.html
    share/strofiki/help/en.html
    share/strofiki/help/help.css
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/strofiki.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -printf '%P\n' | sort) \
    || e2e_fail "the installed files differ from the expected ones (< expected, > packaged)"
[ -z "$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || e2e_fail "files outside /usr"
[ -x "$usr/bin/strofiki" ] || e2e_fail "the program is not executable"

# The launcher entry and the metainfo, as software centres and menus read them.
desktop="$usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || e2e_fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || e2e_fail "appstreamcli validate"
# The tree check also finds the entry that <launchable> names.
appstreamcli validate-tree --no-net "$root" >/dev/null || e2e_fail "appstreamcli validate-tree"
entry_key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry_key Exec)" = strofiki ] || e2e_fail "Exec=$(entry_key Exec)"
[ "$(entry_key Icon)" = strofiki ] || e2e_fail "Icon=$(entry_key Icon)"
[ "$(entry_key 'Name\[ru\]')" = 'Строфики' ] || e2e_fail "Name[ru]=$(entry_key 'Name\[ru\]')"
! grep -qi '/min' "$desktop" || e2e_fail "the launcher starts hidden"
identify -format '%wx%h' "$usr/share/icons/hicolor/48x48/apps/strofiki.png" | grep -qx 48x48 \
    || e2e_fail "the 48x48 icon has another size"

# The manual page: groff's warnings as errors, and every option the program
# knows is described.
page="$usr/share/man/man1/strofiki.1"
warnings=$(groff -man -ww -z -K utf8 -Tutf8 "$page" 2>&1)
[ -z "$warnings" ] || e2e_fail "groff warns about the manual page: $warnings"
manual=$(groff -man -K utf8 -Tutf8 -P -cbu "$page" 2>/dev/null)
for option in $("$build/app/strofiki" --help | grep -oE -- '--[a-z]+' | sort -u) /min /u XDG_CONFIG_HOME \
    'Orvel Soft/Strofiki.conf' 'autostart/Strofiki for every day.desktop'; do
    grep -qF -- "$option" <<<"$manual" || e2e_fail "the manual page does not mention $option"
done

# The console mode of the installed program prints what the build tree's does.
installed="$usr/bin/strofiki"
for args in '--verse 0' '--verse 2537' '--topics' '--find люб' '--version' '--help'; do
    read -ra words <<<"$args"
    diff <("$build/app/strofiki" "${words[@]}" 2>&1) <("$installed" "${words[@]}" 2>&1) >/dev/null \
        || e2e_fail "strofiki $args differs"
done
"$installed" --random --topic 0 | grep -q . || e2e_fail "--random printed nothing"
code=0
"$installed" --find qzxwvq >/dev/null 2>&1 || code=$?
[ "$code" -eq 1 ] || e2e_fail "--find without a hit exits $code, not 1"
code=0
"$installed" --verse 2538 >/dev/null 2>&1 || code=$?
[ "$code" -eq 2 ] || e2e_fail "a bad verse number exits $code, not 2"

# The desktop program from a path that holds "/u": stored settings with both
# windows' places, so no first-run dialog comes, and they must survive the run.
e2e_start_desktop
settings="$HOME/.config/Orvel Soft/Strofiki.conf"
mkdir -p "$(dirname "$settings")"
cat >"$settings" <<'EOF'
[Main]
Cur Stih = 12
[Stih Wnd Settings]
WindowPos = "0,1,-1,-1,-1,-1,40,120,340,300"
[Tool Wnd Settings]
WindowPos = "0,1,-1,-1,-1,-1,400,60,620,92"
EOF
# F1 opens the help with the desktop's opener; this one only notes the address.
mkdir -p "$e2e_work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$e2e_work/opened" >"$e2e_work/bin/xdg-open"
chmod +x "$e2e_work/bin/xdg-open"
export PATH="$e2e_work/bin:$PATH"

"$installed" &
pid=$!
e2e_pids+=("$pid")
verse=$(e2e_find_window 'Strofiki Forever !!!') || e2e_fail "no verse window"
e2e_find_window 'Zuvoravu du vuzoze zora V3.1' >/dev/null || e2e_fail "no tool window"
sleep 0.5
for dialog in 'Кто есть кто ?' 'Настройка автозагрузки' strofiki; do
    ! e2e_visible "$dialog" || e2e_fail "\"$dialog\" came up: the stored settings were not taken"
done
grep -q 'Cur Stih = 12' "$settings" || e2e_fail "the settings are gone: the program's own path counted as /u"
# Desktops match the windows to the launcher entry by their class.
wm_class=$(xprop -id "$verse" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$wm_class" = "$(entry_key StartupWMClass)" ] || e2e_fail "window class \"$wm_class\", entry $(entry_key StartupWMClass)"

xdotool windowactivate --sync "$verse" key F1
e2e_wait_for '[ -s "$e2e_work/opened" ]' || e2e_fail "F1 opened nothing"
help_url="file://$usr/share/strofiki/help/en.html#help-2"
[ "$(cat "$e2e_work/opened")" = "$help_url" ] || e2e_fail "F1 opened $(cat "$e2e_work/opened"), not $help_url"

kill -TERM "$pid"
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || e2e_fail "SIGTERM ended the program with $code"
grep -q 'Cur Stih = 12' "$settings" || e2e_fail "the settings did not survive the run"
grep -q 'WindowPos' "$settings" || e2e_fail "the windows' places were not kept"
echo "PASS"
