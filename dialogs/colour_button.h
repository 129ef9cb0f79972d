#pragma once
// A button that shows a colour and lets the user choose another through
// the colour dialog.
#include <QColor>
#include <QPushButton>
#include <cstdint>
#include <functional>

// Colours are kept in the model as 0x00BBGGRR (red in the low byte).
inline QColor ColourFromRef(std::uint32_t ref) {
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}
inline std::uint32_t RefFromColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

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
