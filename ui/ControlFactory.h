#pragma once
// Builds a dialog's widgets from its control table: each control in table order, placed by
// dialog units, with its style, text and initial state. Decorations (frames, lines, group
// boxes) sit below the working controls and let the mouse through; the tab order follows the
// table.
#include "ui/DialogLayout.h"
#include "ui/DialogUnits.h"

#include <QHash>
#include <QList>

class QWidget;

namespace tarvik {

class ResultsList;

struct BuiltControls {
    QHash<int, QWidget*> byId; // controls with a number
    QList<QWidget*> all;       // every control, in table order
    QWidget* Find(int id) const { return byId.value(id, nullptr); }
};

BuiltControls BuildControls(const DialogSpec& dialog, const DialogUnits& units, QWidget* parent);

// One control; the results list comes as a ResultsList.
QWidget* CreateControl(const ControlSpec& spec, const DialogUnits& units, QWidget* parent);

} // namespace tarvik
