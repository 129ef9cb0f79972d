#pragma once
// Tabulo's main window: the menu bar from the language pack, one child
// window per open table, and the receiving end of the hand-over from a
// later start.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tabulo_app.h"

class GridTableModel;
class TableExchange;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSocketNotifier;

class CTabuloFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent = nullptr);
    ~CTabuloFrame() override;

    // Opens a file with the application's pending table; false after a
    // message (or when the table is shown by another window, which comes
    // forward).
    bool OpenFile(const std::string& path);
    // Every opened document is noted here, one "path TAB table" line (a
    // test hook).
    void SetOpenedLog(std::string path) { openedLog_ = std::move(path); }
    void RunCommand(int id);
    // Prints the active table into a PDF file; the number of pages, or -1.
    int PrintActiveToPdf(const std::string& path);

private:
    struct Child;
    void BuildMenus();
    void AddMenuItems(QMenu* menu, const std::vector<tabulo::MenuItem>& items);
    void OnHandOver();
    void CheckVersion();
    void ImportTable();
    QMdiSubWindow* ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle);
    void ShowStatus(const orvia::Status& status);
    Child* ActiveChild();
    void Save(bool askPath);
    void AfterGridChange(Child& child);

    tabulo::TabuloApp& app_;
    QMdiArea* area_;
    QSocketNotifier* handOver_ = nullptr;
    std::vector<std::unique_ptr<Child>> children_;
    std::string openedLog_;
    TableExchange* exchange_ = nullptr;
};
