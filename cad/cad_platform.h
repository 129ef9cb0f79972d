#pragma once
// Our stand-ins for the two platform services through which the program
// reaches a CAD program running beside it: the desktop's windows (titles
// in Z order, child windows, window text, the copy-data and focus
// messages, a sleep on an injectable clock) and the automation of other
// programs' objects (ProgID lookup, the active object, a new instance,
// calls by dispatch id with variants and two kinds of failure).
//
// Linux has neither for CAD programs: the production objects find no
// window and no registered class, so the detection finds no CAD program.
// Tests put a fake CAD program behind them (fake_cad.h).
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvia::cad {

using WindowId = std::uint64_t;  // 0: no window

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The top-level windows from the top of the Z order down.
    virtual std::vector<WindowId> TopLevelWindows() const = 0;
    virtual std::vector<WindowId> Children(WindowId window) const = 0;
    // The window's text (its title for a top-level window), at most
    // maxChars characters; empty for a missing window. A control answers
    // with its content (the command line's prompt window with the prompt).
    virtual std::string WindowText(WindowId window, std::size_t maxChars) const = 0;
    // The caption the window was created with, which a control keeps while
    // its content changes; for most windows the same as the text.
    virtual std::string WindowTitle(WindowId window, std::size_t maxChars) const { return WindowText(window, maxChars); }
    // A copy-data message (dwData, the bytes) sent to the window; false when
    // the window is missing.
    virtual bool SendCopyData(WindowId target, WindowId sender, std::uint32_t dwData,
                              const std::vector<std::uint8_t>& data) = 0;
    virtual void SendFocus(WindowId window) = 0;
    virtual void BringToForeground(WindowId window) = 0;
    // Time passes only through Sleep, so that tests run waits on a virtual clock.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    virtual std::chrono::milliseconds Now() const = 0;
};

class Dispatch;
struct Missing {};  // an argument left out (VT_ERROR, DISP_E_PARAMNOTFOUND)
// The last kind is an array of objects (the attribute references of a block).
using Variant = std::variant<std::monostate, Missing, bool, std::int32_t, double, std::string, std::vector<double>,
                             std::shared_ptr<Dispatch>, std::vector<std::shared_ptr<Dispatch>>>;

enum class InvokeKind { Method, PropertyGet, PropertyPut };

// A failure reported by the automated program (the user's cancel of an
// interactive request is one).
class DispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A failure of the call itself (a type mismatch, a vanished object).
class ComError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Dispatch {
public:
    virtual ~Dispatch() = default;
    // Throws DispatchError or ComError.
    virtual Variant Invoke(std::int32_t dispId, InvokeKind kind, const std::vector<Variant>& args) = 0;
};

class Automation {
public:
    virtual ~Automation() = default;
    virtual bool IsRegistered(const std::string& progId) const = 0;
    // The running object of the class, or nullptr.
    virtual std::shared_ptr<Dispatch> ActiveObject(const std::string& progId) = 0;
    // A new instance, or nullptr.
    virtual std::shared_ptr<Dispatch> Create(const std::string& progId) = 0;
};

// What this system offers: no windows of other programs, no automation.
class NoWindowSystem : public WindowSystem {
public:
    std::vector<WindowId> TopLevelWindows() const override { return {}; }
    std::vector<WindowId> Children(WindowId) const override { return {}; }
    std::string WindowText(WindowId, std::size_t) const override { return {}; }
    bool SendCopyData(WindowId, WindowId, std::uint32_t, const std::vector<std::uint8_t>&) override { return false; }
    void SendFocus(WindowId) override {}
    void BringToForeground(WindowId) override {}
    void Sleep(std::chrono::milliseconds duration) override;
    std::chrono::milliseconds Now() const override;
};

class NoAutomation : public Automation {
public:
    bool IsRegistered(const std::string&) const override { return false; }
    std::shared_ptr<Dispatch> ActiveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<Dispatch> Create(const std::string&) override { return nullptr; }
};

// The platform of this process (the two above unless a test replaced them).
WindowSystem& CurrentWindowSystem();
Automation& CurrentAutomation();
void SetCadPlatform(std::shared_ptr<WindowSystem> windows, std::shared_ptr<Automation> automation);

}  // namespace orvia::cad
