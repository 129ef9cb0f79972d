#pragma once
// Drawing the room shown in the view straight into a running CAD program:
// the luminaire layer made current, every switched-on luminaire inserted as
// its block with the identification text and the legend label, the
// isoline layer, then for each task area the view shows its value labels,
// its glare marks (UGR and GR areas) or else its isolines with labels.
//
// One generator walks the room and decides what is drawn; a channel turns
// each step into its own calls or command texts: AutoCAD-type automation
// (both type-library families), IntelliCAD-type automation, the LT
// command window. A channel reports a failure that ends the drawing by
// throwing DispatchError or ComError (a failure of the program or of the
// call) or ChannelError (a channel's own, e.g. a command window that does
// not answer); the generator returns it as the drawing's result.
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/luminaire_block.h"
#include "model/geometry.h"
#include "model/room.h"
#include "model/view_settings.h"
#include "platform/status.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::cad {

// A failure of a channel that ends the drawing with its status.
class ChannelError : public std::runtime_error {
public:
    explicit ChannelError(Status status) : std::runtime_error(status.Message()), status_(std::move(status)) {}
    const Status& status() const { return status_; }

private:
    Status status_;
};

// One luminaire to insert, everything in drawing units and degrees.
struct LuminairePlacement {
    std::string block;      // the block name, control characters blanked
    model::CVector point;   // insertion point
    double rotation = 0;    // planar rotation, or the aiming rotation of a tilted luminaire
    double scale = 100;     // the same for x, y and z
    std::string idText;     // the identification text (first attribute)
    std::string label;      // the legend label (second attribute), may be empty
    bool tilted = false;    // general orientation with a non-vertical optical axis
    double tilt = 0;        // degrees from the nadir, when tilted
    double azimuth = 0;     // degrees, when tilted
    double unitFactor = 1;  // 1000 in millimetre drawings: one metre for the 3D turn axes
};

class DrawingChannel {
public:
    virtual ~DrawingChannel() = default;
    // Reaches the program (and, where the channel can, reads the drawing's
    // name into the project); a failure carries the message to show and
    // nothing is drawn.
    virtual Status Begin() = 0;
    // The luminaire layer made current; luminairesShown tells whether
    // insertions follow (a channel may make the layer only then).
    virtual void LuminairesLayer(bool luminairesShown) = 0;
    virtual void PlaceLuminaire(const LuminairePlacement& luminaire) = 0;
    // The isoline layer, after the luminaires.
    virtual void IsolinesLayer() = 0;
    // Value labels and glare marks arrive as command texts in the forms the
    // channel asks for: with a hyphen ("_-text") or without ("_text").
    virtual bool DashForm() const = 0;
    virtual void SendCommands(const std::vector<std::string>& commands) = 0;
    // After an area's glare marks (the colour back to that of the layer).
    virtual void AfterGlareMarks() = 0;
    // Before an area's isolines (layer and colour), then its segments and
    // labels; points are in drawing units with the room's origin added.
    virtual void BeginIsolines() = 0;
    virtual void IsolineSegment(const model::CVector& p, const model::CVector& q) = 0;
    virtual void IsolineLabel(const model::CVector& at, double degrees, double height,
                              const std::string& text) = 0;
    virtual void End() = 0;
};

struct RoomDrawing {
    document::COrviaDoc& doc;  // settings, caches, the log pane; DwgFile written by channels
    const model::CRoom& room;
    const model::CViewSettings& view;  // the view's settings in force
};

// Ok when the drawing ran to its end; otherwise the reason (what was drawn
// before a failure stays in the drawing). Systems without a loadable
// luminaire or light source are left out; one without a block name gets
// message 61861 in the log pane and is left out.
Status DrawRoom(const RoomDrawing& in, DrawingChannel& channel);

// ---- Command texts shared by the command-form channels (second family
// and the LT command window).

// A coordinate typed into a command: a whole number of millimetres, or
// metres with six decimals ("%f"), since whole metres moved every
// luminaire and isoline onto a one-metre grid.
std::string CadCoordinate(double value, int unitmm);
// "_-insert <block>\n_s <scale> <x>,<y>,<z> <rotation> <id text>\n".
std::string InsertCommand(const LuminairePlacement& luminaire, int unitmm);
// The label attribute "POPIS" of the block just inserted: of the last
// object (second family), or of the blocks in a 1300-unit crossing window
// around the last point entered (command window).
std::string LabelAttributeCommand(const std::string& label, bool commandWindow);

}  // namespace orvia::cad
