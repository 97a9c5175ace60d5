#pragma once
// Builds a dialog's widgets from its control table: each control in table order, placed by
// dialog units, with its style, text and initial state. Decorations (frames, lines, group
// boxes) sit below the working controls and let the mouse through; the tab order follows the
// table.
#include "ui/DialogLayout.h"
#include "ui/DialogUnits.h"

#include <QHash>
#include <QList>
#include <QStringList>

class QWidget;

namespace tarvik {

class ResultsList;

struct BuiltControls {
    QHash<int, QWidget*> byId; // controls with a number
    QList<QWidget*> all;       // every control, in table order
    QWidget* Find(int id) const { return byId.value(id, nullptr); }
};

BuiltControls BuildControls(const DialogSpec& dialog, const DialogUnits& units, QWidget* parent);

// Puts the built controls where the table places them at `units`.
void PlaceControls(const DialogSpec& dialog, const DialogUnits& units, const BuiltControls& built);

// The units, enlarged in small steps with the same proportions until every text of the dialog
// fits its control, with the controls placed at them. `samples` are the texts that controls
// are given while the program runs, by control number.
DialogUnits FitTexts(const DialogSpec& dialog, const DialogUnits& units, const BuiltControls& built,
                     const QHash<int, QStringList>& samples = {});

// One control; the results list comes as a ResultsList; a group box comes as a GroupFrame.
QWidget* CreateControl(const ControlSpec& spec, const DialogUnits& units, QWidget* parent);

} // namespace tarvik
