#pragma once
// The cell format dialog: one style text edited with colour buttons, font
// check boxes and a size box, shown on a sample cell, next to the editable
// list of named styles (rules in core/named_style_list.h).
#include <QDialog>
#include <memory>
#include <string>

#include "tableeditor/core/named_style_list.h"
#include "tableeditor/core/row_style.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CCellFormatDlg : public QDialog {
    Q_OBJECT
public:
    // `style` "@": only the named styles are edited.
    CCellFormatDlg(QWidget* parent, const std::string& caption, const std::string& style, bool rowMode,
                   tabulo::StyleTable& named);
    ~CCellFormatDlg() override;

    // After OK: the style made (with "/" in row mode when marked).
    const std::string& StyleText() const { return result_; }
    void accept() override;

private:
    void ShowEntry();
    void OnStyleChanged();
    void ApplyToControls(const std::string& text);
    std::string FormatFromControls() const;
    void ShowSample(const std::string& text);
    void ChooseColour(bool text);
    void FillList();
    void OnItemChanged(QListWidgetItem* item);

    tabulo::StyleTable& named_;
    tabulo::NamedStyleList list_;
    tabulo::StyleDesc desc_;
    std::string result_;
    bool updating_ = false;
    QLabel* sample_;
    QListWidget* entries_;
    QPushButton* textColour_;
    QPushButton* backColour_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* mark_;
    QComboBox* size_;
};
