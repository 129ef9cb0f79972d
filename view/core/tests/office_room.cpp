#include "view/core/tests/office_room.h"

#include <algorithm>
#include <cmath>

namespace orvia::view::testing {

model::CRoom MakeOfficeRoom() {
    model::CRoom room;
    room.Name = "Kancelář";
    room.Length = 6;
    room.Width = 4;
    room.Height = 3;
    // A new room comes with a default system and task area; the office has its own.
    room.LampSystems.clear();
    room.WorkSystems.clear();

    model::CLampSystem lamps;
    lamps.Name = "Soustava svítidel 1";
    lamps.LuminaireDatabase = 1;
    lamps.LuminaireRecord = 7;
    lamps.Origin = {1, 1, 2.9};
    lamps.Spacing1 = {2, 0, 0};
    lamps.Spacing2 = {0, 2, 0};
    lamps.Count1 = 3;
    lamps.Count2 = 2;
    // Needs the origin, spacings and counts set above. It gives six luminaires, at x 1, 3, 5 and y
    // 1, 3.
    lamps.ExpandToLuminaires();
    room.LampSystems.push_back(lamps);

    model::CXSystem desk;
    desk.Origin = {0.2, 2.8, 0};
    desk.LengthVector = {1.2, 0, 0};
    desk.WidthVector = {0, 0.8, 0};
    desk.HeightVector = {0, 0, 0.75};
    room.XSystems.push_back(desk);

    model::CWorkSystem area;
    area.Name = "Pracovní rovina";
    area.Origin = {0.5, 0.5, 0.85};
    area.Edge1 = {1, 0, 0};
    area.Edge2 = {0, 1, 0};
    area.Count1 = 6;
    area.Count2 = 4;
    area.ViewSettings.IzoE = {"200", "300", "400", "500"};
    double minimum = 1e10, maximum = 0, sum = 0;
    for (int i = 0; i < area.Count1; ++i) {
        // The second index runs fastest, so point (i, k) is stored at 4 * i + k.
        for (int k = 0; k < area.Count2; ++k) {
            model::CPointCalc p;
            const double x = 0.5 + i, y = 0.5 + k;
            // Peaks at the room's centre (3, 2). The corner point (0.5, 0.5) gets 500 - 250 - 67.5
            // = 182.5, and (2.5, 1.5) gets 500 - 10 - 7.5 = 482.5.
            p.Eh = 500 - 40 * (x - 3) * (x - 3) - 30 * (y - 2) * (y - 2);
            minimum = std::min(minimum, p.Eh);
            maximum = std::max(maximum, p.Eh);
            sum += p.Eh;
            area.Points.push_back(p);
        }
    }
    area.MinValues[5] = minimum;
    area.MaxValues[5] = maximum;
    area.MeanValues[5] = sum / static_cast<double>(area.Points.size());
    area.EffectiveMaintenanceFactor = 0.8;
    room.WorkSystems.push_back(area);
    room.ResultsValid = 1;

    model::CViewSettings& vs = room.ViewSettings;
    vs.ShowPoints = 1;
    vs.ShowPointValues = 1;
    vs.ShowIsolines = 1;
    vs.ShowSystemLabels = 1;
    // Red sits in the low byte, so 0x0000FF is recorded as #FF0000.
    vs.ColorIzo1 = 0x00FF00;  // below the limit: green
    vs.ColorIzo2 = 0xFF0000;  // at it: blue
    vs.ColorIzo3 = 0x0000FF;  // above it: red
    return room;
}

std::optional<LuminaireBody> FakeLuminaires::Body(const model::CLampSystem& system) const {
    // Tests set the record to 0 to get a system without a luminaire.
    if (system.LuminaireRecord <= 0) return std::nullopt;
    return LuminaireBody{0.6, 0.6, 0.08, shape};
}

double FakeLuminaires::Intensity(const model::CLampSystem&, double, double gamma) const {
    const double g = gamma * 3.141592 / 180;
    // A cosine curve with 300 straight down, falling to 0 at 90 degrees and staying there above
    // the horizontal.
    return gamma < 90 ? 300 * std::cos(g) : 0;
}

std::string FakeLuminaires::TypeLabel(const model::CLampSystem&) const { return "LX-1 "; }

}  // namespace orvia::view::testing
