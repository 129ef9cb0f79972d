#include "tableeditor/tabulo_frame.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QUrl>
#include <fstream>

#include "tableeditor/core/instance_channel.h"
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
    QMdiSubWindow* window = nullptr;
};

CTabuloFrame::CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Tabulo"));
    setCentralWidget(area_);
    resize(960, 640);
    BuildMenus();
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
    const auto it = pack.menus.find(1061);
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
        default: break;
    }
}

void CTabuloFrame::ShowStatus(const orvia::Status& status) {
    if (!status.ok() && !status.Message().empty()) QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Message()));
}

QMdiSubWindow* CTabuloFrame::ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle) {
    const tabulo::TableData& t = doc->Table();
    auto* grid = new QTableWidget(t.RowCount(), t.ColumnCount());
    QStringList headers;
    for (const auto& h : t.headers) headers << Q(h);
    grid->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < t.RowCount(); ++r) {
        for (int c = 0; c < t.ColumnCount(); ++c) {
            const auto& row = t.rows[static_cast<std::size_t>(r)];
            if (static_cast<std::size_t>(c) >= row.size()) continue;
            grid->setItem(r, c, new QTableWidgetItem(Q(tabulo::DisplayText(row[static_cast<std::size_t>(c)],
                                                                           t.columns[static_cast<std::size_t>(c)],
                                                                           app_.Options()))));
        }
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QMdiSubWindow* window = area_->addSubWindow(grid);
    window->setWindowTitle(Q(doc->Title(fileTitle)));
    window->setAttribute(Qt::WA_DeleteOnClose);
    tabulo::TableDocument* raw = doc.get();
    connect(window, &QObject::destroyed, this, [this, raw] {
        for (auto it = children_.begin(); it != children_.end(); ++it) {
            if ((*it)->doc.get() == raw) {
                (*it)->doc->Close();
                children_.erase(it);
                return;
            }
        }
    });
    auto child = std::make_unique<Child>();
    child->doc = std::move(doc);
    child->window = window;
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
