/*
 * Carries out the window's document commands by forwarding them to the document, where exactly 1
 * counts as success. A save without a path turns into save as, and SaveModified goes through the
 * same save, so a cancelled file dialog comes back as false to whoever wanted to close the
 * project. A calculation returns only when the run has ended and leaves its report in lastRun_.
 */
#include "app/core/orvia_document_port.h"

#include <filesystem>
#include <utility>

#include "calc/engine/run_evaluations.h"
#include "document/calc_adapter.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

std::string ProjectDisplayName(const std::string& path) {
    if (path.empty()) return LoadString(kIdsUntitled);
    return std::filesystem::path(path).filename().string();
}

std::string WithProjectExtension(std::string path) {
    // Any extension counts: "hall" becomes "hall.orv", but "hall.v2" stays as it is. An empty path
    // stays empty, which SaveDocumentAs relies on to notice a cancelled dialog.
    if (!path.empty() && !std::filesystem::path(path).has_extension()) path += kProjectExtension;
    return path;
}

// doc_ is bound through services_, not through the moved parameter; this needs services_ to stay
// declared before doc_. The document pointer must not be null.
OrviaDocumentPort::OrviaDocumentPort(DocumentPortServices services)
    : services_(std::move(services)), doc_(*services_.doc) {}

void OrviaDocumentPort::Changed() {
    if (services_.documentChanged) services_.documentChanged();
}

bool OrviaDocumentPort::NewDocument() {
    const bool made = doc_.OnNewDocument() == 1;
    // Reported whatever the result, whereas OpenDocument reports only a success.
    Changed();
    return made;
}

bool OrviaDocumentPort::OpenDocument(const std::string& path) {
    // A file that cannot be read leaves the open project as it was.
    const bool opened = doc_.OnOpenDocument(path) == 1;
    if (opened) Changed();
    return opened;
}

bool OrviaDocumentPort::SaveDocument() {
    if (doc_.PathName().empty()) return SaveDocumentAs();
    const bool saved = doc_.OnSaveDocument(doc_.PathName()) == 1;
    Changed();
    return saved;
}

bool OrviaDocumentPort::SaveDocumentAs() {
    if (services_.chooser == nullptr) return false;
    const std::string path = WithProjectExtension(services_.chooser->ChooseSavePath(doc_.PathName()));
    if (path.empty()) return false;
    const bool saved = doc_.OnSaveDocument(path) == 1;
    Changed();
    return saved;
}

bool OrviaDocumentPort::RunCalculation(bool restorePanes) {
    model::CRoom* room = doc_.CurrentRoom();
    if (room == nullptr) return true;
    document::DocumentCalcServices calcServices(doc_);
    const calc::CalcEvaluations evaluations =
        calc::MakeRunEvaluations(calcServices, services_.dataFolder, services_.host, services_.threads);
    calc::RunOptions options;
    options.threads = static_cast<int>(services_.threads);
    options.restorePanes = restorePanes;
    // One setting: the memory of the whole run, which the transfer factors
    // may take in full when the grids leave it.
    options.transferBudgetBytes = services_.transferBudgetBytes;
    options.memoryBudgetBytes = services_.transferBudgetBytes;
    // The run works on the document's own room: while it pumps events the
    // editing lock keeps every command that could change the rooms disabled.
    lastRun_ = calc::RunPointCalculation(calcServices, evaluations, services_.host, *room, options);
    return true;
}

bool OrviaDocumentPort::SaveModified() {
    if (!doc_.IsModified()) return true;
    MessageHost* messages = services_.host.messages;
    // With nobody to ask, the caller may go on and the changes stay unsaved.
    if (messages == nullptr) return true;
    const std::string question =
        Format(LoadString(kIdsAskToSave).c_str(), ProjectDisplayName(doc_.PathName()).c_str());
    switch (messages->ShowMessage(question, MsgIcon::Question, MsgButtons::YesNoCancel)) {
        // A failed or cancelled save gives false, so the project is not closed over unsaved
        // changes.
        case MsgAnswer::Yes: return SaveDocument();
        case MsgAnswer::No: return true;
        // Cancel, and an answer other than yes or no, keeps the project open.
        default: return false;
    }
}

bool OrviaDocumentPort::IsModified() const { return doc_.IsModified() != 0; }

std::string OrviaDocumentPort::PathName() const { return doc_.PathName(); }

}  // namespace orvia::shell
