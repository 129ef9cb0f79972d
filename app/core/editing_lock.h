#pragma once
// The one editing lock of the main window. While a calculation runs or a
// modeless editor is open, the commands that change the project are
// disabled everywhere, the editing bars and the project tree are disabled,
// and the window refuses to close. The frame asks this object; the
// calculation and the editors tell it.
namespace orvia::shell {

enum class CloseVerdict { Allowed, RefusedBusy, RefusedEditing };

class EditingLock {
public:
    // The document's busy flag: set for the length of a calculation.
    void SetBusy(bool busy) { busy_ = busy; }
    bool Busy() const { return busy_; }

    // Every modeless editor reports its opening and closing; several may be
    // open at once, the lock holds until the last one closes.
    void EditorOpened() { ++editors_; }
    void EditorClosed() {
        if (editors_ > 0) --editors_;
    }
    bool EditorOpen() const { return editors_ > 0; }

    bool Locked() const { return busy_ || editors_ > 0; }
    CloseVerdict MayClose() const {
        if (busy_) return CloseVerdict::RefusedBusy;
        if (editors_ > 0) return CloseVerdict::RefusedEditing;
        return CloseVerdict::Allowed;
    }

private:
    bool busy_ = false;
    int editors_ = 0;
};

}  // namespace orvia::shell
