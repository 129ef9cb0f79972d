#pragma once
// The modeless database dialog of one luminaire manufacturer: the
// luminaires of its workbook in a grid with a filter, the table editor on
// the workbook, the catalogue sheet of a luminaire, the EULUMDAT export of
// the selected luminaires and the import of EULUMDAT and IES files into
// the workbook. While it is open the main window's editing lock holds.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/database_actions.h"
#include "app/database_tree_pane.h"
#include "luminaires/luminaire_strings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CLampDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    CLampDatabaseDialog(DatabaseServices services, long workbookNumber, const QString& manufacturer,
                        QWidget* parent = nullptr);
    ~CLampDatabaseDialog() override;

    // Reads the workbook's luminaires into the grid through the filter.
    void FillGrid();
    // The buttons.
    void OnFilter() { FillGrid(); }
    void OnEdit();
    void OnCatalogueSheet();
    void OnExportLdt();
    void OnImportLdt() { ImportFiles(orvia::luminaires::kIdsLdtFilter); }
    void OnImportIes() { ImportFiles(orvia::luminaires::kIdsIesFilter); }

    // Export and import without their file dialogs, for scripts and tests.
    orvia::shell::LdtExportReport ExportRows(const std::vector<orvia::shell::ExportRow>& rows,
                                             const std::string& firstFile);
    bool ImportPaths(const std::vector<std::string>& files);

    // The selected luminaire rows (1 for the first), first to last.
    std::vector<orvia::shell::ExportRow> SelectedRows() const;

    const std::string& WorkbookPath() const { return workbookPath_; }
    QTableWidget* Grid() const { return grid_; }
    QLineEdit* FilterBox() const { return filterBox_; }
    QCheckBox* NumberingBox() const { return numbering_; }

    void done(int result) override;

private:
    void ImportFiles(int filterId);
    orvia::shell::LdtExportReport Export(const std::vector<orvia::shell::ExportRow>& rows,
                                         std::function<std::optional<std::string>(const std::string&)> choose);
    void ReleaseLock();
    void ShowText(const std::string& text, orvia::MsgIcon icon) const;

    DatabaseServices services_;
    long workbookNumber_;
    std::string manufacturer_;
    std::string workbookPath_;
    std::string filterInForce_;
    bool lockHeld_ = false;

    QLineEdit* filterBox_ = nullptr;
    QCheckBox* numbering_ = nullptr;
    QTableWidget* grid_ = nullptr;
};
