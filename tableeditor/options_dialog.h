#pragma once
// The options sheet: a general page (grid, editing, numbers, colours,
// font) and a print page (zoom, fitting, margins, printer, header and
// footer templates). Rules in core/options_sheet.h.
#include <QDialog>
#include <array>
#include <functional>
#include <map>

#include "tableeditor/core/options_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class COptionsPropertySheet : public QDialog {
    Q_OBJECT
public:
    // `page` 0: general, 1: print.
    COptionsPropertySheet(QWidget* parent, tabulo::COptions& options, const tabulo::OptionDefaults& defaults, int page);
    void accept() override;
    void reject() override;

private:
    QWidget* GeneralPage();
    QWidget* PrintPage();
    void Load();   // the controls from the sheet's values
    void Store();  // the controls into the sheet's values
    void LoadTemplate();
    void StoreTemplate();
    QCheckBox* Check(int& value, const QString& text);
    QSpinBox* Spin(int& value, int min, int max);
    QPushButton* ColourButton(int& value);

    tabulo::COptions& options_;
    tabulo::OptionDefaults defaults_;
    tabulo::OptionsSheet sheet_;
    QTabWidget* tabs_;
    QPushButton* cancel_ = nullptr;
    // Every control with its load and store.
    std::vector<std::function<void()>> loads_;
    std::vector<std::function<void()>> stores_;
    QComboBox* templates_ = nullptr;
    std::array<QLineEdit*, tabulo::kTemplateFields> fields_{};
    QLineEdit* lastField_ = nullptr;
    tabulo::PrintMargins printerMinimum_;
};
