#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a desktop finds there: both programs,
# the desktop entry whose Exec and Icon name them, the icon at every theme size, the metainfo (the
# whole tree validated when appstreamcli is present), and a working tarvex-cli. Then each of the
# two packages' parts alone: the program with its desktop files, and the companion with its
# manual page and completion, linked to no Qt library; each with its copyright and changelog.
#   install_tree_test.sh BUILD_DIR SIZE...
set -euo pipefail
build=$1
shift
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

for program in tarvex tarvex-cli; do
  [ -x "$usr/bin/$program" ] || fail "$program is not installed in usr/bin"
done
desktop=$usr/share/applications/tarvex.desktop
[ -f "$desktop" ] || fail "no desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
for size in "$@"; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -s "$png" ] || fail "no icon $icon at ${size}x${size}"
done
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null) || fail "no metainfo"
grep -q "<launchable type=\"desktop-id\">tarvex.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch tarvex.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --no-color "$root" || fail "the installed tree is not valid"
else
  echo "appstreamcli not installed: the tree's AppStream check is skipped"
fi

# CSV lines end in CR LF; the command substitution drops only the last LF.
expected=$'index,date\r\n0,"Saturday January  2, 1993"\r\n1,"Saturday January  9, 1993"\r'
[ "$("$usr/bin/tarvex-cli" dates 0 1)" = "$expected" ] || fail "the installed tarvex-cli is wrong"

# component PART FILE...: the part installed alone holds each FILE (below usr/).
component() {
  local part=$1
  shift
  rm -rf "$root/$part"
  DESTDIR=$root/$part cmake --install "$build" --prefix /usr --component "$part" >/dev/null
  for file in "$@"; do
    [ -s "$root/$part/usr/$file" ] || fail "the $part part does not install $file"
  done
}
component program bin/tarvex share/applications/tarvex.desktop share/man/man1/tarvex.1.gz \
  share/doc/tarvex/copyright share/doc/tarvex/changelog.gz
component cli bin/tarvex-cli share/man/man1/tarvex-cli.1.gz \
  share/bash-completion/completions/tarvex-cli share/doc/tarvex-cli/copyright \
  share/doc/tarvex-cli/changelog.gz
[ ! -e "$root/cli/usr/bin/tarvex" ] || fail "the cli part installs the program too"
if command -v readelf >/dev/null; then
  ! readelf -d "$root/cli/usr/bin/tarvex-cli" | grep -i 'NEEDED.*libQt' \
    || fail "tarvex-cli links a Qt library"
fi
zcat "$root/cli/usr/share/doc/tarvex-cli/changelog.gz" | head -1 \
  | grep -qF "tarvex ($("$usr/bin/tarvex-cli" --version | sed 's/^tarvex-cli //'))" \
  || fail "the changelog's newest entry is not the version of the programs"
echo "installed tree complete"
