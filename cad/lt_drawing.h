#pragma once
// The room drawn into a CAD program of the LT kind through its command
// window: every step of the drawing typed as a command text. The program
// is given time only where it matters: before and after each insertion
// (whose attribute prompt must have been answered before the label is
// edited), nowhere else. A command the program does not take, or an idle
// prompt that does not come within the channel's limit, ends the drawing.
#include <string>
#include <vector>

#include "cad/cad_drawing.h"
#include "cad/lt_channel.h"

namespace orvia::cad {

class LtDrawingChannel : public DrawingChannel {
public:
    LtDrawingChannel(document::COrviaDoc& doc, WindowSystem& windows, WindowId mainWindow, bool unicode)
        : doc_(doc), windows_(windows), main_(mainWindow), channel_(windows, mainWindow, unicode) {}

    LtChannel& Channel() { return channel_; }

    Status Begin() override;
    void LuminairesLayer(bool luminairesShown) override;
    void PlaceLuminaire(const LuminairePlacement& luminaire) override;
    void IsolinesLayer() override;
    bool DashForm() const override { return true; }
    void SendCommands(const std::vector<std::string>& commands) override;
    void AfterGlareMarks() override;
    void BeginIsolines() override;
    void IsolineSegment(const model::CVector& p, const model::CVector& q) override;
    void IsolineLabel(const model::CVector& at, double degrees, double height, const std::string& text) override;
    void End() override {}

private:
    // Both throw ChannelError with the channel's status.
    void Send(const std::string& command);
    void WaitUntilIdle();
    std::string Point(const model::CVector& p) const;

    document::COrviaDoc& doc_;
    WindowSystem& windows_;
    WindowId main_;
    LtChannel channel_;
};

}  // namespace orvia::cad
