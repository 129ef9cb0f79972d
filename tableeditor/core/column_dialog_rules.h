#pragma once
// The rules of the column definition dialog: which type the chosen entry
// and the decimals give, what the size and the default-decimals box change,
// which controls are enabled, and the check of a duplicate name. The Qt
// dialog only shows these fields and forwards its control changes.
#include <array>
#include <string>
#include <vector>

#include "platform/status.h"

namespace tabulo {

class ColumnDialogRules {
public:
    // The option defaults of numeric columns ("decimals", "moneyDecimals").
    ColumnDialogRules(int optionDecimals, int optionMoneyDecimals);

    // Starts the dialog on a column; decimals -2 means the option default.
    void Open(const std::string& name, int type, int size, int decimals);

    void SetName(const std::string& name);
    void SelectEntry(int entry);        // combo box entry 0..7
    void SetDecimals(int decimals);     // 0..9
    void SetSize(int size);             // 1..2147483647
    void SetDefaultDecimals(bool on);   // the default-decimals box
    void Reset();

    // OK: refused (string 1093 with the name) when the name was changed to
    // a header that another data column has; `dataHeaders` are the header
    // texts of the data columns.
    orvia::Status Accept(const std::vector<std::string>& dataHeaders) const;

    // The state the dialog shows.
    const std::string& Name() const { return name_; }
    int Entry() const { return entry_; }
    int Type() const { return type_; }
    int Size() const { return size_; }
    int DecimalsField() const { return decimals_; }
    bool DefaultDecimals() const { return defaultDecimals_; }
    // What OK hands back: -2 while the default box is set.
    int Decimals() const { return defaultDecimals_ ? -2 : decimals_; }
    bool OkEnabled() const { return okEnabled_; }
    bool SizeEnabled() const { return sizeEnabled_; }
    bool DecimalsEnabled() const { return decimalsEnabled_; }
    bool DefaultBoxEnabled() const { return defaultBoxEnabled_; }
    // String ids of the three description texts (0: none).
    const std::array<int, 3>& Descriptions() const { return descriptions_; }

    static int EntryForType(int type);

private:
    void NameRule();
    void TypeRule(bool fromDefaultRule);
    void DefaultRule();

    int optionDecimals_;
    int optionMoneyDecimals_;
    std::string name_;
    std::string nameAtOpening_;
    int entry_ = 0;
    int type_ = 10;
    int size_ = 255;
    int decimals_ = 0;
    bool defaultDecimals_ = false;
    bool keepType_ = false;  // no type control changed since opening
    bool okEnabled_ = false;
    bool sizeEnabled_ = false;
    bool decimalsEnabled_ = false;
    bool defaultBoxEnabled_ = false;
    std::array<int, 3> descriptions_{};
};

}  // namespace tabulo
