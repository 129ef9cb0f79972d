/*
 * Builds the synthetic inputs that the evaluation tests run on: luminaires from an intensity
 * function, lamps, irregular systems and task areas, besides the files of a scratch data folder. A
 * system names its luminaire and lamp by record number, and the fake services look these up in
 * maps that a test fills beforehand. Env hands the evaluation pointers into the fixture, so the
 * environment must not outlive the test object that made it.
 */
#include "calc/evaluations/tests/eval_fixture.h"

#include <filesystem>
#include <fstream>

namespace orvia::calc::testing {

namespace fs = std::filesystem;

std::string SourceDataFolder() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

luminaires::CLuminaire MakeLuminaire(const std::function<int(int, int)>& intensity, double length, double width,
                                     double height) {
    luminaires::CLuminaire lum;
    // The modulo closes the circle: a plane with index 360 gets the intensity of plane 0, so
    // interpolation across north meets no step.
    for (int c = 0; c < luminaires::kCPlaneCount; ++c)
        for (int g = 0; g < luminaires::kGammaAngleCount; ++g) lum.Intensity[c][g] = intensity(c % 360, g);
    lum.LumLength = length;
    lum.LumWidth = width;
    lum.LumHeight = height;
    lum.LampCount = 1;
    lum.MaintenanceCategory = 1;
    lum.Protection = "IP65";
    return lum;
}

luminaires::CLuminaire DownwardLuminaire(int intensity) {
    return MakeLuminaire([intensity](int, int g) { return g <= 90 ? intensity : 0; });
}

luminaires::CLamp MakeLamp(double flux, int life, double gamma, double tau) {
    luminaires::CLamp lamp;
    lamp.Flux = flux;
    lamp.Life = life;
    lamp.Gamma = gamma;
    lamp.Tau = tau;
    return lamp;
}

const luminaires::CLuminaire* FakeServices::GetSystemLuminaire(model::CLampSystem& system, int) {
    // Counts failed lookups too; lamp lookups are not counted.
    ++loads;
    const auto it = luminaires.find(system.LuminaireRecord);
    return it == luminaires.end() ? nullptr : &it->second;
}

const luminaires::CLamp* FakeServices::GetSystemLamp(model::CLampSystem& system, int) {
    const auto it = lamps.find(system.LampRecord);
    return it == lamps.end() ? nullptr : &it->second;
}

model::CLampSystem MakeSystem(int record, const std::vector<model::CVector>& positions, const model::CVector& opticalAxis,
                              const model::CVector& c0Axis) {
    model::CLampSystem s;
    s.Name = "Soustava " + std::to_string(record);
    s.LuminaireRecord = record;
    s.LampRecord = record;
    s.Irregular = 1;
    s.MaintenanceFactor = 1;
    s.UncertaintyFactor = 1;
    s.OpticalAxis = opticalAxis;
    s.C0Axis = c0Axis;
    // An empty list leaves the default origin, which suits tests that need no positions.
    s.Origin = positions.empty() ? model::CVector{} : positions.front();
    for (const auto& p : positions) {
        model::COneLampSystem one;
        one.Position = p;
        one.OpticalAxis = opticalAxis;
        one.C0Axis = c0Axis;
        s.Luminaires.push_back(one);
    }
    return s;
}

model::CWorkSystem MakeArea(const model::CVector& origin, const model::CVector& edge1, const model::CVector& edge2,
                            int count1, int count2, int quantityCode) {
    model::CWorkSystem a;
    a.Origin = origin;
    a.Edge1 = edge1;
    a.Edge2 = edge2;
    a.Count1 = count1;
    a.Count2 = count2;
    a.QuantityCode = quantityCode;
    a.Points.resize(static_cast<std::size_t>(count1 * count2));
    return a;
}

void EvaluationTest::WriteData(const std::string& name, const std::string& text) {
    // Opening truncates, so a second call with the same name replaces the file; binary mode keeps
    // the line ends as given.
    std::ofstream out(fs::path(folder_) / name, std::ios::binary);
    out << text;
}

// Removing a file that is not there is no error.
void EvaluationTest::RemoveData(const std::string& name) { fs::remove(fs::path(folder_) / name); }

void EvaluationTest::CopyShipped(const std::string& name) {
    // Overwriting lets a shipped table take the place of one that SetUp has already written.
    fs::copy_file(fs::path(SourceDataFolder()) / name, fs::path(folder_) / name, fs::copy_options::overwrite_existing);
}

EvaluationEnv EvaluationTest::Env(unsigned threads) {
    EvaluationEnv env;
    env.services = &services_;
    env.dataFolder = folder_;
    env.host = host_.host();
    env.threads = threads;
    return env;
}

std::vector<std::string> EvaluationTest::Messages() const {
    std::vector<std::string> texts;
    // In the order shown, and accumulating until the test clears the list.
    for (const auto& m : host_.messages.shown) texts.push_back(m.text);
    return texts;
}

}  // namespace orvia::calc::testing
