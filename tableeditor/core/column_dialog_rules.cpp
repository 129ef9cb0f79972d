/*
 * Keeps the fields of a column definition consistent while the user changes them. Open loads a
 * column, each setter changes its field and runs the rules again, and the getters give the result
 * to show. TypeRule derives the type, descriptions, size limits and enabled controls from the
 * entry and the decimals. DefaultRule fills in the option's decimals, which can change the type
 * once more, so the two call each other and a flag ends the round.
 */
#include "tableeditor/core/column_dialog_rules.h"

#include <algorithm>

#include "tableeditor/core/column_info.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace {

struct EntryRule {
    int type;            // the type of the entry
    int typeWithout;     // the type when the decimals are 0 (entries 1 and 7), else 0
    std::array<int, 3> descriptions;
    std::array<int, 3> descriptionsWithout;
    bool size;
    bool decimals;
};

// The index is the entry number, so EntryForType must return these same positions. Entry 7 is
// Double with 3 decimals and Long with 0.
constexpr EntryRule kEntries[8] = {
    {kTypeText, 0, {1091, 1092, 0}, {}, true, false},
    {kTypeSingle, kTypeInteger, {1088, 1089, 1090}, {1082, 1083, 0}, false, true},
    {kTypeDate, 0, {1077, 1078, 0}, {}, false, false},
    {kTypeCurrency, 0, {1074, 1075, 1076}, {}, false, true},
    {kTypeBoolean, 0, {1070, 1071, 0}, {}, false, false},
    {kTypeMemo, 0, {1086, 1087, 0}, {}, true, false},
    {kTypeByte, 0, {1072, 1073, 0}, {}, false, false},
    {kTypeDouble, kTypeLong, {1079, 1080, 1081}, {1084, 1085, 0}, false, true},
};

}  // namespace

ColumnDialogRules::ColumnDialogRules(int optionDecimals, int optionMoneyDecimals)
    : optionDecimals_(optionDecimals), optionMoneyDecimals_(optionMoneyDecimals) {}

// Entries 1 and 7 each stand for two types, so the entry alone does not tell the type. Unknown
// codes become the text entry.
int ColumnDialogRules::EntryForType(int type) {
    switch (type) {
        case kTypeBoolean: return 4;
        case kTypeByte: return 6;
        case kTypeInteger:
        case kTypeSingle: return 1;
        case kTypeLong:
        case kTypeDouble: return 7;
        case kTypeCurrency: return 3;
        case kTypeDate: return 2;
        case kTypeMemo: return 5;
        default: return 0;
    }
}

void ColumnDialogRules::Open(const std::string& name, int type, int size, int decimals) {
    name_ = name;
    nameAtOpening_ = name;
    okEnabled_ = false;
    type_ = type;
    size_ = size;
    entry_ = EntryForType(type);
    defaultDecimals_ = decimals == kDefaultDecimals;
    // The 0 is provisional: for Integer to Double, DefaultRule replaces it with the option's
    // number.
    decimals_ = defaultDecimals_ ? 0 : decimals;
    // The column keeps its type until the user changes the type entry, the
    // decimals or the size: a Double column with 0 decimals stays Double.
    keepType_ = true;
    NameRule();
    TypeRule(false);
}

void ColumnDialogRules::SetName(const std::string& name) {
    name_ = name;
    NameRule();
}

void ColumnDialogRules::SelectEntry(int entry) {
    keepType_ = false;
    entry_ = std::clamp(entry, 0, 7);
    TypeRule(false);
}

void ColumnDialogRules::SetDecimals(int decimals) {
    keepType_ = false;
    decimals_ = std::clamp(decimals, 0, 9);
    TypeRule(false);
}

void ColumnDialogRules::SetSize(int size) {
    keepType_ = false;
    size_ = std::max(size, 1);
    // The entry has to change before TypeRule runs, which would otherwise force the size back: 300
    // on a Text column would be cut to 255, while this way it becomes a Memo of 300.
    if (size_ > 255 && type_ != kTypeMemo) {
        entry_ = 5;
    } else if (size_ <= 255 && type_ != kTypeText) {
        entry_ = 0;
    }
    TypeRule(false);
    NameRule();
}

void ColumnDialogRules::SetDefaultDecimals(bool on) {
    keepType_ = false;
    defaultDecimals_ = on;
    // When the box is switched off, a numeric column keeps the number shown, and the field can be
    // edited.
    DefaultRule();
}

void ColumnDialogRules::Reset() {
    keepType_ = false;
    // nameAtOpening_ stays, so Accept still lets the opened column's own name through.
    name_.clear();
    entry_ = 0;
    TypeRule(false);
    NameRule();
}

void ColumnDialogRules::NameRule() { okEnabled_ = !name_.empty(); }

void ColumnDialogRules::TypeRule(bool fromDefaultRule) {
    const EntryRule& rule = kEntries[entry_];
    // While the type is kept, it picks the descriptions; after a change the decimals pick the
    // type.
    const bool without = keepType_ ? (rule.typeWithout != 0 && type_ == rule.typeWithout)
                                   : (rule.typeWithout != 0 && decimals_ == 0);
    if (!keepType_) type_ = without ? rule.typeWithout : rule.type;
    descriptions_ = without ? rule.descriptionsWithout : rule.descriptions;
    // Text ends at 255 and Memo starts at 256: choosing Memo with size 100 gives 256, choosing
    // Text with 300 gives 255.
    if (type_ == kTypeText && size_ > 255) size_ = 255;
    if (type_ == kTypeMemo && size_ <= 255) size_ = 256;
    if (type_ == kTypeByte) {
        decimals_ = 0;
        defaultDecimals_ = false;
    }
    sizeEnabled_ = rule.size;
    decimalsEnabled_ = rule.decimals;
    defaultBoxEnabled_ = rule.decimals;
    // Left out when DefaultRule is the caller, or the two would call each other without end.
    if (!fromDefaultRule) DefaultRule();
}

void ColumnDialogRules::DefaultRule() {
    // Byte lies below this range, since TypeRule has already fixed its decimals at 0.
    const bool numeric = type_ >= kTypeInteger && type_ <= kTypeDouble;
    if (!numeric) return;
    if (defaultDecimals_) {
        decimals_ = type_ == kTypeCurrency ? optionMoneyDecimals_ : optionDecimals_;
        // The new decimals may change the type: entry 7 with 0 decimals is Long at first, and an
        // option of 2 makes it Double.
        TypeRule(true);
    }
    // Has to follow TypeRule, which has just enabled the field again.
    decimalsEnabled_ = !defaultDecimals_;
}

orvia::Status ColumnDialogRules::Accept(const std::vector<std::string>& dataHeaders) const {
    // An unchanged name passes although the list may hold it. The comparison is exact, so letter
    // case counts.
    if (name_ != nameAtOpening_ && std::find(dataHeaders.begin(), dataHeaders.end(), name_) != dataHeaders.end()) {
        return Failure(1093, {name_});
    }
    return orvia::Status::Ok();
}

}  // namespace tabulo
