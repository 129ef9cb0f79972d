#pragma once
// Everything a 2D drawing routine reads besides the room: the canvas and
// its projection, the pens, the selections and edited working copies, the
// drawing mode and the few document settings the drawing needs.
#include <optional>
#include <string>

#include "model/room.h"
#include "view/core/canvas.h"
#include "view/core/luminaire_source.h"
#include "view/core/pens.h"
#include "view/core/plotter.h"
#include "view/core/projection.h"
#include "view/core/text_boxes.h"

namespace orvia::view {

// The document settings the drawing and the mouse read.
struct ViewDocumentSettings {
    int Unitmm = 1;              // lengths in millimetres (1) or metres
    double CylIncrement = 30;    // degrees between side lines of round luminaires
    double DimIncrement = 0.05;  // length step of the mouse, metres
    int ProjectType = 0;         // 1 = outdoor work place
    Font font;                   // the document's base font

    // A length as the document shows it: "%1.0lf" mm or "%1.3lf" m.
    std::string FormatLength(double metres) const;
};

// Indices into the room's luminaire systems, task areas and obstacle
// systems; -1 for none.
struct Selection {
    int lampSystem = -1;
    int workSystem = -1;
    int xSystem = -1;
    bool operator==(const Selection&) const = default;
};

// Working copies of objects being edited or dragged; drawn in place of the
// drawing selection's object.
struct EditedObjects {
    const model::CLampSystem* lampSystem = nullptr;
    const model::CWorkSystem* workSystem = nullptr;
    const model::CXSystem* xSystem = nullptr;
};

// Drawing modes: 1 the screen, 2 to 5 the report's illuminance, UGR,
// road-luminance and GR pages.
inline constexpr int kDrawScreen = 1;
inline constexpr int kDrawReportIlluminance = 2;
inline constexpr int kDrawReportUGR = 3;
inline constexpr int kDrawReportRoad = 4;
inline constexpr int kDrawReportGR = 5;

class DrawContext {
public:
    DrawContext(Canvas& c, const model::CRoom& r, const model::CViewSettings& s, const Projection& p)
        : canvas(c), room(r), settings(s), projection(p), plot(c, projection) {}
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    Canvas& canvas;
    const model::CRoom& room;
    const model::CViewSettings& settings;
    const Projection projection;
    Plotter plot;

    PenRoles pens;
    Selection drawingSelection;
    Selection modelSelection;
    EditedObjects edited;
    int drawingMode = kDrawScreen;
    bool reportOutput = false;  // report pages: luminaire faces in the luminaire's own pen
    double unitFactor = 1;
    ViewDocumentSettings doc;
    const LuminaireSource* luminaires = nullptr;
    // Where point values were written: isoline labels keep off them.
    TextBoxes valueBoxes;

    int Scale(int n) const { return ScaleLength(n, unitFactor); }
    int ModeCount() const { return static_cast<int>(room.Modes.size()); }
    // The room's current lighting mode, 0 when it is not below the count.
    int CurrentModeOrZero() const;
    // Text height of the current font, as the canvas measures it.
    double TextHeight();
};

}  // namespace orvia::view
