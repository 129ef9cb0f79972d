#pragma once
// What one undo step of an editing page is. The page takes a snapshot
// before each user action, and only then: typing in one field is one
// action until another field is typed in or a command ends; a command that
// follows typing joins it (it applies what was typed, as "Dle počtů" after a
// typed count). Whatever runs inside a change (a command running another,
// as "Rozmístit" runs "Dle počtů", or the page writing into its own fields)
// is part of that change.
namespace orvia::dialogs {

class EditSteps {
public:
    // A change begins: typed into field `field` (0 and above) or a command
    // (-1). True when it begins a new step, and the page is to take its
    // snapshot first.
    bool Begin(int field) {
        if (depth_++ > 0) return false;
        if (field < 0) return typingField_ == kNone;
        if (typingField_ == field) return false;
        typingField_ = field;
        return true;
    }
    // The change ends; true when it was an outermost command, after which
    // the next change begins a new step.
    bool End(int field) {
        if (depth_ > 0) --depth_;
        if (depth_ > 0 || field >= 0) return false;
        typingField_ = kNone;
        return true;
    }
    // After an undo, a refill of the page or a change from elsewhere (the
    // view): the next change begins a new step.
    void Reset() {
        typingField_ = kNone;
        depth_ = 0;
    }

private:
    static constexpr int kNone = -1;
    int typingField_ = kNone;
    int depth_ = 0;
};

}  // namespace orvia::dialogs
