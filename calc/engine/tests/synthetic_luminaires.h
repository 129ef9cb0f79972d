#pragma once
// Luminaires with intensity tables made in code, and a document stand-in
// that hands them to the calculation.
#include <functional>
#include <map>
#include <vector>

#include "calc/calc_services.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/room.h"

namespace orvia::calc::test {

// The same intensity (cd/klm) in every direction.
luminaires::CLuminaire Isotropic(int intensity);
// i0 cos(gamma) below the horizontal, nothing above.
luminaires::CLuminaire Cosine(int i0);
// A wide office distribution: most light at about 40 degrees from the axis.
luminaires::CLuminaire Batwing(int i0);
// Any rotationally symmetric table.
luminaires::CLuminaire FromProfile(const std::function<double(double gammaDegrees)>& profile);

// Serves luminaires by LuminaireRecord and lamps by LampRecord.
class FakeServices : public CalcServices {
public:
    std::map<int, luminaires::CLuminaire> luminaires;
    std::map<int, luminaires::CLamp> lamps;
    int projectType = 0;
    int testPoints = 0;
    int saveBeforeCalc = 0;
    int saves = 0, modified = 0, redraws = 0;
    std::vector<bool> toolbarStates;

    const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem& system, int) override;
    const luminaires::CLamp* GetSystemLamp(model::CLampSystem& system, int) override;
    int ProjectType() const override { return projectType; }
    int TestPoints() const override { return testPoints; }
    int SaveBeforeCalc() const override { return saveBeforeCalc; }
    bool SaveProject() override { ++saves; return true; }
    void SetModified() override { ++modified; }
    void Redraw() override { ++redraws; }
    void UpdateToolbarsState(bool busy) override { toolbarStates.push_back(busy); }
};

// A lamp of the given flux.
luminaires::CLamp Lamp(double flux);

// A system of one luminaire per position, aimed straight down (C0 along x),
// using luminaire record `record` and lamp record `record`.
model::CLampSystem DownlightSystem(const std::vector<model::CVector>& positions, int record = 1,
                                   double maintenanceFactor = 1.0);

// A horizontal task area of count1 x count2 points from origin with the given step.
model::CWorkSystem HorizontalArea(const model::CVector& origin, int count1, int count2, double step,
                                  const char* name = "A");

// An empty room (no systems, areas or obstacles) of one mode.
model::CRoom EmptyRoom(double length, double width, double height);

}  // namespace orvia::calc::test
