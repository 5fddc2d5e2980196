#!/usr/bin/env bash
# What the package holds: everything under /usr; the game in /usr/games; the whole assets tree;
# a menu entry and a metainfo that Debian's validators pass and that name each other, the game
# and an icon at every size; a manual page that lists every option of --help.
# usage: contents.sh PACKAGE_DIR SCRATCH_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib.sh"
deb=$(find_deb "$1") || exit 1
scratch=$2 source=$3
need desktop-file-validate appstreamcli man python3 || exit 1
rm -rf "$scratch" && mkdir -p "$scratch"
dpkg-deb --extract "$deb" "$scratch/root" || exit 1
root=$scratch/root
failed=0
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/')
[ -z "$outside" ] || fail "files outside /usr: $outside"
[ -x "$root/usr/games/seasons" ] || fail "no executable /usr/games/seasons"
[ ! -e "$root/usr/bin" ] || fail "the package has a /usr/bin (Debian keeps games in /usr/games)"
# Every asset, new folders included, and nothing else (dot files stay behind).
(cd "$source/assets" && find . -mindepth 1 -name '.*' -prune -o -print | sort) >"$scratch/assets.source"
(cd "$root/usr/share/seasons" && find . -mindepth 1 | sort) >"$scratch/assets.installed"
diff "$scratch/assets.source" "$scratch/assets.installed" >"$scratch/assets.diff" ||
    fail "the installed assets are not the source tree's: $(head -5 "$scratch/assets.diff")"
for f in usr/share/doc/seasons/copyright usr/share/doc/seasons/changelog.gz; do
    [ -s "$root/$f" ] || fail "no $f"
done

desktop=("$root"/usr/share/applications/*.desktop)
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
if [ ${#desktop[@]} -ne 1 ] || [ ! -f "${desktop[0]}" ]; then
    fail "not one desktop entry: ${desktop[*]}"
else
    out=$(desktop-file-validate "${desktop[0]}" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || echo "desktop-file-validate: $out"
fi
if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
    fail "not one metainfo file: ${metainfo[*]}"
else
    out=$(appstreamcli validate --no-net "${metainfo[0]}" 2>&1) || fail "appstreamcli validate: $out"
    echo "$out"
fi
# The entry, the metainfo, the icons and the package agree with each other.
python3 - "$root" "${desktop[0]}" "${metainfo[0]}" "$(dpkg-deb --field "$deb" Version)" <<'PY' ||
import os, struct, sys
import xml.etree.ElementTree as ET
root, desktop, metainfo, version = sys.argv[1:]
problems = []
entry = dict(line.rstrip("\n").split("=", 1) for line in open(desktop) if "=" in line)
if entry.get("Exec", "").split()[0:1] != ["seasons"]:
    problems.append("the entry's Exec is %r, not seasons" % entry.get("Exec"))
icon = entry.get("Icon", "")
hicolor = os.path.join(root, "usr/share/icons/hicolor")
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    png = os.path.join(hicolor, "%dx%d" % (size, size), "apps", icon + ".png")
    try:
        head = open(png, "rb").read(24)
    except OSError:
        problems.append("no %dx%d icon %s" % (size, size, icon))
        continue
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
        problems.append("%s is not a %dx%d PNG" % (png, size, size))
if not os.path.isfile(os.path.join(hicolor, "scalable/apps", icon + ".svg")):
    problems.append("no scalable icon %s.svg" % icon)
component = ET.parse(metainfo).getroot()
launchable = component.findtext("launchable")
if launchable != os.path.basename(desktop):
    problems.append("the metainfo launches %r, the entry is %r" % (launchable,
                                                               os.path.basename(desktop)))
if component.findtext("id") + ".desktop" != os.path.basename(desktop):
    problems.append("the metainfo's id is not the entry's name")
release = component.find("releases/release")
if release is None or release.get("version") != version:
    problems.append("the metainfo's release is not the package's version %s" % version)
for p in problems:
    print("FAIL: " + p)
sys.exit(1 if problems else 0)
PY
    failed=$((failed + 1))

# The manual page: well-formed for man, and not one option of --help left out of it.
page=$root/usr/share/man/man6/seasons.6.gz
if [ ! -f "$page" ]; then
    fail "no manual page seasons(6)"
else
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man reports: $warnings"
    # Looked for in the page's source, where no line break or hyphenation splits an option.
    zcat "$page" | sed 's/\\-/-/g' >"$scratch/seasons.6"
    help=$("$root/usr/games/seasons" --help) || fail "seasons --help failed"
    for option in $(grep -oE -- '--[a-z][a-z-]+' <<<"$help" | sort -u); do
        grep -qF -- "$option" "$scratch/seasons.6" || fail "the manual page lacks $option"
    done
fi

echo "contents: $failed failed"
[ "$failed" -eq 0 ]
