#pragma once
// The file dialogs' inputs and outputs in the window layer's own terms: the old "text|pattern|"
// filter strings turned into Qt's name filters, and a chosen path split into its name parts.
#include "seam/WindowOps.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace tarvik {

// "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||" -> {"Wave files (*.wav)", "All Files (*)"}.
// Each pair's patterns (";"-separated) become the part in parentheses; "*.*" means every file.
QStringList QtNameFilters(std::string_view filter);

// The filter in the interface's language (its English when there is no translation of it), as
// Qt's name filters.
QStringList ShownNameFilters(const std::string& filter);

// Full path, name with extension, and name without folder and last extension.
FileChoice MakeFileChoice(const QString& path);

} // namespace tarvik
