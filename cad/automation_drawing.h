#pragma once
// The two automation channels of the room drawing (cad_drawing.h):
// AutoCAD-type objects, whose second type-library family places luminaires
// by typed commands instead of InsertBlock, and IntelliCAD-type objects,
// which take points as point objects and count attributes from 1.
#include <memory>

#include "cad/automation_session.h"
#include "cad/cad_detection.h"
#include "cad/cad_drawing.h"

namespace orvia::cad {

// What both automation channels hold: the program reached for this drawing
// and the document whose drawing name it takes.
class AutomationChannel : public DrawingChannel {
public:
    void SendCommands(const std::vector<std::string>& commands) override;

protected:
    AutomationChannel(document::COrviaDoc& doc, const CadConnection& state, WindowSystem& windows,
                      Automation& automation)
        : doc_(doc), state_(state), windows_(windows), automation_(automation) {}
    // Connects, takes the drawing's name and brings the program forward.
    Status Connect(const std::string& progId, CadFamily family, WhenNotRunning notRunning);

    document::COrviaDoc& doc_;
    const CadConnection& state_;
    WindowSystem& windows_;
    Automation& automation_;
    AutomationSession session_;
    std::shared_ptr<Dispatch> modelSpace_, layers_;
};

class AcadDrawingChannel : public AutomationChannel {
public:
    AcadDrawingChannel(document::COrviaDoc& doc, const CadConnection& state, WindowSystem& windows,
                       Automation& automation)
        : AutomationChannel(doc, state, windows, automation) {}

    Status Begin() override;
    void LuminairesLayer(bool luminairesShown) override;
    void PlaceLuminaire(const LuminairePlacement& luminaire) override;
    void IsolinesLayer() override;
    bool DashForm() const override { return true; }
    void AfterGlareMarks() override;
    void BeginIsolines() override;
    void IsolineSegment(const model::CVector& p, const model::CVector& q) override;
    void IsolineLabel(const model::CVector& at, double degrees, double height, const std::string& text) override;
    void End() override;

private:
    // The layer of that name (letter case counts), added when missing.
    void MakeLayerCurrent(const std::string& name);
    void InsertBlock(const LuminairePlacement& luminaire);
};

class IcadDrawingChannel : public AutomationChannel {
public:
    IcadDrawingChannel(document::COrviaDoc& doc, const CadConnection& state, WindowSystem& windows,
                       Automation& automation)
        : AutomationChannel(doc, state, windows, automation) {}

    Status Begin() override;
    void LuminairesLayer(bool luminairesShown) override;
    void PlaceLuminaire(const LuminairePlacement& luminaire) override;
    void IsolinesLayer() override;
    bool DashForm() const override { return false; }
    void AfterGlareMarks() override;
    void BeginIsolines() override;
    void IsolineSegment(const model::CVector& p, const model::CVector& q) override;
    void IsolineLabel(const model::CVector& at, double degrees, double height, const std::string& text) override;
    void End() override;

private:
    std::shared_ptr<Dispatch> Point(const model::CVector& p);
    // Attribute n (from 1) of the block's collection, or nullptr when the
    // block has no such attribute.
    std::shared_ptr<Dispatch> Attribute(Dispatch& attributes, std::int32_t n);

    std::shared_ptr<Dispatch> factory_;
};

// A block inserted without its two attributes gets this line in the log
// pane (string 63980 with the block name); the drawing goes on.
inline constexpr int kIdsBlockWithoutAttributes = 63980;

}  // namespace orvia::cad
