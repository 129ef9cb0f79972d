#pragma once
// A button that shows a colour and lets the user choose another through
// the colour dialog.
#include <QColor>
#include <QPushButton>
#include <functional>

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);
    QColor Colour() const { return colour_; }
    // Shows the colour; changes nothing else.
    void SetColour(const QColor& colour);
    // Runs after the user chose a new colour.
    std::function<void(const QColor&)> onChanged;

private:
    void Choose();
    QColor colour_{Qt::black};
};
