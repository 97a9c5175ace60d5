#pragma once
// A group box drawn as the dialog templates expect it: an etched frame whose top line runs
// through the middle of the title, the title on that line with the ground cleared behind it,
// and the contents below. The desktop styles' own group boxes put the title above the frame
// and the frame's top line lower, onto the first row of the contents.
#include <QRect>
#include <QString>
#include <QWidget>

namespace tarvik {

class GroupFrame : public QWidget {
    Q_OBJECT
public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    // In the control's own coordinates: the frame's top line, and the title's box on it
    // (empty without a title).
    int FrameTop() const;
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

} // namespace tarvik
