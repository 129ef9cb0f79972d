#pragma once
// The command-window channel of the LT kind (and of full AutoCAD's text
// window): command lines typed into the program by copy-data messages, and
// the wait for the command line's idle prompt. Every search and wait here
// is bounded and can be cancelled; the program's own polls were endless.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cad/cad_platform.h"
#include "platform/status.h"

namespace orvia::cad {

inline constexpr std::size_t kMaxCommandChars = 511;

// The copy-data bytes of a command text (UTF-8 here): Windows-1250 with its
// terminating zero, or UTF-16 (little-endian) with a zero of two bytes.
std::vector<std::uint8_t> CommandBytes(const std::string& text, bool unicode);

class LtChannel {
public:
    struct Limits {
        std::chrono::milliseconds findWindow{10000};  // searched every 100 ms
        std::chrono::milliseconds prompt{600000};     // polled every 800 ms
    };

    LtChannel(WindowSystem& windows, WindowId mainWindow, bool unicode) : windows_(windows), main_(mainWindow), unicode_(unicode) {}

    // Finds the text window by its title prefix ("AutoCAD LT Text" or
    // "AutoCAD Text") and its prompt window three levels down ("Headlands");
    // an English title switches the idle prompt to "Command: ".
    Status FindTextWindow(bool lt);
    // One command text to the main window, then the focus; a text above
    // 511 characters is refused whole rather than cut into a partial command.
    Status SendCommand(const std::string& text);
    // Polls the prompt window until it shows exactly the prompt (letter case
    // ignored). Fails with 63943 when the limit passes, and with no message
    // (the user's cancel) when `cancelled` says so; the search above too.
    Status WaitForPrompt(const std::string& prompt);

    const std::string& IdlePrompt() const { return idlePrompt_; }
    const std::string& TextWindowTitle() const { return title_; }
    WindowId PromptWindow() const { return prompt_; }
    Limits limits;
    std::function<bool()> cancelled = [] { return false; };

private:
    std::string PromptText() const;

    WindowSystem& windows_;
    WindowId main_;
    bool unicode_;
    WindowId textWindow_ = 0;
    WindowId prompt_ = 0;
    std::string title_;
    std::string idlePrompt_ = "Příkaz: ";
};

}  // namespace orvia::cad
