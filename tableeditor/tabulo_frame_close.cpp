#include "tableeditor/tabulo_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>

#include "cipher/verify_key.h"
#include "platform/settings_store.h"
#include "tableeditor/core/verified_workbook.h"
#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// ------------------------------------------------------------ Closing with unsaved edits

bool CTabuloFrame::Refused(const std::string& text) {
    if (!refuse_) return false;
    refuse_(text);
    return true;
}

bool CTabuloFrame::SaveModified(Child& child) {
    // A read-only table is never offered for saving.
    if (!child.doc->OffersSave()) return true;
    const std::string question = tabulo::Text(tabulo::kMsgSaveChanges, {child.doc->Title(child.fileTitle)});
    if (Refused(question)) return false;
    area_->setActiveSubWindow(child.window);
    const auto answer = QMessageBox::question(this, QStringLiteral("Tabulo"), Q(question),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (answer == QMessageBox::No) return true;
    if (answer != QMessageBox::Yes) return false;
    return Save(child, false);
}

bool CTabuloFrame::ConfirmSaveOfVerified(const std::string& target) {
    // A site's own key is set in the main program's settings: the workbook
    // is checked with the key that program will check it with.
    const orvia::IniSettingsStore suite(orvia::SiteKeySettingsPath());
    if (!tabulo::IsVerifiedManufacturerWorkbook(target, orvia::VerifyKeyFrom(suite))) return true;
    const std::string warning = tabulo::Text(tabulo::kMsgVerifiedWorkbook);
    if (Refused(warning)) return false;
    const auto answer = QMessageBox::warning(this, QStringLiteral("Tabulo"), Q(warning),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool CTabuloFrame::SaveAllModified() {
    // A copy: a save may not close a window, but the list must not move under the loop.
    std::vector<Child*> open;
    for (auto& c : children_) open.push_back(c.get());
    for (Child* c : open) {
        if (!SaveModified(*c)) return false;
    }
    return true;
}

void CTabuloFrame::closeEvent(QCloseEvent* event) {
    if (!SaveAllModified()) {
        event->ignore();
        return;
    }
    // The windows close without asking again, and no new table takes their place.
    for (auto& c : children_) c->doc->SetModified(false);
    closing_ = true;
    QMainWindow::closeEvent(event);
}

bool CTabuloFrame::ChildCloses(QObject* watched) {
    for (auto& c : children_) {
        if (c->window == watched) return SaveModified(*c);
    }
    return true;
}

void CTabuloFrame::WatchSession() {
    // The desktop session ending asks like the program's close; Storno keeps
    // the session from ending where the session manager allows it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        const bool closes = SaveAllModified();
        manager.release();
        if (!closes) manager.cancel();
    });
}
