/*
 * Tracks a progress value within a range and derives the filled span, percentage, text and colour
 * bands from it. The style bits choose the path: a snake is moved by SetSnakePos, which sets head
 * and tail together, while a plain bar just clamps its position. BarSpan turns the state into
 * pixels, and BarRect and Gradient build on its result.
 */
#include "tableeditor/core/progress_bar.h"

#include <algorithm>
#include <cstdlib>

#include "tableeditor/core/language_pack.h"

namespace tabulo {

void ProgressBar::SetRange(std::int64_t lower, std::int64_t upper) {
    // An empty or reversed range is ignored and the old one stays.
    if (upper <= lower) return;
    lower_ = lower;
    upper_ = upper;
    position_ = std::clamp(position_, lower_, upper_);
    tail_ = std::clamp(tail_, lower_, upper_);
}

void ProgressBar::SetPosition(std::int64_t position) {
    if (style_ & kSnake) {
        SetSnakePos(position, false);
        return;
    }
    position_ = std::clamp(position, lower_, upper_);
}

void ProgressBar::Step() {
    if (style_ & kSnake) {
        SetSnakePos(step_, true);
        return;
    }
    position_ = std::clamp(position_ + step_, lower_, upper_);
}

void ProgressBar::SetSnakePos(std::int64_t value, bool relative) {
    std::int64_t head = value;
    if (relative) {
        // The stored head stops at `upper_`, so one beyond it is recovered from the tail: with
        // range 0..100, size 20 and tail 90, the head is really at 110.
        std::int64_t c = position_;
        // The head has run past the end: its tail goes on.
        if (c == upper_ && c - tail_ < snakeSize_) c = tail_ + snakeSize_;
        // The absolute value makes a negative step move the snake forward too.
        head = c + std::llabs(value);
    }
    const std::int64_t end = upper_ + snakeSize_;
    // In the same example a head of 120 still fits, with its tail at 100; a step of 10 more gives
    // 130, which re-enters at 130 + 0 - 20 - 100 = 10.
    if (head > end) {
        // The snake has left the bar: it comes in again at the start, the
        // other way round.
        head = std::min(head + lower_ - snakeSize_ - upper_, end);
        // Only the direction flips; the head still counts upward, and BarRect mirrors the pixels.
        style_ ^= kFromRight;
    }
    tail_ = std::max(head - snakeSize_, lower_);
    position_ = std::clamp(head, lower_, upper_);
}

void ProgressBar::SetText(const std::string& text, TextMode mode) {
    if (text.empty() || mode == kNoText) {
        text_.clear();
        mode = kNoText;
    } else {
        text_ = text;
    }
    // Clears both text mode bits before setting the new mode, leaving the other style bits alone.
    style_ = (style_ & ~0x0300) | mode;
}

bool ProgressBar::BarSpan(int width, int& start, int& end) const {
    start = end = 0;
    const std::int64_t span = upper_ - lower_;
    if (span <= 0 || position_ < lower_ || position_ > upper_) return false;
    // Widened to 64 bits before multiplying, so that the product does not overflow an int.
    end = static_cast<int>(static_cast<std::int64_t>(width) * (position_ - lower_) / span);
    if (style_ & kSnake) start = static_cast<int>(static_cast<std::int64_t>(width) * (tail_ - lower_) / span);
    return true;
}

bool ProgressBar::BarRect(int width, int& left, int& right) const {
    int s = 0;
    int e = 0;
    if (!BarSpan(width, s, e)) return false;
    if (style_ & kFromRight) {
        // The ends swap roles when mirrored: in a width of 200, the span 20..80 becomes 120..180.
        left = width - e;
        right = width - s;
    } else {
        left = s;
        right = e;
    }
    return true;
}

int ProgressBar::Percent() const {
    const std::int64_t span = upper_ - lower_;
    if (span <= 0) return 0;
    // Truncates, so 199 of 200 shows 99, and 100 appears only at the upper end.
    return static_cast<int>((position_ - lower_) * 100 / span);
}

std::string ProgressBar::ShownText() const {
    const int mode = style_ & 0x0300;
    if (mode == kNoText) return {};
    if (mode == kTextOnly) return text_;
    return FormatText(text_.empty() ? "%d%%" : text_, {std::to_string(Percent())});
}

std::vector<ProgressBar::Band> ProgressBar::Gradient(int width) const {
    std::vector<Band> bands;
    int s = 0;
    int e = 0;
    if (!BarSpan(width, s, e) || e <= s || colours_.empty()) return bands;
    // Stretched, the whole colour run fits into the filled span; otherwise it covers the full
    // width and the span shows a part of it.
    const int a = (style_ & kStretch) ? s : 0;
    const int b = (style_ & kStretch) ? e : width;
    const int segments = std::max<int>(1, static_cast<int>(colours_.size()) - 1);
    for (int k = 0; k < segments; ++k) {
        const int from = a + (b - a) * k / segments;
        // The last segment ends exactly at `b`, whatever the integer division lost.
        const int to = k + 1 == segments ? b : a + (b - a) * (k + 1) / segments;
        if (to <= s) continue;
        const std::uint32_t c0 = colours_[static_cast<std::size_t>(k)];
        const std::uint32_t c1 = colours_[std::min<std::size_t>(static_cast<std::size_t>(k) + 1, colours_.size() - 1)];
        auto part = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
        int n = std::max({std::abs(part(c1, 16) - part(c0, 16)), std::abs(part(c1, 8) - part(c0, 8)),
                          std::abs(part(c1, 0) - part(c0, 0))});
        // No more bands than colour steps or pixels, but at least one. A largest channel
        // difference of 10 over 100 pixels gives ten bands of 10.
        n = std::max(1, std::min(n, to - from));
        for (int i = 0; i < n; ++i) {
            const int x0 = from + i * (to - from) / n;
            const int x1 = i + 1 == n ? to : from + (i + 1) * (to - from) / n;
            if (x1 <= s) continue;
            std::uint32_t colour = 0;
            for (int shift : {16, 8, 0}) {
                // The last band stops one step short of `c1`, with which the next segment begins.
                const int v = part(c0, shift) + (part(c1, shift) - part(c0, shift)) * i / n;
                colour |= static_cast<std::uint32_t>(v) << shift;
            }
            bands.push_back({std::max(x0, s), std::min(x1, e), colour});
            if (x1 >= e) return bands;
        }
        if (to >= e) break;
    }
    return bands;
}

}  // namespace tabulo

namespace tabulo {
// Doubles each "%" so that it stays literal when the result serves as a format: "50% done" becomes
// "50%% done : %d%%".
std::string PercentFormat(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out + " : %d%%";
}
}  // namespace tabulo
