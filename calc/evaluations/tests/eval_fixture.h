#pragma once
// Test support for the evaluations: a fake document with synthetic
// luminaires and light sources, a scratch data folder and a recording host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "calc/calc_services.h"
#include "calc/evaluations/evaluation_env.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/room.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace orvia::calc::testing {

// The shipped data folder of the source tree.
std::string SourceDataFolder();

// A luminaire whose intensity (cd per 1000 lm) at every whole C and gamma is
// intensity(c, gamma), with the given luminous box (metres).
luminaires::CLuminaire MakeLuminaire(const std::function<int(int c, int gamma)>& intensity, double length = 0.5,
                                     double width = 0.5, double height = 0.0);
// The same intensity in every direction of the lower hemisphere (gamma up
// to 90), none above.
luminaires::CLuminaire DownwardLuminaire(int intensity);

luminaires::CLamp MakeLamp(double flux, int life = 12000, double gamma = 0.8, double tau = 10000);

// Luminaires and light sources by record number (LuminaireRecord and
// LampRecord of a system); a missing record fails like a cache miss that
// cannot be loaded.
class FakeServices : public CalcServices {
public:
    std::map<int, luminaires::CLuminaire> luminaires;
    std::map<int, luminaires::CLamp> lamps;
    int projectType = 0;
    int loads = 0;

    const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem& system, int used) override;
    const luminaires::CLamp* GetSystemLamp(model::CLampSystem& system, int used) override;
    int ProjectType() const override { return projectType; }
    int TestPoints() const override { return 0; }
    int SaveBeforeCalc() const override { return 0; }
    bool SaveProject() override { return true; }
    void SetModified() override {}
    void Redraw() override {}
    void UpdateToolbarsState(bool) override {}
};

// An irregular system of single luminaires at the given positions, all with
// one aiming, using luminaire and lamp record `record`.
model::CLampSystem MakeSystem(int record, const std::vector<model::CVector>& positions,
                              const model::CVector& opticalAxis = {0, 0, -1}, const model::CVector& c0Axis = {1, 0, 0});

// A task area of count1 x count2 points.
model::CWorkSystem MakeArea(const model::CVector& origin, const model::CVector& edge1, const model::CVector& edge2,
                            int count1, int count2, int quantityCode);

// Members are public so that tables of cases can change them in lambdas.
class EvaluationTest : public ::testing::Test {
public:
    // Writes a file into the scratch data folder.
    void WriteData(const std::string& name, const std::string& text);
    void RemoveData(const std::string& name);
    // Copies a shipped data file into the scratch folder.
    void CopyShipped(const std::string& name);
    // Environment over the scratch folder with the given thread count.
    EvaluationEnv Env(unsigned threads = 0);
    // Texts of the message boxes shown.
    std::vector<std::string> Messages() const;

    FakeServices services_;
    RecordingHost host_;
    const orvia::testing::TempFolder temp_;
    const std::string folder_{temp_.Path()};
};

}  // namespace orvia::calc::testing
