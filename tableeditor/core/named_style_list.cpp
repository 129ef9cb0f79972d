/*
 * Keeps a working copy of the named styles, with an optional extra entry for the style being
 * edited, and writes the named ones back on commit. The constructor copies and orders the table,
 * the editing methods change only the copy, and CommitTo replaces the table's contents. The
 * selection index decides which entry StyleChanged writes to, and namedChanged_ records whether
 * the table must be marked as changed.
 */
#include "tableeditor/core/named_style_list.h"

#include <algorithm>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/row_style.h"

namespace tabulo {

namespace {
constexpr int kMsgNameTaken = 1256;
constexpr int kConcreteEntryText = 1258;
}  // namespace

NamedStyleList::NamedStyleList(const std::string& style, bool rowMode, const StyleTable& named) : rowMode_(rowMode) {
    if (style != kNoConcreteStyle) entries_.push_back({Text(kConcreteEntryText), style, kConcreteEntry});
    for (const auto& [name, text] : named.styles) {
        const auto row = named.rows.find(name);
        entries_.push_back({name, text, row == named.rows.end() ? 0 : row->second});
    }
    // The concrete entry's -1 sorts it before rows from 0 up. Styles without a row count as row 0,
    // and the stable sort keeps equal rows in the order they were added.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.data < b.data; });
    if (!entries_.empty()) selected_ = 0;
}

void NamedStyleList::Select(int index) {
    if (index >= 0 && index < static_cast<int>(entries_.size())) selected_ = index;
}

bool NamedStyleList::MarkEnabled() const {
    return rowMode_ && selected_ >= 0 && entries_[static_cast<std::size_t>(selected_)].data == kConcreteEntry;
}

void NamedStyleList::StyleChanged(const std::string& style, bool mark) {
    if (selected_ < 0) return;
    Entry& e = entries_[static_cast<std::size_t>(selected_)];
    if (e.data == kConcreteEntry) {
        // Editing the concrete entry leaves namedChanged_ alone, since that entry is never written
        // to the table.
        e.style = rowMode_ && mark ? "/" + style : style;
    } else {
        e.style = style;
        namedChanged_ = true;
    }
}

bool NamedStyleList::Taken(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

orvia::Status NamedStyleList::Add(const std::string& name, const std::string& style) {
    if (Taken(name)) return orvia::Status::Error(kMsgNameTaken, Text(kMsgNameTaken));
    entries_.push_back({name, style, 0});
    selected_ = static_cast<int>(entries_.size()) - 1;
    namedChanged_ = true;
    return {};
}

orvia::Status NamedStyleList::Rename(int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return orvia::Status::Error(0);
    // Must come before Taken, which would find the entry's own name and refuse an unchanged one.
    if (entries_[static_cast<std::size_t>(index)].name == name) return {};
    if (Taken(name)) return orvia::Status::Error(kMsgNameTaken, Text(kMsgNameTaken));
    entries_[static_cast<std::size_t>(index)].name = name;
    namedChanged_ = true;
    return {};
}

void NamedStyleList::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    entries_.erase(entries_.begin() + index);
    namedChanged_ = true;
    // Keeps the index inside the shortened list; removing the last remaining entry makes it -1,
    // meaning no selection.
    selected_ = std::min(selected_, static_cast<int>(entries_.size()) - 1);
}

void NamedStyleList::Move(int index, int delta) {
    const int to = index + delta;
    if (index < 0 || to < 0 || index >= static_cast<int>(entries_.size()) || to >= static_cast<int>(entries_.size())) return;
    std::swap(entries_[static_cast<std::size_t>(index)], entries_[static_cast<std::size_t>(to)]);
    selected_ = to;
    namedChanged_ = true;
}

std::string NamedStyleList::ConcreteStyle(const std::string& controls, bool markBox) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // The concrete entry is searched for because Move can take it away from the front. Its
        // stored style supplies only the mark; the returned text comes from `controls`.
        if (e.data != kConcreteEntry) continue;
        const bool shown = selected_ == static_cast<int>(i);
        const bool mark = rowMode_ && (shown ? markBox : IsPageBreakStyle(e.style));
        return mark ? "/" + controls : controls;
    }
    return {};
}

void NamedStyleList::CommitTo(StyleTable& table) const {
    table.styles.clear();
    table.rows.clear();
    int position = 0;
    for (const Entry& e : entries_) {
        if (e.data == kConcreteEntry) continue;
        table.styles[e.name] = e.style;
        // Rows come from list order, not from Entry::data, which is out of date after Add or Move.
        // With the concrete entry followed by A and B, A gets 0 and B gets 1.
        table.rows[e.name] = position++;
    }
    if (namedChanged_) table.changed = true;
}

}  // namespace tabulo
