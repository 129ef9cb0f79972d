#pragma once
// The status bar's progress control without a window: range and position
// (32-bit), the percentage or plain text, the snake that runs back and
// forth while the end is unknown, and the geometry of what is painted: the
// bar's pixels, the gradient bands and where the text changes colour.
#include <cstdint>
#include <string>
#include <vector>

namespace tabulo {

class ProgressBar {
public:
    enum TextMode { kNoText = 0x0000, kPercent = 0x0100, kTextOnly = 0x0300 };
    static constexpr int kStretch = 0x2000;   // the gradient spans the bar only
    static constexpr int kFromRight = 0x4000; // the bar grows from the right
    static constexpr int kSnake = 0x8000;

    // A range of 0 or below keeps the old one; the position is kept within it.
    void SetRange(std::int64_t lower, std::int64_t upper);
    void SetPosition(std::int64_t position);
    void Step();                        // by the step (the snake moves on)
    void SetStep(std::int64_t step) { step_ = step; }
    void SetStyle(int style) { style_ = style; }
    int Style() const { return style_; }
    void SetSnakeSize(std::int64_t size) { snakeSize_ = size; }
    void SetText(const std::string& text, TextMode mode);
    void SetColours(std::vector<std::uint32_t> barColours) { colours_ = std::move(barColours); }
    const std::vector<std::uint32_t>& Colours() const { return colours_; }

    std::int64_t Lower() const { return lower_; }
    std::int64_t Upper() const { return upper_; }
    std::int64_t Position() const { return position_; }
    std::int64_t Tail() const { return tail_; }

    // The bar's pixel span [start, end) over a control `width` wide, in
    // the control's own direction; false when nothing but the background
    // shows (the position lies outside the range, or the range is empty).
    bool BarSpan(int width, int& start, int& end) const;
    // The same span in window coordinates (mirrored when from the right).
    bool BarRect(int width, int& left, int& right) const;
    // The percentage shown ((position - lower) * 100 / (upper - lower)).
    int Percent() const;
    // The text shown: the format filled with the percentage, the plain text,
    // or nothing.
    std::string ShownText() const;

    struct Band {
        int from = 0;
        int to = 0;
        std::uint32_t colour = 0;
    };
    // The gradient bands that fill the bar of a control `width` wide.
    std::vector<Band> Gradient(int width) const;

private:
    void SetSnakePos(std::int64_t value, bool relative);

    std::int64_t lower_ = 0;
    std::int64_t upper_ = 100;
    std::int64_t position_ = 0;
    std::int64_t tail_ = 0;
    std::int64_t snakeSize_ = 40;
    std::int64_t step_ = 10;
    int style_ = 0;
    std::string text_;
    std::vector<std::uint32_t> colours_{0x0A246A, 0x0A246A};
};

// The colours of a long operation's bar (0xRRGGBB).
inline constexpr std::uint32_t kProgressLight = 0xAEC5FF;
inline constexpr std::uint32_t kProgressDark = 0x800DFF;

}  // namespace tabulo

namespace tabulo {
// The format of a long operation's text with the percentage: the text
// (its own "%" kept as they are) followed by " : %d%%".
std::string PercentFormat(const std::string& text);
}  // namespace tabulo
