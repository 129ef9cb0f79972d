#pragma once
// The main window's document commands carried out on the project document:
// new, open, save and save as, the question before a changed project is
// closed, and the start of the point calculation of the current room.
// Plain C++: the file dialog and the window come in through interfaces, so
// the rules are tested without a display.
#include <functional>
#include <string>

#include "app/core/document_port.h"
#include "calc/engine/calc_run.h"
#include "document/document.h"
#include "platform/host.h"

namespace orvia::shell {

inline constexpr int kIdsAskToSave = 63610;  // "Uložit změny v projektu %s?"
inline constexpr int kIdsUntitled = 63611;   // "Nový": the name of a project never saved
inline constexpr const char* kProjectExtension = ".orv";

// Asks the user where to save the project.
class ProjectFileChooser {
public:
    virtual ~ProjectFileChooser() = default;
    // The chosen path, empty when cancelled; `current` is the project's
    // present path (empty for a new project).
    virtual std::string ChooseSavePath(const std::string& current) = 0;
};

struct DocumentPortServices {
    document::COrviaDoc* doc = nullptr;      // required
    ProjectFileChooser* chooser = nullptr;   // nullptr: save as is not possible
    // The calculation writes to the log and the progress, pumps events and
    // reads the stop flag through it; its message host asks the save question.
    Host host;
    std::string dataFolder;                  // the calculation's data files
    unsigned threads = 0;                    // calculation workers; 0 = every core
    std::size_t transferBudgetBytes = calc::kDefaultTransferBudgetBytes;  // the run's memory, see calc::RunOptions
    // After new, open and save: the window title follows the project.
    std::function<void()> documentChanged;
};

// The name a project shows in the title bar and in the save question: its
// file name without the folder, or "Nový".
std::string ProjectDisplayName(const std::string& path);

// The path with ".orv" appended when it has no extension.
std::string WithProjectExtension(std::string path);

class OrviaDocumentPort : public DocumentPort {
public:
    explicit OrviaDocumentPort(DocumentPortServices services);

    bool NewDocument() override;
    bool OpenDocument(const std::string& path) override;
    bool SaveDocument() override;
    bool SaveDocumentAs() override;
    // Runs the calculation of the current room; with no current room
    // nothing happens. Returns true: the command exists.
    bool StartCalculation() override { return RunCalculation(true); }
    // The same; restorePanes false leaves the editing panes locked at the
    // end (the view's recalculation while the luminaire-system sheet is open).
    bool RunCalculation(bool restorePanes);
    bool SaveModified() override;
    bool IsModified() const override;
    std::string PathName() const override;
    bool Wired() const override { return true; }

    // How the last calculation ended (Busy before any run).
    const calc::RunReport& LastRun() const { return lastRun_; }

private:
    void Changed();

    DocumentPortServices services_;
    document::COrviaDoc& doc_;
    calc::RunReport lastRun_;
};

}  // namespace orvia::shell
