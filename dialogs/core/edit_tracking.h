#pragma once
// The switch a page keeps while it writes into its own edits. The
// platform reports text that the program sets as a change, just as typed
// text, and the pages rely on that: with the switch on, a written edit
// runs its change handler; with it off, nothing happens.
namespace orvia::dialogs {

class EditTracking {
public:
    bool On() const { return on_; }
    void Set(bool on) { on_ = on; }

private:
    bool on_ = true;
};

// Switches tracking off for a scope and back to what it was.
class UntrackedScope {
public:
    explicit UntrackedScope(EditTracking& tracking) : tracking_(tracking), was_(tracking.On()) { tracking_.Set(false); }
    ~UntrackedScope() { tracking_.Set(was_); }
    UntrackedScope(const UntrackedScope&) = delete;
    UntrackedScope& operator=(const UntrackedScope&) = delete;

private:
    EditTracking& tracking_;
    bool was_;
};

// Window positions of sheets and dialogs live in document fields; a stored
// position counts only when both coordinates are above 0.
inline bool StoredPositionValid(int x, int y) { return x > 0 && y > 0; }

}  // namespace orvia::dialogs
