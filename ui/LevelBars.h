#pragma once
// The live levels beside the toolbar while recording or listening: the time, and a bar for
// each channel with its peak held and a clip mark. The label's text stays the levels in words
// (time and percentages), read by tests and screen readers and shown as the tooltip.
#include "commands/LevelHold.h"

#include <QLabel>

namespace tarvik {

class LevelBars : public QLabel {
    Q_OBJECT
public:
    explicit LevelBars(QWidget* parent = nullptr);

    // The figures to draw and `time` ("00:10.6") beside them.
    void SetLevels(const LevelHold& hold, const QString& time);
    const LevelHold& Levels() const { return hold_; }
    // Where each channel's bar is drawn, for the layout check.
    QRect BarRect(int channel) const;
    QRect ClipRect(int channel) const;
    static QColor ClipColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TimeWidth() const;

    LevelHold hold_;
    QString time_;
};

} // namespace tarvik
