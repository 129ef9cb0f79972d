#pragma once
// What the calculation needs of the rest of the program. The document
// implements CalcServices; tests pass fakes. Keeping the engine behind this
// interface lets it run headless (orvia-tool calc) and in the GUI alike.
#include <functional>
#include <string>

namespace orvia::model {
struct CRoom;
struct CLampSystem;
struct CWorkSystem;
}  // namespace orvia::model

namespace orvia::luminaires {
class CLuminaire;
class CLamp;
}  // namespace orvia::luminaires

namespace orvia::calc {

class CalcServices {
public:
    virtual ~CalcServices() = default;

    // The luminaire and light source of a system, loaded through the
    // document's caches on a miss; show = 1 lets a failed load show its
    // message (the run passes 1).
    // nullptr when it cannot be loaded; the message has been shown.
    virtual const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem& system, int show) = 0;
    virtual const luminaires::CLamp* GetSystemLamp(model::CLampSystem& system, int show) = 0;

    // Project-wide settings the run reads.
    virtual int ProjectType() const = 0;     // 0 interior, 1 outdoor, 2 roads
    virtual int TestPoints() const = 0;      // 1: mark grid points inside obstacles
    virtual int SaveBeforeCalc() const = 0;  // 1: save the project before the run

    // Saves the project (the framework's Save command); false when it failed.
    virtual bool SaveProject() = 0;
    // The document's modified flag.
    virtual void SetModified() = 0;
    // Redraws the room view (after each component, so results appear as
    // they are computed).
    virtual void Redraw() = 0;
    // Enables or disables the editing parts of the user interface around a
    // run (menu bar, editing toolbars, workspace pane).
    virtual void UpdateToolbarsState(bool busy) = 0;

    // The document's busy flag, set for the length of a run: a second start
    // is refused while it is set, and the view ignores drags. The document
    // may keep it in its own member by overriding both.
    virtual bool Busy() const { return busy_; }
    virtual void SetBusy(bool busy) { busy_ = busy; }

private:
    bool busy_ = false;
};

// Evaluations that the run calls per task area or per luminaire system and
// that live beside the direct and reflected components. Each returns true
// when done, false when it failed (its message shown) or was stopped.
// An empty function is skipped.
struct CalcEvaluations {
    // Maintenance factor of a system (and the room-surface factor of the room).
    std::function<bool(model::CRoom& room, model::CLampSystem& system)> maintenanceFactor;
    // Road luminance of a task area (quantity code 141).
    std::function<bool(const model::CRoom& room, model::CWorkSystem& area)> roadLuminance;
    // UGR of a task area (quantity code 89).
    std::function<bool(const model::CRoom& room, model::CWorkSystem& area)> ugr;
    // GR of a task area (quantity code 161).
    std::function<bool(const model::CRoom& room, model::CWorkSystem& area)> glareRating;
    // Threshold increment and other statistics that need luminaires,
    // called from the statistics step for road areas, with the grid column
    // of the lane's centre line, where the observer stands.
    std::function<bool(const model::CRoom& room, model::CWorkSystem& area, int centreColumn)> thresholdIncrement;
};

}  // namespace orvia::calc
