#!/usr/bin/env bash
# The layering check: every folder includes only from the folders below it, and the plain C++
# folders include no Qt header. Prints each offending include and fails when there is one.
# Usage: check-layers.sh [SOURCE_ROOT]  (default: the repository this script lives in)
#
# A new folder or library gets a row in LAYERS below (and its no-Qt flag in PLAIN).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# folder: the folders it may include from besides itself. Arrows point down only:
# app, cli -> translation, ui -> plot, commands -> models, listen, capture_qt -> capture_pulse ->
# capture, seam,
# exchange -> log -> history, wavefile -> core -> res; translation (Qt Core) -> core -> res.
declare -A LAYERS=(
    [res]=""
    [core]="res"
    [wavefile]="core res"
    [history]="core res"
    [log]="history core res"
    [exchange]="log history core res"
    [seam]="core res"
    [capture]="core res"
    [capture_pulse]="capture core res"
    [capture_qt]="capture_pulse capture core res"
    [listen]="capture core res"
    [models]="log history wavefile core res"
    [commands]="models exchange log seam listen capture history wavefile core res"
    [plot]="wavefile core res"
    [ui]="translation plot commands models exchange log seam listen capture history wavefile core res"
    [translation]="core res"
    [app]="translation ui plot commands models exchange log seam listen capture_qt capture_pulse capture history wavefile core res"
    [cli]="translation plot models exchange log listen capture_qt capture_pulse capture history wavefile core res"
    [bench]="translation ui plot commands models exchange log seam listen capture_qt capture_pulse capture history wavefile core res"
)
# Folders that stay plain C++: no Qt header anywhere in them.
PLAIN="res core wavefile history exchange log models seam capture capture_pulse listen commands plot"
# The one file of plot/ that draws with Qt Gui; the rest of the folder is plain.
QT_ADAPTER="plot/ShotPicture.h plot/ShotPicture.cpp"

# The folder a path belongs to: the longest folder of the table that it lies in.
folder_of() {
    local path=$1 best="" f
    for f in "${!LAYERS[@]}"; do
        if [[ $path == "$f"/* && ${#f} -gt ${#best} ]]; then
            best=$f
        fi
    done
    printf '%s' "$best"
}

failures=0
report() {
    echo "layering: $1" >&2
    failures=$((failures + 1))
}

cd "$root" || exit 2
while IFS= read -r file; do
    from=$(folder_of "$file")
    [ -n "$from" ] || continue
    plain=0
    for f in $PLAIN; do
        [ "$f" = "$from" ] && plain=1
    done
    for a in $QT_ADAPTER; do
        [ "$a" = "$file" ] && plain=0
    done
    while IFS=: read -r line text; do
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=$(folder_of "${BASH_REMATCH[1]}")
            [ -n "$target" ] || continue
            [ "$target" = "$from" ] && continue
            allowed=0
            for f in ${LAYERS[$from]}; do
                [ "$f" = "$target" ] && allowed=1
            done
            [ $allowed -eq 1 ] ||
                report "$file:$line includes \"${BASH_REMATCH[1]}\": $from/ may include only from: ${LAYERS[$from]:-nothing}"
        elif [[ $plain -eq 1 && $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_/.]*)\> ]]; then
            report "$file:$line includes <${BASH_REMATCH[1]}>: $from/ is plain C++, without Qt"
        fi
    done < <(grep -n '#[[:space:]]*include' "$file")
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -not -path './build*' -not -path './tests/*' \
    -not -path './.git/*' | sed 's#^\./##' | sort)

# One folder, one library: a second add_library in a folder's CMakeLists.txt is a folder that
# says one thing and holds two.
for f in "${!LAYERS[@]}"; do
    [ -f "$f/CMakeLists.txt" ] || continue
    count=$(grep -c '^[[:space:]]*add_library(' "$f/CMakeLists.txt")
    [ "$count" -le 1 ] || report "$f/CMakeLists.txt defines $count libraries: one folder holds one library"
done

# Every setting goes through the SettingsStore and its catalogue; only the store's adapter
# opens QSettings.
while IFS=: read -r file line _; do
    case $file in
    app/QtSettingsStore.h | app/QtSettingsStore.cpp) ;;
    *) report "$file:$line uses QSettings: only app/QtSettingsStore opens it, the rest goes through SettingsStore" ;;
    esac
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -not -path './build*' -not -path './tests/*' \
    -not -path './.git/*' | sed 's#^\./##' | sort | xargs grep -n '\bQSettings\b' /dev/null)

if [ $failures -gt 0 ]; then
    echo "layering: $failures offending include(s)" >&2
    exit 1
fi
echo "layering: every include points down"
