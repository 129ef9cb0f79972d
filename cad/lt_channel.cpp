/*
 * Drives AutoCAD through its windows: commands go to the main window as copied data, and progress
 * is read from the text shown in a child of the text window. FindTextWindow has to succeed first,
 * because it looks up the window that PromptText reads and WaitForPrompt polls. Both waits run
 * against a deadline on the clock of windows_ and can be cancelled between two looks. Text is
 * compared by code points in upper case, so the case of Czech letters does not matter either.
 */
#include "cad/lt_channel.h"

#include "cad/cad_string_ids.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

constexpr std::chrono::milliseconds kFindStep{100};
constexpr std::chrono::milliseconds kPollInterval{800};
constexpr std::size_t kMaxWindowText = 102399;
constexpr std::uint32_t kCommandData = 1;

// Code points of UTF-8 text; a broken sequence gives its bytes one by one.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of bytes that follow the lead byte, told by its top bits; -1 marks a
        // byte that cannot start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is also taken as a single byte, so the loop
        // below never reads past the end.
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) n = 0;
        // The mask keeps the payload bits of the lead byte. For the bytes C4 8D, n is 1, C4 gives
        // 4, and 4 * 64 + 0D makes 0x10D, the letter č.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

// Upper case of the Latin letters the prompts use, Czech included.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // In this range lower case lies 0x20 above upper case; 0xF7 is the division sign and has no
    // case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Here upper and lower case are neighbours, but which of them is odd changes by range: č is
    // 0x10D beside 0x10C, while ž is 0x17E beside 0x17D.
    const bool pairOddLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool pairEvenLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pairOddLower && c % 2 == 1) || (pairEvenLower && c % 2 == 0)) return c - 1;
    return c;
}

std::u32string UpperText(const std::string& s) {
    std::u32string u = Decode(s);
    for (char32_t& c : u) c = Upper(c);
    return u;
}

}  // namespace

std::vector<std::uint8_t> CommandBytes(const std::string& text, bool unicode) {
    const std::string ansi = Utf8ToCp1250(text);
    std::vector<std::uint8_t> bytes;
    if (!unicode) {
        bytes.assign(ansi.begin(), ansi.end());
        bytes.push_back(0);
        return bytes;
    }
    // UTF-16 converted from the ANSI code page, as the program took it.
    for (char32_t c : Decode(Cp1250ToUtf8(ansi))) {
        // Low byte first, so č becomes 0D 01. One 16-bit unit is enough, as the characters of code
        // page 1250 all lie below 0x10000.
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    // The terminating zero is a whole UTF-16 unit, hence two bytes.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

Status LtChannel::FindTextWindow(bool lt) {
    const std::string prefix = lt ? "AutoCAD LT Text" : "AutoCAD Text";
    const std::string english = lt ? "AutoCAD LT Text Window" : "AutoCAD Text Window";
    const auto deadline = windows_.Now() + limits.findWindow;
    for (;;) {
        for (WindowId w : windows_.TopLevelWindows()) {
            const std::string title = windows_.WindowText(w, 510);
            // Only the start of the title counts, as more text may follow it. "AutoCAD LT Text
            // Window" does not begin with "AutoCAD Text", so the two variants are not mixed up.
            if (!title.empty() && UpperText(title.substr(0, prefix.size())) == UpperText(prefix)) {
                textWindow_ = w;
                title_ = title;
                break;
            }
        }
        // The break above leaves only the loop over the windows; this one ends the search. It
        // stands before the deadline test, so a window found in the last look still counts.
        if (textWindow_ != 0) break;
        if (cancelled()) return Status::Error(0);
        if (windows_.Now() >= deadline) return Status::Error(kIdsCadNotAnswering);
        windows_.Sleep(kFindStep);
    }
    // Any other title leaves idlePrompt_ as it was.
    if (title_.compare(0, english.size(), english) == 0) idlePrompt_ = "Command: ";
    // The prompt window is sought exactly three levels below the text window; if several match,
    // the last one is kept.
    for (WindowId a : windows_.Children(textWindow_))
        for (WindowId b : windows_.Children(a))
            for (WindowId c : windows_.Children(b))
                if (windows_.WindowTitle(c, 510) == "Headlands") prompt_ = c;
    return Status::Ok();
}

Status LtChannel::SendCommand(const std::string& text) {
    // The limit counts characters, not UTF-8 bytes, so accented letters count once.
    if (Decode(text).size() > kMaxCommandChars) return Status::Error(kIdsCommandTooLong);
    if (!windows_.SendCopyData(main_, main_, kCommandData, CommandBytes(text, unicode_)))
        return Status::Error(kIdsCadNotAnswering);
    windows_.SendFocus(main_);
    return Status::Ok();
}

std::string LtChannel::PromptText() const { return windows_.WindowText(prompt_, kMaxWindowText); }

Status LtChannel::WaitForPrompt(const std::string& prompt) {
    const std::u32string expected = UpperText(prompt);
    const auto deadline = windows_.Now() + limits.prompt;
    // The whole text must match, trailing blank included. A prompt already showing returns at
    // once, without a pause.
    while (UpperText(PromptText()) != expected) {
        // Status number 0 sets a cancelled wait apart from a program that does not answer.
        if (cancelled()) return Status::Error(0);
        if (windows_.Now() >= deadline) return Status::Error(kIdsCadNotAnswering);
        windows_.Sleep(kPollInterval);
    }
    return Status::Ok();
}

}  // namespace orvia::cad
