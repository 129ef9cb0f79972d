#pragma once
// What the editing dialogs ask of a running CAD program: pick points, a
// distance or a polyline in its drawing, and type a command into it. On
// Linux no CAD program can be driven, so the program's link finds none and
// the dialogs hide their pick buttons; the drawing exchange that stands
// behind a real channel lives with the CAD link itself. Tests script the
// answers with RecordingCadLink (cad_link_fakes.h).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/geometry.h"
#include "platform/status.h"

namespace orvia::dialogs {

class CadLink {
public:
    virtual ~CadLink() = default;
    // Whether a CAD program answers; the pick buttons are shown only then.
    virtual bool Available() const = 0;
    // Picks one point with the prompt shown in the CAD program's command
    // line; nothing when the user cancelled or no program answers.
    virtual std::optional<model::CVector> PickPoint(const std::string& prompt) = 0;
    // Two corners in one pick: the first point ("Určete první bod:"), then
    // the opposite corner ("Určete pravý bod:"); nothing when either was
    // cancelled. By default two point picks with those prompts.
    virtual std::optional<std::pair<model::CVector, model::CVector>> PickTwoPoints();
    virtual std::optional<double> PickDistance(const std::string& prompt) = 0;
    virtual std::optional<std::vector<model::CVector>> PickPolyline(const std::string& prompt) = 0;
    // Types a command; a line feed or carriage return answers a prompt.
    virtual Status SendCommand(const std::string& text) = 0;
    // Returns when the program has done what it was sent; at once where
    // sending a command itself waits.
    virtual Status WaitUntilIdle() { return Status::Ok(); }
    // The name of the drawing the last successful pick was made in; empty
    // after a failed or cancelled pick and where the channel cannot tell it
    // (the LT command window).
    virtual std::string DrawingName() const { return {}; }
};

// The link of a system without a CAD program: nothing answers.
class NoCadLink : public CadLink {
public:
    bool Available() const override { return false; }
    std::optional<model::CVector> PickPoint(const std::string&) override { return std::nullopt; }
    std::optional<double> PickDistance(const std::string&) override { return std::nullopt; }
    std::optional<std::vector<model::CVector>> PickPolyline(const std::string&) override { return std::nullopt; }
    Status SendCommand(const std::string&) override;
};

// A text as it may be typed into a CAD program's command line: control
// characters (which would end or answer a command) become blanks.
std::string CadText(std::string text);

// The program's link, found when a dialog opens. Replaceable so that tests
// and the CAD exchange can put their own in place; nullptr restores the
// default (NoCadLink).
CadLink& CurrentCadLink();
void SetCurrentCadLink(std::shared_ptr<CadLink> link);

}  // namespace orvia::dialogs
