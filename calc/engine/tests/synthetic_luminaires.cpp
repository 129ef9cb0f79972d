/*
 * Makes the photometric and geometric inputs of the calculation tests in code. Each distribution
 * goes through FromProfile, which fills the whole intensity table from a function of gamma. The
 * record number given to DownlightSystem is the key under which FakeServices must hold both a
 * luminaire and a lamp.
 */
#include "calc/engine/tests/synthetic_luminaires.h"

#include <cmath>

namespace orvia::calc::test {

luminaires::CLuminaire FromProfile(const std::function<double(double)>& profile) {
    luminaires::CLuminaire lum;
    lum.LampCount = 1;
    lum.Symmetry = 1;
    for (int c = 0; c < luminaires::kCPlaneCount; ++c) {
        for (int g = 0; g < luminaires::kGammaAngleCount; ++g) {
            // The index g is the angle in degrees. Values are rounded to whole numbers, so
            // Cosine(200) stores 100 at 60 degrees.
            lum.Intensity[c][g] = static_cast<int>(std::lround(profile(g)));
        }
    }
    return lum;
}

luminaires::CLuminaire Isotropic(int intensity) {
    return FromProfile([intensity](double) { return intensity; });
}

luminaires::CLuminaire Cosine(int i0) {
    return FromProfile([i0](double g) { return g < 90 ? i0 * std::cos(g * M_PI / 180) : 0.0; });
}

luminaires::CLuminaire Batwing(int i0) {
    return FromProfile([i0](double g) {
        if (g >= 90) return 0.0;
        const double r = g * M_PI / 180;
        // The factor lifts the flanks: i0 on the axis, and a peak of about 1.78 i0 near 48
        // degrees, so Batwing(200) reaches 356.
        return i0 * std::cos(r) * (1 + 3 * std::sin(r) * std::sin(r));
    });
}

const luminaires::CLuminaire* FakeServices::GetSystemLuminaire(model::CLampSystem& system, int) {
    auto it = luminaires.find(system.LuminaireRecord);
    // The pointer refers into the map and holds until that entry is erased; an unknown record
    // gives null.
    return it == luminaires.end() ? nullptr : &it->second;
}

const luminaires::CLamp* FakeServices::GetSystemLamp(model::CLampSystem& system, int) {
    auto it = lamps.find(system.LampRecord);
    return it == lamps.end() ? nullptr : &it->second;
}

luminaires::CLamp Lamp(double flux) {
    luminaires::CLamp lamp;
    lamp.Flux = flux;
    return lamp;
}

model::CLampSystem DownlightSystem(const std::vector<model::CVector>& positions, int record,
                                   double maintenanceFactor) {
    model::CLampSystem system;
    system.LuminaireRecord = record;
    system.LampRecord = record;
    system.MaintenanceFactor = maintenanceFactor;
    for (const model::CVector& p : positions) {
        model::COneLampSystem one;
        one.Position = p;
        one.OpticalAxis = {0, 0, -1};
        one.C0Axis = {1, 0, 0};
        system.Luminaires.push_back(one);
    }
    return system;
}

model::CWorkSystem HorizontalArea(const model::CVector& origin, int count1, int count2, double step,
                                  const char* name) {
    model::CWorkSystem area;
    area.Name = name;
    area.Origin = origin;
    area.Edge1 = {step, 0, 0};
    area.Edge2 = {0, step, 0};
    area.Count1 = count1;
    area.Count2 = count2;
    area.NormalFromEdges = 1;
    // Points are indexed m * Count2 + n, so a caller who changes a count must resize them too.
    area.Points.assign(static_cast<std::size_t>(count1 * count2), model::CPointCalc{});
    return area;
}

model::CRoom EmptyRoom(double length, double width, double height) {
    model::CRoom room;
    room.Length = length;
    room.Width = width;
    room.Height = height;
    // Clearing makes the room empty whatever a default CRoom holds. Other fields, such as Maxdel,
    // keep their defaults.
    room.LampSystems.clear();
    room.WorkSystems.clear();
    room.XSystems.clear();
    return room;
}

}  // namespace orvia::calc::test
