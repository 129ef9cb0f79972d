#pragma once
// A CAD program for tests, behind the two platform services: top-level
// windows with titles and children, a command window whose prompt changes
// as commands arrive, a virtual clock, and classes that are registered and
// may run an object. Every copy-data message is recorded as its bytes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cad/cad_platform.h"

namespace orvia::cad {

class FakeWindowSystem : public WindowSystem {
public:
    struct Window {
        std::string text;
        std::string title;  // when not empty, the caption that differs from the text
        std::vector<WindowId> children;
    };
    struct CopyData {
        WindowId target;
        std::uint32_t dwData;
        std::vector<std::uint8_t> bytes;
    };

    // Adds a top-level window below the ones there (the first is the top).
    WindowId AddTopLevel(const std::string& title) {
        const WindowId id = next_++;
        windows[id].text = title;
        zOrder.push_back(id);
        return id;
    }
    WindowId AddChild(WindowId parent, const std::string& text) {
        const WindowId id = next_++;
        windows[id].text = text;
        windows[parent].children.push_back(id);
        return id;
    }

    std::vector<WindowId> TopLevelWindows() const override { return zOrder; }
    std::vector<WindowId> Children(WindowId w) const override {
        auto it = windows.find(w);
        return it == windows.end() ? std::vector<WindowId>{} : it->second.children;
    }
    std::string WindowText(WindowId w, std::size_t maxChars) const override {
        auto it = windows.find(w);
        return it == windows.end() ? std::string() : it->second.text.substr(0, maxChars);
    }
    std::string WindowTitle(WindowId w, std::size_t maxChars) const override {
        auto it = windows.find(w);
        if (it == windows.end()) return {};
        return (it->second.title.empty() ? it->second.text : it->second.title).substr(0, maxChars);
    }
    bool SendCopyData(WindowId target, WindowId, std::uint32_t dwData, const std::vector<std::uint8_t>& data) override {
        if (windows.find(target) == windows.end()) return false;
        sent.push_back({target, dwData, data});
        if (onCommand) onCommand(data);
        return true;
    }
    void SendFocus(WindowId w) override { focused.push_back(w); }
    void BringToForeground(WindowId w) override { foreground.push_back(w); }
    void Sleep(std::chrono::milliseconds d) override {
        sleeps.push_back(d);
        now_ += d;
        if (onSleep) onSleep();
    }
    std::chrono::milliseconds Now() const override { return now_; }

    std::map<WindowId, Window> windows;
    std::vector<WindowId> zOrder;
    std::vector<CopyData> sent;
    std::vector<WindowId> focused, foreground;
    std::vector<std::chrono::milliseconds> sleeps;
    std::function<void(const std::vector<std::uint8_t>&)> onCommand;
    std::function<void()> onSleep;  // the CAD program's time to act

private:
    WindowId next_ = 100;
    std::chrono::milliseconds now_{0};
};

class FakeAutomation : public Automation {
public:
    bool IsRegistered(const std::string& progId) const override { return registered.count(progId) > 0; }
    std::shared_ptr<Dispatch> ActiveObject(const std::string& progId) override {
        auto it = running.find(progId);
        return it == running.end() ? nullptr : it->second;
    }
    std::shared_ptr<Dispatch> Create(const std::string& progId) override {
        return IsRegistered(progId) ? ActiveObject(progId) : nullptr;
    }
    std::map<std::string, bool> registered;
    std::map<std::string, std::shared_ptr<Dispatch>> running;
};

// An object that answers nothing but exists.
class IdleDispatch : public Dispatch {
public:
    Variant Invoke(std::int32_t, InvokeKind, const std::vector<Variant>&) override { return {}; }
};

}  // namespace orvia::cad
