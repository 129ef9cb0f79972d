/*
 * Draws luminaires, isolines and labels into a CAD program, partly by calls on its objects and
 * partly by command lines sent to it. Two channels do the same job for the AutoCAD and IntelliCAD
 * object models, which differ in how points, layers and attributes are reached. Begin must come
 * first, because it connects and fetches the model space and layer objects that the drawing
 * methods rely on; End sends the closing screen refresh. Angles arrive in degrees and become
 * radians for the object calls.
 */
#include "cad/automation_drawing.h"

#include "cad/cad_tables.h"
#include "cad/dispatch_ids.h"
#include "document/document.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

// The program's own conversion, which an import turns back exactly.
double Radians(double degrees) { return model::DegToRad(degrees); }

Variant At(const model::CVector& p) { return PointVariant(p.x, p.y, p.z); }

model::CVector Plus(const model::CVector& p, double dx, double dy, double dz) {
    return {p.x + dx, p.y + dy, p.z + dz};
}

void LogMissingAttributes(document::COrviaDoc& doc, const std::string& block) {
    if (LogHost* log = doc.HostServices().log)
        log->AddLine(Format(LoadString(kIdsBlockWithoutAttributes).c_str(), block.c_str()));
}

}  // namespace

// The session must be connected before it can be asked for the drawing's name. The document takes
// the name, and the main window comes forward, only after both steps have succeeded.
Status AutomationChannel::Connect(const std::string& progId, CadFamily family, WhenNotRunning notRunning) {
    if (Status s = ConnectCad(automation_, progId, family, notRunning, session_); !s) return s;
    std::string name;
    if (Status s = Guarded([&] { name = session_.DrawingName(); }); !s) return s;
    doc_.TakeDrawingName(name);
    windows_.BringToForeground(state_.mainWindow);
    return Status::Ok();
}

void AutomationChannel::SendCommands(const std::vector<std::string>& commands) {
    for (const std::string& c : commands) session_.SendCommand(c);
}

// ---------------------------------------------------------- AutoCAD type

Status AcadDrawingChannel::Begin() {
    if (Status s = Connect(state_.cadProgId, CadFamily::AutoCad, WhenNotRunning::Fail); !s) return s;
    return Guarded([&] {
        modelSpace_ = AsObject(Get(*session_.doc, acad::kModelSpace));
        layers_ = AsObject(Get(*session_.doc, acad::kLayers));
    });
}

// Asks for the layers by index from 0 and adds one only when none has matched, so a later export
// into the same drawing reuses the layer. The comparison is exact, capitals included.
void AcadDrawingChannel::MakeLayerCurrent(const std::string& name) {
    for (std::int32_t i = 0; i < AsInt(Get(*layers_, acad::kCount)); ++i) {
        std::shared_ptr<Dispatch> layer = AsObject(Call(*layers_, acad::kItem, {i}));
        if (AsText(Get(*layer, acad::kLayerName)) == name) {
            Put(*session_.doc, acad::kActiveLayer, layer);
            return;
        }
    }
    Put(*session_.doc, acad::kActiveLayer, AsObject(Call(*layers_, acad::kLayersAdd, {name})));
}

// The cad:: is needed: inside the class the plain name would find this method, not the function
// that gives the layer's name.
void AcadDrawingChannel::LuminairesLayer(bool) { MakeLayerCurrent(cad::LuminairesLayer()); }

void AcadDrawingChannel::PlaceLuminaire(const LuminairePlacement& l) {
    if (state_.secondFamily == 1) {
        // The second family answers the insertion's attribute prompt with
        // the identification text; the label goes into "POPIS" afterwards.
        session_.SendCommand(InsertCommand(l, doc_.Settings.Unitmm));
        session_.SendCommand(LabelAttributeCommand(l.label, false));
        return;
    }
    InsertBlock(l);
}

void AcadDrawingChannel::InsertBlock(const LuminairePlacement& l) {
    std::shared_ptr<Dispatch> ref = AsObject(Call(
        *modelSpace_, acad::kInsertBlock, {At(l.point), l.block, l.scale, l.scale, l.scale, Radians(l.rotation)}));
    const std::vector<std::shared_ptr<Dispatch>> attributes = AsObjects(Call(*ref, acad::kGetAttributes));
    const std::string texts[] = {l.idText, l.label};
    // A block with one attribute gets only the identification text and is logged below; in a block
    // with three, the third is left alone.
    for (std::size_t i = 0; i < 2 && i < attributes.size(); ++i) {
        Put(*attributes[i], acad::kTextString, texts[i]);
        (void)Call(*attributes[i], acad::kUpdate);
    }
    if (attributes.size() < 2) LogMissingAttributes(doc_, l.block);
    // Each axis runs from the insertion point to a second point a metre away. With a unitFactor of
    // 1000 and the point (2000, 3000, 0), that is (2000, 2000, 0) for the tilt and (2000, 3000,
    // 1000) for the azimuth. The tilt must come first: the turn about the vertical then carries
    // the tilted luminaire round, while the reverse order would tilt it about the same fixed line
    // whatever the azimuth.
    if (l.tilted) {
        const double m = l.unitFactor;  // one metre
        (void)Call(*ref, acad::kRotate3D, {At(l.point), At(Plus(l.point, 0, -m, 0)), Radians(l.tilt)});
        (void)Call(*ref, acad::kRotate3D, {At(l.point), At(Plus(l.point, 0, 0, m)), Radians(l.azimuth)});
    }
}

void AcadDrawingChannel::IsolinesLayer() { MakeLayerCurrent(cad::IsolinesLayer()); }

void AcadDrawingChannel::AfterGlareMarks() { session_.SendCommand("_-color _bylayer\n"); }

void AcadDrawingChannel::BeginIsolines() {
    // "_s" sets a layer that exists already, so IsolinesLayer must have run before. The first line
    // end enters the name, the empty line closes the command.
    session_.SendCommand(Format("_-layer _s %s\n\n", cad::IsolinesLayer().c_str()));
    session_.SendCommand("_-color _bylayer\n");
}

void AcadDrawingChannel::IsolineSegment(const model::CVector& p, const model::CVector& q) {
    (void)Call(*modelSpace_, acad::kAddLine, {At(p), At(q)});
}

void AcadDrawingChannel::IsolineLabel(const model::CVector& at, double degrees, double height,
                                      const std::string& text) {
    // The text is turned about its own insertion point, so the turn does not move that point.
    std::shared_ptr<Dispatch> entity = AsObject(Call(*modelSpace_, acad::kAddText, {text, At(at), height}));
    (void)Call(*entity, acad::kRotate, {At(at), Radians(degrees)});
}

void AcadDrawingChannel::End() { session_.SendCommand("_redraw\n"); }

// ------------------------------------------------------ IntelliCAD type

Status IcadDrawingChannel::Begin() {
    if (Status s = Connect(state_.icadProgId, CadFamily::IntelliCad, WhenNotRunning::StartNew); !s) return s;
    return Guarded([&] {
        factory_ = AsObject(Get(*session_.app, icad::kLibrary));
        modelSpace_ = AsObject(Get(*session_.doc, icad::kModelSpace));
        layers_ = AsObject(Get(*session_.doc, icad::kLayers));
    });
}

// Points are objects made by the program's library object, so Begin must have set factory_ first.
std::shared_ptr<Dispatch> IcadDrawingChannel::Point(const model::CVector& p) {
    return AsObject(Call(*factory_, icad::kNewPoint, {p.x, p.y, p.z}));
}

void IcadDrawingChannel::LuminairesLayer(bool) {
    const std::string name = cad::LuminairesLayer();
    std::shared_ptr<Dispatch> layer;
    // Adding a layer the drawing has fails; the layer is then taken by name.
    try {
        // If the lookup by name fails too, its exception leaves the method and the active layer is
        // not changed.
        layer = AsObject(Call(*layers_, icad::kAdd, {name}));
    } catch (const DispatchError&) {
        layer = AsObject(Call(*layers_, icad::kItem, {name}));
    } catch (const ComError&) {
        layer = AsObject(Call(*layers_, icad::kItem, {name}));
    }
    Put(*session_.doc, icad::kActiveLayer, layer);
}

// Only a DispatchError is read as a missing attribute; a ComError goes on to the caller.
// PlaceLuminaire counts from 1 here, where the AutoCAD channel counts from 0.
std::shared_ptr<Dispatch> IcadDrawingChannel::Attribute(Dispatch& attributes, std::int32_t n) {
    try {
        return AsObject(Call(attributes, icad::kItem, {n}));
    } catch (const DispatchError&) {
        return nullptr;
    }
}

void IcadDrawingChannel::PlaceLuminaire(const LuminairePlacement& l) {
    std::shared_ptr<Dispatch> ref =
        AsObject(Call(*modelSpace_, icad::kInsertBlock,
                      {Point(l.point), l.block, l.scale, l.scale, l.scale, Radians(l.rotation)}));
    std::shared_ptr<Dispatch> attributes = AsObject(Call(*ref, icad::kAttributes));
    // One missing attribute or two give a single log line. A block with one attribute counts as
    // complete when the label is empty.
    bool complete = true;
    if (std::shared_ptr<Dispatch> id = Attribute(*attributes, 1)) {
        Put(*id, icad::kTextString, l.idText);
        (void)Call(*id, icad::kUpdate);
    } else {
        complete = false;
    }
    // With an empty label the second attribute keeps the block's default.
    if (!l.label.empty()) {
        if (std::shared_ptr<Dispatch> label = Attribute(*attributes, 2)) {
            Put(*label, icad::kTextString, l.label);
            (void)Call(*label, icad::kUpdate);
        } else {
            complete = false;
        }
    }
    if (!complete) LogMissingAttributes(doc_, l.block);
    if (l.tilted) {
        // The second point of the tilt axis lies towards +y here and towards -y in the AutoCAD
        // channel, so the two calls are not interchangeable.
        const double m = l.unitFactor;
        (void)Call(*ref, icad::kRotate3D, {Point(l.point), Point(Plus(l.point, 0, m, 0)), Radians(l.tilt)});
        (void)Call(*ref, icad::kRotate3D, {Point(l.point), Point(Plus(l.point, 0, 0, m)), Radians(l.azimuth)});
    }
}

void IcadDrawingChannel::IsolinesLayer() { session_.SendCommand(LayerCommand(cad::IsolinesLayer(), true)); }

void IcadDrawingChannel::AfterGlareMarks() { session_.SendCommand("_color _bylayer\n"); }

void IcadDrawingChannel::BeginIsolines() {
    session_.SendCommand(LayerCommand(cad::IsolinesLayer(), true));
    session_.SendCommand("_-color _bylayer\n");
}

void IcadDrawingChannel::IsolineSegment(const model::CVector& p, const model::CVector& q) {
    (void)Call(*modelSpace_, icad::kAddLine, {Point(p), Point(q)});
}

void IcadDrawingChannel::IsolineLabel(const model::CVector& at, double degrees, double height,
                                      const std::string& text) {
    std::shared_ptr<Dispatch> entity = AsObject(Call(*modelSpace_, icad::kAddText, {text, Point(at), height}));
    (void)Call(*entity, icad::kRotate, {Point(at), Radians(degrees)});
}

void IcadDrawingChannel::End() { session_.SendCommand("_regen\n"); }

}  // namespace orvia::cad
