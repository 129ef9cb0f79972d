#pragma once
// The program's CAD link: every request opens a session on the CAD program
// that a fresh detection of the desktop's windows finds (cad/cad_session.h)
// and reaches it by its kind. A failed pick shows its reason and gives
// nothing; a cancelled one gives nothing silently. On this system no CAD
// program is ever found: nothing answers and the pick buttons stay hidden.
#include <functional>
#include <memory>

#include "cad/automation_tables.h"
#include "cad/cad_session.h"
#include "dialogs/core/cad_link.h"
#include "platform/host.h"

namespace orvia::dialogs {

// What the window shows while a request waits on the CAD program (the user
// picks there, or the program runs a command): a wait with Storno. Begin
// comes before the request, Cancelled is asked during its waits (true once
// the user chose Storno), End comes after it.
class CadWaitHost {
public:
    virtual ~CadWaitHost() = default;
    virtual void Begin() = 0;
    virtual bool Cancelled() = 0;
    virtual void End() = 0;
};

class ProgramCadLink : public CadLink {
public:
    // `messages` may be null (nothing shown); `wait` too (no Storno).
    explicit ProgramCadLink(MessageHost* messages, std::shared_ptr<CadWaitHost> wait = nullptr)
        : messages_(messages), wait_(std::move(wait)) {}

    bool Available() const override;
    // The prompt is not shown: the command window shows the program's own.
    std::optional<model::CVector> PickPoint(const std::string& prompt) override;
    std::optional<std::pair<model::CVector, model::CVector>> PickTwoPoints() override;
    std::optional<double> PickDistance(const std::string& prompt) override;
    std::optional<std::vector<model::CVector>> PickPolyline(const std::string& prompt) override;
    Status SendCommand(const std::string& text) override;
    Status WaitUntilIdle() override;
    std::string DrawingName() const override { return drawingName_; }

    // Asked during every wait, besides the wait host: the user's wish to
    // stop waiting.
    std::function<bool()> cancelled = [] { return false; };

private:
    // The wait host around one request.
    class Waiting {
    public:
        explicit Waiting(CadWaitHost* wait) : wait_(wait) {
            if (wait_) wait_->Begin();
        }
        ~Waiting() {
            if (wait_) wait_->End();
        }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        CadWaitHost* wait_;
    };

    std::unique_ptr<cad::CadSession> Open(Status& why);
    // Nothing after a failure, which is shown unless it is a cancel; after
    // a success the session's drawing name is kept.
    bool Succeeded(const Status& s, const cad::CadSession* session);

    MessageHost* messages_;
    std::shared_ptr<CadWaitHost> wait_;
    std::string drawingName_;  // of the last successful pick
};

// A table typed into the command window of the platform's CAD program (the
// LT kind, and full AutoCAD of the first family, through its text window):
// the first command, its layer, waited for, the rest at once.
cad::TypedSender TypedIntoTextWindow();

}  // namespace orvia::dialogs
