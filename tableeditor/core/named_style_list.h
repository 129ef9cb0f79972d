#pragma once
// The editable list of the cell format dialog: the application's named
// styles and, in front of them, the entry standing for the style being
// edited. Edits stay in the list until OK replaces the application's
// table; Cancel leaves that table as it was.
#include <string>
#include <vector>

#include "platform/status.h"
#include "tableeditor/core/style_workbook.h"

namespace tabulo {

// "@": the dialog edits named styles only.
inline constexpr const char* kNoConcreteStyle = "@";
// The item data of the entry that stands for the edited style.
inline constexpr int kConcreteEntry = -1;

class NamedStyleList {
public:
    struct Entry {
        std::string name;
        std::string style;
        int data = 0;  // kConcreteEntry, or the named style's row
    };

    // The concrete entry (named by string 1258) when `style` is not "@",
    // then the named styles by their rows; the first entry is selected.
    NamedStyleList(const std::string& style, bool rowMode, const StyleTable& named);

    const std::vector<Entry>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    void Select(int index);
    // The "/" mark may be set: row mode and the concrete entry.
    bool MarkEnabled() const;
    // The controls changed: the selected entry takes the style made from
    // them (with "/" in front for a marked concrete entry in row mode).
    void StyleChanged(const std::string& style, bool mark);

    // New and renamed entries: a name in use is refused with 1256.
    orvia::Status Add(const std::string& name, const std::string& style);
    orvia::Status Rename(int index, const std::string& name);
    void Remove(int index);
    void Move(int index, int delta);

    // The edited style at closing ("" when there is no concrete entry):
    // the style the controls show (`controls`, without a mark), whichever
    // entry they show, so that a named style chosen in the list is the one
    // applied. In row mode the "/" mark comes from `markBox` while the
    // concrete entry is selected, else from that entry as it was left: the
    // row keeps its page break when a named style is applied to it.
    std::string ConcreteStyle(const std::string& controls, bool markBox) const;
    // OK: the named styles (without the concrete entry) with rows renumbered
    // 0, 1, ... in list order replace the table.
    void CommitTo(StyleTable& table) const;
    bool NamedChanged() const { return namedChanged_; }

private:
    bool Taken(const std::string& name) const;

    std::vector<Entry> entries_;
    int selected_ = -1;
    bool rowMode_ = false;
    bool namedChanged_ = false;
};

}  // namespace tabulo
