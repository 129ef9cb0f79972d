/*
 * Puts the drawing of a room into command texts for the command window of a CAD program. Each step
 * formats its texts and hands them to Send, which passes them to the LtChannel. Begin has to come
 * first: it finds the prompt window that later waits poll and settles which idle prompt they look
 * for. Begin returns its status, while the later steps return nothing, so a refused text or failed
 * wait leaves them as a ChannelError and ends the sequence.
 */
#include "cad/lt_drawing.h"

#include "cad/luminaire_block.h"
#include "document/document.h"
#include "platform/format.h"

namespace orvia::cad {

void LtDrawingChannel::Send(const std::string& command) {
    if (Status s = channel_.SendCommand(command); !s) throw ChannelError(s);
}

void LtDrawingChannel::WaitUntilIdle() {
    if (Status s = channel_.WaitForPrompt(channel_.IdlePrompt()); !s) throw ChannelError(s);
}

std::string LtDrawingChannel::Point(const model::CVector& p) const {
    const int unitmm = doc_.Settings.Unitmm;
    return CadCoordinate(p.x, unitmm) + "," + CadCoordinate(p.y, unitmm) + "," + CadCoordinate(p.z, unitmm);
}

Status LtDrawingChannel::Begin() {
    if (Status s = channel_.FindTextWindow(true); !s) return s;
    windows_.BringToForeground(main_);
    return Status::Ok();
}

void LtDrawingChannel::LuminairesLayer(bool luminairesShown) {
    if (!luminairesShown) return;
    const std::string layer = cad::LuminairesLayer();
    Send(Format("_-layer _n %s\n_s %s\n\n", layer.c_str(), layer.c_str()));
}

void LtDrawingChannel::PlaceLuminaire(const LuminairePlacement& luminaire) {
    // Tilted luminaires go in flat with their planar rotation: the command
    // window cannot turn a block in space.
    WaitUntilIdle();
    Send(InsertCommand(luminaire, doc_.Settings.Unitmm));
    WaitUntilIdle();
    Send(LabelAttributeCommand(luminaire.label, true));
}

void LtDrawingChannel::IsolinesLayer() {
    const std::string layer = cad::IsolinesLayer();
    Send(Format("_-layer _n %s\n\n", layer.c_str()));
    Send(Format("_-layer _s %s\n\n", layer.c_str()));
}

void LtDrawingChannel::SendCommands(const std::vector<std::string>& commands) {
    for (const std::string& c : commands) Send(c);
}

void LtDrawingChannel::AfterGlareMarks() { Send("_-color _bylayer\n"); }

void LtDrawingChannel::BeginIsolines() {
    Send(Format("_-layer _s %s\n\n", cad::IsolinesLayer().c_str()));
    Send("_-color _bylayer\n");
}

void LtDrawingChannel::IsolineSegment(const model::CVector& p, const model::CVector& q) {
    // The first line feed enters the second point and the empty line after it ends the command, so
    // each segment is a line of its own.
    Send("_line " + Point(p) + " " + Point(q) + "\n\n");
}

void LtDrawingChannel::IsolineLabel(const model::CVector& at, double degrees, double height, const std::string& text) {
    Send(Format("_-text %s %1.0lf 0 %s\n", Point(at).c_str(), height, text.c_str()));
    // The label is written at 0 degrees and then turned as the last object drawn, so nothing may
    // be drawn between these two texts.
    Send(Format("_rotate _l  @0,0 %1.1lf\n", degrees));
}

}  // namespace orvia::cad
