#pragma once
// Tabulo's dialogs: thin windows over the rules in tableeditor/core. Every
// text comes from the language pack in use.
#include <QDialog>
#include <string>
#include <vector>

#include "tableeditor/core/column_dialog_rules.h"
#include "tableeditor/core/grid_search.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/small_dialogs.h"
#include "tableeditor/core/undo_history.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QDialogButtonBox;

namespace tabulo {
class TabuloApp;
}

// The column definition dialog (a new column, or a column's properties).
class ColumnDlg : public QDialog {
    Q_OBJECT
public:
    ColumnDlg(QWidget* parent, const tabulo::COptions& options, std::vector<std::string> dataHeaders);
    void Open(const std::string& caption, const std::string& name, int type, int size, int decimals);
    tabulo::ColumnDialogRules& Rules() { return rules_; }
    void accept() override;

private:
    void Show();
    tabulo::ColumnDialogRules rules_;
    std::vector<std::string> headers_;
    QLineEdit* name_;
    QComboBox* type_;
    QSpinBox* size_;
    QSpinBox* decimals_;
    QCheckBox* defaultBox_;
    QLabel* descriptions_[3];
    QPushButton* ok_;
    bool showing_ = false;
};

// Moves one column to another place among the data columns.
class ColumnOrderDlg : public QDialog {
    Q_OBJECT
public:
    ColumnOrderDlg(QWidget* parent, std::vector<std::string> names, int index);
    int NewIndex() const { return state_.selected; }

private:
    void Step(int direction);
    void Show();
    tabulo::ColumnOrderState state_;
    QListWidget* list_;
    QPushButton* ok_;
};

// Chooses one of a file's tables (listed last first).
class TableChoiceDlg : public QDialog {
    Q_OBJECT
public:
    TableChoiceDlg(QWidget* parent, const std::vector<std::string>& tables, const std::string& prompt,
                   const std::string& marker);
    // Index into the given tables, -1 when none.
    int Chosen() const;

private:
    QListWidget* list_;
    int count_;
};

// The table's name; "$" cannot be typed.
class TableNameDlg : public QDialog {
    Q_OBJECT
public:
    TableNameDlg(QWidget* parent, const std::string& name, bool noCancel);
    std::string Name() const;

private:
    QLineEdit* edit_;
    QPushButton* ok_;
    std::string atOpening_;
};

// The separator of a text import or export.
class SeparatorDlg : public QDialog {
    Q_OBJECT
public:
    SeparatorDlg(QWidget* parent, bool forExport);
    // The separator chosen; the tab entry gives "\t".
    std::string Separator() const;

private:
    QComboBox* combo_;
};

// Search and replace settings.
class FindDlg : public QDialog {
    Q_OBJECT
public:
    FindDlg(QWidget* parent, const tabulo::SearchRequest& request, int searchColor, bool hasNumeric, bool hasDate,
            bool replaceAllowed);
    tabulo::SearchRequest Request() const;
    bool ColourHits() const;
    int SearchColour() const { return colour_; }

private:
    void Rules();
    QLineEdit* text_;
    QCheckBox* whole_;
    QCheckBox* caseSensitive_;
    QRadioButton* modes_[3];
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QRadioButton* numberTypes_[4];
    QRadioButton* dateTypes_[2];
    QDateEdit* dateFrom_;
    QDateEdit* dateTo_;
    QCheckBox* colourHits_;
    QCheckBox* onlyHits_;
    QPushButton* colourButton_;
    QLineEdit* replaceText_;
    QCheckBox* replace_;
    int colour_;
    tabulo::SearchRequest base_;
};

// The language packs with their flags; OK switches the language.
class LanguageDlg : public QDialog {
    Q_OBJECT
public:
    LanguageDlg(QWidget* parent, tabulo::TabuloApp& app);
    void accept() override;
    bool Switched() const { return switched_; }

private:
    tabulo::TabuloApp& app_;
    QComboBox* combo_;
    std::vector<std::pair<std::string, std::string>> languages_;  // code, name
    bool switched_ = false;
};

// The formula of a computed column, with its keypad.
class FormulaDlg : public QDialog {
    Q_OBJECT
public:
    FormulaDlg(QWidget* parent, const tabulo::NumberLocale& locale);
    // The checked formula in upper case.
    std::string Formula() const { return formula_; }
    QLineEdit* Edit() { return edit_; }
    void accept() override;

private:
    void Insert(const QString& text);
    void KeepDecimalMark();
    tabulo::NumberLocale locale_;
    QLineEdit* edit_;
    std::string formula_ = "X";
};

// The undo history: choose the state to return to.
class UndoListDlg : public QDialog {
    Q_OBJECT
public:
    UndoListDlg(QWidget* parent, const tabulo::HistoryEntries& entries, int actionCount);
    int Chosen() const { return chosen_; }

private:
    void Update();
    const tabulo::HistoryEntries& entries_;
    int actions_;
    int chosen_;
    QListWidget* list_;
    QLabel* summary_;
    QPushButton* toLast_;
    QPushButton* toFirst_;
    QPushButton* ok_;
};
