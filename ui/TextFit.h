#pragma once
// Whether a control shows its texts whole at its present size and font: the text it was built
// with, every item of a closed list (any of them can be the current one), a group's title, and
// the texts it will be given later (samples). "Whole" is each widget's own measure of the room
// its style leaves for text.
#include <QStringList>

class QWidget;

namespace tarvik {

bool TextsFit(const QWidget& control, const QStringList& samples = {});

} // namespace tarvik
