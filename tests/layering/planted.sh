#!/usr/bin/env bash
# Plants one include of every kind the check must refuse, beside includes it must accept, and
# compares what it prints with the expected lines.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{core,history,capture,commands,cli,app,tests/ui,listen,plot,models}
plant() { printf '%s\n' "${@:2}" > "$tree/$1"; }

plant core/Fine.h '#include "res/StringTable.h"' '#include <vector>' '#include "core/Other.h"'
plant core/Up.h '#pragma once' '#include "ui/WindowOps.h"'
plant history/Qt.cpp '#include "core/File.h"' '  #  include <QObject>'
plant plot/ShotPicture.cpp '#include <QPainter>' '#include "plot/ShotMarks.h"'
plant capture/Sideways.cpp '#include "history/ResultsStore.h"'
plant commands/Window.cpp '#include "ui/CMeterDlg.h"' '#include "seam/WindowOps.h"'
plant cli/Window.cpp '#include "capture/CaptureController.h"' '#include "commands/Commands.h"'
plant models/Up.cpp '#include "history/ResultsStore.h"' '#include "commands/Commands.h"'
plant listen/CMakeLists.txt 'add_library(a STATIC A.cpp)' 'add_library(b STATIC B.cpp)'
plant app/Fine.cpp '#include "ui/CMeterDlg.h"' '#include <QApplication>'
plant app/QtSettingsStore.cpp '#include <QSettings>'
plant app/Window.cpp '#include <QSettings>'
plant tests/ui/Anything.cpp '#include "app/CMeterApp.h"'

out=$(bash "$check" "$tree" 2>&1)
status=$?
expected='layering: capture/Sideways.cpp:1 includes "history/ResultsStore.h": capture/ may include only from: core res
layering: cli/Window.cpp:2 includes "commands/Commands.h": cli/ may include only from: translation plot models exchange log listen capture_qt capture_pulse capture history wavefile core res
layering: commands/Window.cpp:1 includes "ui/CMeterDlg.h": commands/ may include only from: models exchange log seam listen capture history wavefile core res
layering: core/Up.h:2 includes "ui/WindowOps.h": core/ may include only from: res
layering: history/Qt.cpp:2 includes <QObject>: history/ is plain C++, without Qt
layering: models/Up.cpp:2 includes "commands/Commands.h": models/ may include only from: log history wavefile core res
layering: listen/CMakeLists.txt defines 2 libraries: one folder holds one library
layering: app/Window.cpp:1 uses QSettings: only app/QtSettingsStore opens it, the rest goes through SettingsStore
layering: 8 offending include(s)'
if [ $status -ne 1 ] || [ "$out" != "$expected" ]; then
    echo "exit status $status; printed:"
    echo "$out"
    echo "expected:"
    echo "$expected"
    exit 1
fi
echo "all eight planted includes found"
