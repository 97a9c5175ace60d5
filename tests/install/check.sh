#!/usr/bin/env bash
# Checks of what gets installed, run by ctest:
#   check.sh man PAGE...        each manual page renders without a warning
#   check.sh desktop FILE       desktop-file-validate has nothing to say, not even a hint
#   check.sh metainfo FILE DOCS URL
#                               appstreamcli validate --no-net has nothing to say, not even a
#                               pedantic note; every screenshot is a file of DOCS published
#                               under URL/docs/, of the size stated
#   check.sh package DEB LIST VERSION
#                               the Debian package's fields, dependencies from dpkg-shlibdeps,
#                               exactly the files of LIST under /usr, stripped programs that run
#   check.sh tree BUILD LIST    cmake --install of BUILD into a fresh prefix gives exactly the
#                               files of LIST, icons of their folder's size, a desktop entry
#                               whose program and icon are installed, a software centre entry
#                               that finds its desktop entry
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() {
    command -v "$1" >/dev/null || fail "$1 is not installed (package $2; scripts/install-deps.sh installs it)"
}

check_man() {
    need man man-db
    for page in "$@"; do
        [ -s "$page" ] || fail "$page is missing or empty"
        local warnings
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: the formatter warns:"$'\n'"$warnings"
        echo "ok: $page"
    done
}

check_desktop() {
    need desktop-file-validate desktop-file-utils
    local said
    said=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate $1:"$'\n'"$said"
    [ -z "$said" ] || fail "desktop-file-validate $1 has remarks:"$'\n'"$said"
    # A start from the menu keeps the history in a folder of its own, not loose in the home folder.
    grep -qx 'Exec=tarvik-meter --data-folder' "$1" || fail "$1: Exec must be 'tarvik-meter --data-folder'"
    echo "ok: $1"
}

check_metainfo() {
    local file=$1 docs=$2 url=$3
    need appstreamcli appstream
    local said
    said=$(appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1) ||
        fail "appstreamcli validate --no-net --pedantic $file:"$'\n'"$said"
    if grep -qE '^[EWIP]:' <<<"$said"; then
        fail "appstreamcli has remarks on $file:"$'\n'"$said"
    fi
    # Every screenshot is one of docs/, at the size the entry states.
    local image count=0
    while read -r width height image; do
        local name=${image#"$url/docs/"}
        [ "$name" != "$image" ] || fail "$file: screenshot $image is not under $url/docs/"
        [ -f "$docs/$name" ] || fail "$file: screenshot $name is not in $docs"
        file -b "$docs/$name" | grep -q "PNG image data, $width x $height," ||
            fail "$file: $name is $(file -b "$docs/$name"), not $width x $height as stated"
        count=$((count + 1))
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$file")
    [ "$count" -gt 0 ] || fail "$file: no screenshot"
    echo "ok: $file, $count screenshots"
}

check_tree() {
    local build=$1 list=$2
    need file file
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$build" --prefix "$prefix" >/dev/null
    local got
    got=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    local missing extra
    missing=$(LC_ALL=C comm -23 <(LC_ALL=C sort "$list") <(echo "$got"))
    extra=$(LC_ALL=C comm -13 <(LC_ALL=C sort "$list") <(echo "$got"))
    [ -z "$missing" ] || fail "cmake --install does not install (listed in $list):"$'\n'"$missing"
    [ -z "$extra" ] || fail "cmake --install installs files that $list does not list (add them there if they belong):"$'\n'"$extra"
    local png size
    for png in "$prefix"/share/icons/hicolor/*/apps/*.png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        file -b "$png" | grep -q "PNG image data, ${size/x/ x }," ||
            fail "${png#"$prefix"/} is not a ${size} PNG: $(file -b "$png")"
    done
    local entry=$prefix/share/applications/tarvik-meter.desktop
    local program icon
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$prefix/bin/$program" ] || fail "the desktop entry starts '$program', which is not installed in bin/"
    ls "$prefix"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
        fail "the desktop entry's icon '$icon' is not installed"
    # The software centre entry as a desktop reads it: its desktop entry found beside it.
    need appstreamcli appstream
    local said
    said=$(appstreamcli validate-tree --no-net --pedantic --no-color "$prefix" 2>&1) ||
        fail "appstreamcli validate-tree on the installed files:"$'\n'"$said"
    ! grep -qE '^ *[EWIP]:' <<<"$said" || fail "appstreamcli validate-tree has remarks:"$'\n'"$said"
    local page
    page=$(zcat "$prefix/share/man/man1/tarvik-cli.1.gz") && grep -q '^\.TH TARVIK-CLI 1' <<<"$page" ||
        fail "share/man/man1/tarvik-cli.1.gz is not the manual page"
    echo "ok: $(echo "$got" | wc -l) files installed"
}

check_package() {
    local deb=$1 list=$2 version=$3
    need dpkg-deb dpkg
    [ -f "$deb" ] || fail "no package $deb"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = tarvik-meter ] || fail "Package: '$(field Package)', not tarvik-meter"
    [ "$(field Version)" = "$version-1" ] || fail "Version: '$(field Version)', not $version-1"
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
        fail "Architecture: '$(field Architecture)'"
    [ "$(field Section)" = science ] || fail "Section: '$(field Section)', not science"
    grep -qE '^[^<>]+ <[^@ ]+@[^> ]+>$' <<<"$(field Maintainer)" ||
        fail "Maintainer: '$(field Maintainer)' is not 'Name <address>'"
    local description
    description=$(field Description)
    [ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no long description"
    local long
    long=$(awk 'length > 80' <<<"$description")
    [ -z "$long" ] || fail "Description lines longer than 80 characters:"$'\n'"$long"
    # dpkg-shlibdeps ran over both programs, and over a build without sanitizers.
    local depends dep
    depends=$(field Depends)
    for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
        grep -qE "(^|, )${dep//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done
    ! grep -qE 'libasan|libubsan|libqt6test|libqt6svg' <<<"$depends" ||
        fail "Depends names a library only tests or the build use: $depends"

    local got expected
    got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
    expected=$(sed 's|^|./usr/|' "$list" | LC_ALL=C sort)
    [ "$got" = "$expected" ] || fail "dpkg-deb -c differs from $list under /usr:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"
    local owners
    owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
    [ -z "$owners" ] || fail "files not owned by root:"$'\n'"$owners"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" {bad = 1} END {exit bad}' ||
        fail "a program in /usr/bin is not mode 755"

    # The changelog's newest entry is this version: a new version needs an entry of its own.
    local newest
    newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/tarvik-meter/changelog.Debian.gz |
        zcat | dpkg-parsechangelog -l - -S Version)
    [ "$newest" = "$version-1" ] ||
        fail "the newest entry of packaging/changelog.Debian is $newest, not $version-1: add one"

    # Debian's own package checker: no error and no warning. Notes are fine (the older
    # program's texts keep their misspellings), and the package goes to no Debian archive, so
    # its first entry closes no request-for-packaging bug.
    need lintian lintian
    local lint status=0
    lint=$(lintian --fail-on error,warning --tag-display-limit 0 \
        --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "lintian $deb:"$'\n'"$lint"

    # The one maintainer script removes the cached pages of man.
    local control
    control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -tvf -)
    grep -qE '^-rwxr-xr-x .* \./postrm$' <<<"$control" || fail "no executable postrm in the control part:"$'\n'"$control"
    dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./postrm | sh -n || fail "postrm is not valid sh"

    # The packaged tool runs from the package's own files.
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    dpkg-deb -x "$deb" "$prefix"
    file -b "$prefix/usr/bin/tarvik-meter" | grep -q ', stripped' || fail "tarvik-meter is not stripped"
    # Taken whole before it is searched: grep -q leaves at the first line, and a help text longer
    # than one write would then end the tool with SIGPIPE, which pipefail counts as a failure.
    local help
    help=$("$prefix/usr/bin/tarvik-cli" --help) && grep -q '^Usage: tarvik-cli' <<<"$help" ||
        fail "the packaged tarvik-cli --help does not run"
    echo "ok: $deb ($(echo "$got" | wc -l) files; Depends: $depends)"
}

kind=$1
shift
"check_$kind" "$@"
