// The script for the Drafton CAD program: command lines it plays back as
// if typed (luminaire blocks, isolines with labels).
#include <cmath>

#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/isoline_walk.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "view/core/area_filter.h"
#include "view/core/draw_context.h"

namespace orvia::cad {
namespace {

// Creates the layer and makes it current in one line, so it has to stand ahead of the objects
// meant for that layer.
std::string LayerLine(const std::string& layer) {
    return Format("_layer _n %s _s %s \n", layer.c_str(), layer.c_str());
}

void WriteInserts(const RoomExport& in, std::string& out) {
    const CadSettings settings = CadSettingsOf(in.doc);
    const double k = settings.UnitFactor();
    const model::CVector& o = in.room.Origin;
    for (const model::CLampSystem& stored : in.room.LampSystems) {
        if (stored.Excluded == 1) continue;
        // The room is read-only here, so the lookup gets a copy of the system, and the cache index
        // below is read from that copy, not from the stored system.
        model::CLampSystem system = stored;
        if (in.doc.GetSystemLuminaire(system, 1) == 0) continue;
        const luminaires::CLuminaire& cached =
            in.doc.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
        // The name becomes part of a one-line command, where a line feed inside it would end the
        // command early.
        const std::string block = BlankControls(LuminaireBlockName(cached));
        if (block.empty()) {
            if (LogHost* log = in.doc.HostServices().log)
                log->AddLine(Format(LoadString(kIdsNoBlockName).c_str(), cached.Type.c_str()));
            continue;
        }
        for (const model::COneLampSystem& luminaire : system.Luminaires) {
            if (luminaire.Off == 1) continue;
            const model::CVector& p = luminaire.Position;
            const double rotation = GetLuminairePlanarRotation(luminaire.OpticalAxis, luminaire.C0Axis);
            // With Unitmm 1, a position of 1.25 in a room whose origin is at 10 is written as
            // 11250.000. The rotation is rounded to whole degrees, so 37.6 becomes 38.
            out += Format("_-insert %s %1.3lf,%1.3lf,%1.3lf %1.0lf %1.0lf %1.0lf \n", block.c_str(), (p.x + o.x) * k,
                          (p.y + o.y) * k, (p.z + o.z) * k, 100.0, 100.0, rotation);
        }
    }
}

// Receives the isolines in drawing units but relative to the room, adds the origin and appends the
// commands to the caller's string, which it holds by reference and which must outlive it.
class ScriptIsolines : public IsolineSink {
public:
    // The origin must already be multiplied by the unit factor, as it is added to scaled points.
    // The text height is twice the scale: 50 gives 100.
    ScriptIsolines(std::string& out, double originX, double originY, int dxfScale)
        : out_(out), ox_(originX), oy_(originY), height_(2.0 * dxfScale) {}
    void Segment(Point2 p, Point2 q) override {
        out_ += Format("_line %1.3lf,%1.3lf %1.3lf,%1.3lf \n", p.x + ox_, p.y + oy_, q.x + ox_, q.y + oy_);
    }
    void Label(Point2 at, double degrees, const std::string& text) override {
        // Label positions are rounded to whole drawing units, while the segments keep three
        // decimals. The text comes last because it runs to the end of the line.
        out_ += Format("_-text _c %1.0lf,%1.0lf %1.1lf %1.0lf %s\n", at.x + ox_, at.y + oy_, height_, degrees,
                       BlankControls(text).c_str());
    }

private:
    std::string& out_;
    double ox_, oy_, height_;
};

void WriteIsolines(const RoomExport& in, std::string& out) {
    const CadSettings settings = CadSettingsOf(in.doc);
    const double k = settings.UnitFactor();
    ScriptIsolines sink(out, in.room.Origin.x * k, in.room.Origin.y * k, settings.dxfScale);
    view::IsolineEngine engine;
    for (const model::CWorkSystem& area : in.room.WorkSystems) {
        // SkipPointTest is the area's no-evaluation flag, AuxFlag its output switch.
        if (area.SkipPointTest == 1 || area.Excluded == 1 || area.AuxFlag == 0) continue;
        if (!view::IsObjectVisible(view::kDrawScreen, in.view, area)) continue;
        // A true result from Load means the area is skipped. The one engine serves all areas in
        // turn, so each walk has to follow the Load of its own area.
        if (engine.Load(area)) continue;
        ExportIsolineWalk(engine, area, k, settings.dxfScale, sink);
    }
}

// The file is written in text mode: every line feed becomes CR LF.
std::string TextModeBytes(const std::string& text) {
    std::string out;
    // The text is converted first, so the loop copies single Windows-1250 bytes, and a line feed
    // is the same byte in both encodings.
    for (char c : Utf8ToCp1250(text)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

// Each part opens with its own layer line, so either can be written without the other. With both
// switched off the script is empty.
std::string ExportScriptText(const RoomExport& in) {
    std::string text;
    if (in.view.ShowLuminaires == 1) {
        text += LayerLine(LuminairesLayer());
        WriteInserts(in, text);
    }
    if (in.view.ShowIsolines == 1) {
        text += LayerLine(IsolinesLayer());
        WriteIsolines(in, text);
    }
    return TextModeBytes(text);
}

}  // namespace orvia::cad
