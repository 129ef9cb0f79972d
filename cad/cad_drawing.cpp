/*
 * Walks the room and tells a drawing channel what to draw, step by step. DrawRoom starts the
 * channel, places the luminaires if the view shows them, then has DrawAreas handle the task areas,
 * and ends the channel. Positions are converted to drawing units here, while the channel decides
 * how each step reaches the program. Failures inside the walk travel as exceptions and become the
 * returned status. The last functions build command texts for channels that work by commands.
 */
#include "cad/cad_drawing.h"

#include <cmath>

#include "cad/automation_session.h"
#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/glare_marks.h"
#include "cad/isoline_walk.h"
#include "document/document.h"
#include "platform/format.h"
#include "view/core/area_filter.h"
#include "view/core/draw_context.h"

namespace orvia::cad {
namespace {

constexpr int kUgrCode = 89;
constexpr int kGrCode = 161;
// An optical axis with a horizontal part below this counts as vertical.
constexpr double kVerticalTolerance = 0.0001;

void Log(document::COrviaDoc& doc, const std::string& line) {
    if (LogHost* log = doc.HostServices().log) log->AddLine(line);
}

// Block, identification text and label are worked out once for the system, then one placement is
// sent for each luminaire that is not switched off.
void PlaceSystem(const RoomDrawing& in, const model::CLampSystem& stored, DrawingChannel& channel) {
    // The lookups run on a copy, and the cache indices are read from it afterwards; the const room
    // is left alone.
    model::CLampSystem system = stored;
    // The command loaded the caches; a system whose luminaire or light
    // source is not there has no valid index and is left out.
    if (in.doc.GetSystemLuminaire(system, 0) == 0 || in.doc.GetSystemLamp(system, 0) == 0) return;
    const luminaires::CLuminaire& luminaire =
        in.doc.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
    const luminaires::CLamp& lamp = in.doc.LampCache[static_cast<std::size_t>(system.LampIndex)];
    const std::string block = BlankControls(LuminaireBlockName(luminaire));
    if (block.empty()) {
        Log(in.doc, Format(LoadString(kIdsNoBlockName).c_str(), luminaire.Type.c_str()));
        return;
    }
    const CadSettings settings = CadSettingsOf(in.doc);
    const std::string label = BlankControls(in.doc.GetLuminaireLampLabel(system));
    const std::string idText = FormatLuminaireIdText(label, luminaire.WorkbookNo, luminaire.RecordNo,
                                                     lamp.LampWorkbookNo, lamp.LampRecordNo);
    for (const model::COneLampSystem& one : system.Luminaires) {
        if (one.Off == 1) continue;
        LuminairePlacement p;
        p.block = block;
        p.point = GetLuminaireInsertionPoint(settings, in.room, one);
        p.rotation = GetLuminairePlanarRotation(one.OpticalAxis, one.C0Axis);
        p.scale = GetLuminaireBlockScale(settings.dxfScale, block);
        p.idText = idText;
        p.label = label;
        p.unitFactor = settings.UnitFactor();
        const model::CVector& a = one.OpticalAxis;
        // With general orientation an axis of (0, 0, -1) stays planar, while (0.5, 0, -0.87) is
        // tilted, and its aiming rotation then replaces the planar one set above. Without general
        // orientation the axis is not tested.
        if (system.GeneralOrientation == 1 &&
            (std::abs(a.x) > kVerticalTolerance || std::abs(a.y) > kVerticalTolerance)) {
            const model::AimingAngles aim = model::AnglesFromAxes(one.OpticalAxis, one.C0Axis);
            p.tilted = true;
            p.rotation = aim.Rotation;
            p.tilt = aim.Tilt;
            p.azimuth = aim.Heading;
        }
        channel.PlaceLuminaire(p);
    }
}

// The walk's points lie in the area's plane relative to the room; the
// channels get them with the room's origin added, at the origin's height.
class ChannelIsolines : public IsolineSink {
public:
    // The origin must already be in drawing units, like the points of the walk, because At adds
    // them without scaling.
    ChannelIsolines(DrawingChannel& channel, const model::CVector& origin, int dxfScale)
        : channel_(channel), origin_(origin), dxfScale_(dxfScale) {}
    void Segment(Point2 p, Point2 q) override { channel_.IsolineSegment(At(p), At(q)); }
    void Label(Point2 at, double degrees, const std::string& text) override {
        // Text height follows the scale: 50 gives 100 drawing units. With a scale of 0 the labels
        // are dropped and the segments still drawn.
        if (dxfScale_ > 0) channel_.IsolineLabel(At(at), degrees, 2.0 * dxfScale_, BlankControls(text));
    }

private:
    model::CVector At(Point2 p) const { return {p.x + origin_.x, p.y + origin_.y, origin_.z}; }
    DrawingChannel& channel_;
    model::CVector origin_;
    int dxfScale_;
};

bool AreaDrawn(const RoomDrawing& in, const model::CWorkSystem& area) {
    // SkipPointTest is the area's hidden flag, AuxFlag its "displayed" switch.
    if (area.SkipPointTest == 1 || area.Excluded == 1 || area.AuxFlag == 0) return false;
    // Without valid results no area is drawn, which also leaves out its value labels.
    if (in.room.ResultsValid == 0) return false;
    return view::IsObjectVisible(view::kDrawScreen, in.view, area);
}

void DrawAreas(const RoomDrawing& in, DrawingChannel& channel) {
    const CadSettings settings = CadSettingsOf(in.doc);
    const double k = settings.UnitFactor();
    // In a millimetre drawing k is 1000, so an origin at 2.5 m becomes 2500.
    const model::CVector origin = model::VectorScale(k, in.room.Origin);
    view::IsolineEngine engine;
    for (const model::CWorkSystem& area : in.room.WorkSystems) {
        if (!AreaDrawn(in, area)) continue;
        const model::CViewSettings& own = area.ViewSettings;
        if (own.ShowPointValues == 1)
            channel.SendCommands(ValueLabelCommands(in.room, area, settings, channel.DashForm()));
        // Value labels do not depend on this choice, but glare marks exclude isolines. An area
        // with glare marks switched on and another quantity still gets its isolines.
        const bool glare =
            own.ShowGlareMarks == 1 && (area.QuantityCode == kUgrCode || area.QuantityCode == kGrCode);
        if (glare) {
            channel.SendCommands(GlareMarkCommands(in.room, area, settings, channel.DashForm()));
            channel.AfterGlareMarks();
        } else if (own.ShowIsolines == 1) {
            // Comes before the load, so a channel must cope with a begin that no segment or label
            // follows.
            channel.BeginIsolines();
            // An area too large for the engine has no isolines on screen either.
            if (engine.Load(area)) continue;
            ChannelIsolines sink(channel, origin, settings.dxfScale);
            ExportIsolineWalk(engine, area, k, settings.dxfScale, sink);
        }
    }
}

}  // namespace

// Guarded handles the program's and the call's failures; a ChannelError passes through it to the
// outer catch, which keeps the channel's own status. After a failure End is not called, so a
// channel cannot count on it for cleaning up.
Status DrawRoom(const RoomDrawing& in, DrawingChannel& channel) {
    if (Status reached = channel.Begin(); !reached) return reached;
    // Failures of the program end the drawing with its text.
    try {
        return Guarded([&] {
            const bool luminaires = in.view.ShowLuminaires == 1;
            channel.LuminairesLayer(luminaires);
            if (luminaires) {
                for (const model::CLampSystem& system : in.room.LampSystems) {
                    if (system.Excluded != 1) PlaceSystem(in, system, channel);
                }
            }
            channel.IsolinesLayer();
            DrawAreas(in, channel);
            channel.End();
        });
    } catch (const ChannelError& e) {
        return e.status();
    }
}

// In millimetres 1234.6 becomes "1235"; in metres 1.5 becomes "1.500000".
std::string CadCoordinate(double value, int unitmm) { return Format(unitmm == 1 ? "%1.0lf" : "%f", value); }

// Giving _s first sets one scale for all axes, so the command goes on to the point and the
// rotation without asking for separate factors. Scale and rotation are rounded to whole numbers: a
// rotation of 89.6 is sent as 90.
std::string InsertCommand(const LuminairePlacement& l, int unitmm) {
    return Format("_-insert %s\n_s %1.0lf %s,%s,%s %1.0lf %s\n", BlankControls(l.block).c_str(), l.scale,
                  CadCoordinate(l.point.x, unitmm).c_str(), CadCoordinate(l.point.y, unitmm).c_str(),
                  CadCoordinate(l.point.z, unitmm).c_str(), l.rotation, l.idText.c_str());
}

// Must directly follow the insertion, since both forms find the block by what came last. In the
// window form the second corner is relative to the first: after an insertion at 2000,3000 the
// window runs from 1350,2350 to 2650,3650. POPIS limits the edit to the label attribute, and _v _r
// replaces its value.
std::string LabelAttributeCommand(const std::string& label, bool commandWindow) {
    return Format(commandWindow ? "_-attedit _y \nPOPIS\n\n_c @-650,-650 @1300,1300  _v _r %s\n\n"
                                : "_attedit _y \nPOPIS\n\n_l  _v _r %s\n\n",
                  BlankControls(label).c_str());
}

}  // namespace orvia::cad
