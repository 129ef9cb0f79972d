#include "tableeditor/tabulo_frame.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>
#include <algorithm>
#include <fstream>

#include "tableeditor/core/computed_column.h"
#include "tableeditor/core/instance_channel.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/grid_table_model.h"
#include "tableeditor/table_exchange.h"
#include "tableeditor/core/version_check.h"
#include "tableeditor/qt_http_fetcher.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The table choice as a list dialog.
class ListChooser : public tabulo::TableChooser {
public:
    explicit ListChooser(QWidget* parent) : parent_(parent) {}
    int Choose(const std::vector<std::string>& tables, const std::string& prompt) override {
        QStringList items;
        for (const auto& t : tables) items << Q(t);
        bool ok = false;
        const QString chosen = QInputDialog::getItem(parent_, QStringLiteral("Tabulo"), Q(prompt), items, 0, false, &ok);
        return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
    }

private:
    QWidget* parent_;
};

class BoxHost : public orvia::MessageHost {
public:
    explicit BoxHost(QWidget* parent) : parent_(parent) {}
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        if (buttons == orvia::MsgButtons::YesNo) {
            return QMessageBox::question(parent_, QStringLiteral("Tabulo"), Q(text), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes
                       ? orvia::MsgAnswer::Yes
                       : orvia::MsgAnswer::No;
        }
        QMessageBox::information(parent_, QStringLiteral("Tabulo"), Q(text));
        return orvia::MsgAnswer::Ok;
    }

private:
    QWidget* parent_;
};

}  // namespace

struct CTabuloFrame::Child {
    std::unique_ptr<tabulo::TableDocument> doc;
    tabulo::TableView view;
    GridTableModel* model = nullptr;
    QTableView* table = nullptr;
    QMdiSubWindow* window = nullptr;
    std::string fileTitle;
};

CTabuloFrame::CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Tabulo"));
    setCentralWidget(area_);
    resize(960, 640);
    BuildMenus();
    exchange_ = new TableExchange(this, app_, [this](const TableWindow& w) {
        for (auto& c : children_) {
            if (c->table == w.table) AfterGridChange(*c);
        }
    });
    const int fd = app_.IsFirstInstance() ? app_.Channel().Listen() : -1;
    if (fd >= 0) {
        handOver_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(handOver_, &QSocketNotifier::activated, this, &CTabuloFrame::OnHandOver);
    }
}

CTabuloFrame::~CTabuloFrame() {
    for (auto& c : children_) c->doc->Close();
}

void CTabuloFrame::BuildMenus() {
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    // The document menu holds every command of the program.
    const auto it = pack.menus.find(1059);
    if (it == pack.menus.end()) return;
    for (const tabulo::MenuItem& top : it->second) {
        if (top.kind != tabulo::MenuItem::Popup) continue;
        AddMenuItems(menuBar()->addMenu(Q(top.text)), top.children);
    }
}

void CTabuloFrame::AddMenuItems(QMenu* menu, const std::vector<tabulo::MenuItem>& items) {
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Separator) {
            menu->addSeparator();
        } else if (item.kind == tabulo::MenuItem::Popup) {
            AddMenuItems(menu->addMenu(Q(item.text)), item.children);
        } else {
            QAction* action = menu->addAction(Q(item.text));
            const int id = item.command;
            if (const auto acc = pack.accelerators.find(1061); acc != pack.accelerators.end()) {
                for (const auto& a : acc->second) {
                    if (a.command == id) action->setShortcut(QKeySequence(Q(a.keys)));
                }
            }
            connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        }
    }
}

void CTabuloFrame::RunCommand(int id) {
    switch (id) {
        case 57601: {
            const QString path = QFileDialog::getOpenFileName(this);
            if (!path.isEmpty()) OpenFile(path.toStdString());
            break;
        }
        case 49093: ImportTable(); break;
        case 49097: CheckVersion(); break;
        case 57665: close(); break;
        case 57603: Save(false); break;
        case 57604: Save(true); break;
        default: break;
    }
    Child* child = ActiveChild();
    if (!child) return;
    if (exchange_->Run(id, TableWindow{child->doc.get(), &child->view, child->table})) return;
    tabulo::TableView& view = child->view;
    const QModelIndexList selected = child->table->selectionModel()->selectedIndexes();
    int r1 = 1 << 30;
    int r2 = -1;
    for (const QModelIndex& i : selected) {
        r1 = std::min(r1, i.row() + tabulo::GridModel::kFirstDataRow);
        r2 = std::max(r2, i.row() + tabulo::GridModel::kFirstDataRow);
    }
    const QModelIndex current = child->table->currentIndex();
    const bool editable = !child->doc->ReadOnly();
    switch (id) {
        case 57643: view.Undo(); break;
        case 57644: view.Redo(); break;
        case 49106:
            if (editable) view.InsertRow(current.isValid() ? current.row() + 1 : view.Grid().RowCount());
            break;
        case 49109:
            if (editable && r2 >= r1) view.DeleteRows(r1, r2);
            break;
        case 49113: if (editable && r2 >= r1) view.MoveRowsUp(r1, r2); break;
        case 49111: if (editable && r2 >= r1) view.MoveRowsDown(r1, r2); break;
        case 49112: if (editable && r2 >= r1) view.MoveRowsToTop(r1, r2); break;
        case 49110: if (editable && r2 >= r1) view.MoveRowsToBottom(r1, r2); break;
        case 49082: {
            if (!editable) break;
            bool ok = false;
            const QString formula = QInputDialog::getText(this, QStringLiteral("Tabulo"), QStringLiteral("X ="),
                                                          QLineEdit::Normal, QStringLiteral("X"), &ok);
            if (!ok) break;
            int position = 0;
            const tabulo::NumberLocale locale = tabulo::NumberLocale::FromEnvironment();
            if (const orvia::Status s = tabulo::CheckFormula(formula.toUpper().toStdString(), locale, position); !s) {
                ShowStatus(s);
                break;
            }
            std::vector<std::string> problems;
            tabulo::ComputeColumn(view, formula.toUpper().toStdString(), {}, locale, app_.Options(), problems);
            for (const std::string& p : problems) QMessageBox::information(this, QStringLiteral("Tabulo"), Q(p));
            break;
        }
        default: return;
    }
    AfterGridChange(*child);
}

CTabuloFrame::Child* CTabuloFrame::ActiveChild() {
    QMdiSubWindow* active = area_->activeSubWindow();
    for (auto& c : children_) {
        if (c->window == active) return c.get();
    }
    return nullptr;
}

int CTabuloFrame::PrintActiveToPdf(const std::string& path) {
    Child* child = ActiveChild();
    if (!child && !children_.empty()) child = children_.back().get();
    return child ? exchange_->PrintPdf(TableWindow{child->doc.get(), &child->view, child->table}, path) : -1;
}

void CTabuloFrame::AfterGridChange(Child& child) {
    child.model->Refresh();
    exchange_->ShowColumns(TableWindow{child.doc.get(), &child.view, child.table});
    const bool modified = child.view.Modified();
    child.doc->SetModified(modified);
    child.window->setWindowTitle(Q(child.doc->Title(child.fileTitle)) + (modified ? QStringLiteral(" *") : QString()));
}

void CTabuloFrame::Save(bool askPath) {
    Child* child = ActiveChild();
    if (!child || child->doc->ReadOnly()) return;
    std::string target = child->doc->Path();
    if (askPath || target.empty()) {
        const QString path = QFileDialog::getSaveFileName(this, QString(), Q(target), QStringLiteral("*.xls"));
        if (path.isEmpty()) return;
        target = path.toStdString();
    }
    child->doc->Table() = child->view.ToTable();
    if (child->view.TableName() != child->doc->TableName() && !child->view.TableName().empty()) {
        child->doc->RenameTable(child->view.TableName());
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const orvia::Status status = child->doc->Save(target);
    QApplication::restoreOverrideCursor();
    if (!status) {
        ShowStatus(status);
        return;
    }
    child->view.MarkSaved();
    child->fileTitle = QFileInfo(Q(target)).fileName().toStdString();
    AfterGridChange(*child);
}

void CTabuloFrame::ShowStatus(const orvia::Status& status) {
    if (!status.ok() && !status.Message().empty()) QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Message()));
}

QMdiSubWindow* CTabuloFrame::ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle) {
    auto child = std::make_unique<Child>();
    child->view.Fill(doc->Table());
    child->view.SetTableName(doc->TableName());
    child->fileTitle = fileTitle;
    child->doc = std::move(doc);
    child->table = new QTableView;
    child->model = new GridTableModel(child->view, app_.Options(), child->doc->ReadOnly(), child->table);
    child->table->setModel(child->model);
    child->table->horizontalHeader()->setSectionsClickable(true);
    child->table->resizeColumnsToContents();
    Child* raw = child.get();
    connect(child->model, &QAbstractItemModel::dataChanged, this, [this, raw] {
        raw->doc->SetModified(raw->view.Modified());
        raw->window->setWindowTitle(Q(raw->doc->Title(raw->fileTitle)) + (raw->view.Modified() ? QStringLiteral(" *") : QString()));
    });
    connect(child->table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, raw](int section) {
        const int column = section + tabulo::GridModel::kFirstDataColumn;
        const bool ascending = raw->view.Grid().sortColumn != column || !raw->view.Grid().sortAscending;
        raw->view.Sort(column, ascending);
        AfterGridChange(*raw);
    });
    QMdiSubWindow* window = area_->addSubWindow(child->table);
    child->window = window;
    window->setWindowTitle(Q(child->doc->Title(fileTitle)));
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, [this, raw] {
        for (auto it = children_.begin(); it != children_.end(); ++it) {
            if (it->get() == raw) {
                (*it)->doc->Close();
                children_.erase(it);
                return;
            }
        }
    });
    exchange_->Attach(TableWindow{raw->doc.get(), &raw->view, raw->table}, [this](int id) { RunCommand(id); });
    children_.push_back(std::move(child));
    window->showMaximized();
    return window;
}

bool CTabuloFrame::OpenFile(const std::string& path) {
    ListChooser chooser(this);
    BoxHost host(this);
    tabulo::DocumentServices services = app_.Services();
    services.chooser = &chooser;
    services.messages = &host;
    auto doc = std::make_unique<tabulo::TableDocument>(services);
    tabulo::OpenOutcome outcome{};
    const orvia::Status status = doc->Open(path, app_.PendingTable(), &outcome);
    if (!status) {
        ShowStatus(status);
        return false;
    }
    if (outcome == tabulo::OpenOutcome::ShownElsewhere) {
        for (auto& c : children_) {
            if (c->doc.get() == doc->Elsewhere()) area_->setActiveSubWindow(c->window);
        }
        return false;
    }
    if (!openedLog_.empty()) std::ofstream(openedLog_, std::ios::app) << path << "\t" << doc->TableName() << "\n";
    ShowDocument(std::move(doc), QFileInfo(Q(path)).fileName().toStdString());
    return true;
}

void CTabuloFrame::OnHandOver() {
    app_.Channel().AcceptOne([this](const std::string& text) {
        // The window comes forward in any case.
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
        tabulo::HandOver h;
        if (!tabulo::ParseHandOver(text, h)) return;
        app_.PendingTable() = h.table;
        // Opened after the sender has its answer, outside the socket handler.
        QMetaObject::invokeMethod(this, [this, path = h.path] { OpenFile(path); }, Qt::QueuedConnection);
    });
}

void CTabuloFrame::ImportTable() {
    const QString path = QFileDialog::getOpenFileName(this, Q(tabulo::Text(1117)), QString(), Q(tabulo::Text(1116)));
    if (path.isEmpty()) return;
    ListChooser chooser(this);
    tabulo::DocumentServices services = app_.Services();
    services.chooser = &chooser;
    auto doc = std::make_unique<tabulo::TableDocument>(services);
    const orvia::Status status = doc->Import(path.toStdString(), "\t");
    if (!status) {
        ShowStatus(status);
        return;
    }
    ShowDocument(std::move(doc), QFileInfo(path).fileName().toStdString());
}

void CTabuloFrame::CheckVersion() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QtHttpFetcher fetcher;
    const tabulo::VersionOutcome out =
        tabulo::CheckVersion(fetcher, app_.Options().versionServer, "Tabulo", app_.Language());
    QApplication::restoreOverrideCursor();
    if (out.message.empty()) return;
    if (!out.askToOpen) {
        const bool failure = out.messageId != 1253 && out.messageId != 1254;
        if (failure) {
            QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(out.message));
        } else {
            QMessageBox::information(this, QStringLiteral("Tabulo"), Q(out.message));
        }
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("Tabulo"), Q(out.message)) == QMessageBox::Yes &&
        tabulo::IsWebUrl(out.pageUrl)) {
        QDesktopServices::openUrl(QUrl(Q(out.pageUrl)));
    }
}
