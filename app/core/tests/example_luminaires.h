#pragma once
// Luminaires and light sources for the records the example project refers
// to (makers 12 and 27 of the sample workbooks), made in code, so that the
// tests of the shell can calculate the example without the workbooks.
#include <cmath>
#include <filesystem>
#include <string>

#include "document/document_fakes.h"

namespace orvia::shell::test {

// The committed example project.
inline std::string ExampleProjectPath() {
    return (std::filesystem::path(ORVIA_SOURCE_DIR) / "examples" / "office-and-outdoor.orv").string();
}

inline std::string ShippedDataFolder() { return (std::filesystem::path(ORVIA_SOURCE_DIR) / "data").string(); }

// A copy of the shipped data folder; false when there is none to copy.
inline bool CopyShippedData(const std::filesystem::path& to) {
    if (!std::filesystem::exists(std::filesystem::path(ShippedDataFolder()) / "KVX-VYROBCI.xls")) return false;
    std::filesystem::copy(ShippedDataFolder(), to, std::filesystem::copy_options::recursive);
    return true;
}

// A wide distribution below the horizontal, nothing above it.
inline void FillIntensity(luminaires::CLuminaire& lum, int i0) {
    for (int c = 0; c < luminaires::kCPlaneCount; ++c) {
        for (int g = 0; g < luminaires::kGammaAngleCount; ++g) {
            const double cosine = std::cos(g * M_PI / 180);
            lum.Intensity[c][g] =
                g >= 90 ? 0 : static_cast<int>(i0 * cosine * (0.6 + 0.4 * std::sin(g * M_PI / 90)));
        }
    }
}

inline void AddExampleLuminaires(document::FakeLuminaireLoader& loader) {
    luminaires::CLuminaire& office = loader.AddLuminaire(12, 7);
    FillIntensity(office, 250);
    office.LampCount = 1;
    office.LumLength = 0.57;
    office.LumWidth = 0.57;
    office.MaintenanceCategory = 1;
    office.Protection = "IP40";
    luminaires::CLamp& led = loader.AddLamp(12, 6, 3500);
    led.Life = 50000;
    led.Gamma = 0.7;
    led.Tau = 120000;

    luminaires::CLuminaire& flood = loader.AddLuminaire(27, 10);
    FillIntensity(flood, 400);
    flood.LampCount = 1;
    flood.LumLength = 0.42;
    flood.LumWidth = 0.32;
    flood.MaintenanceCategory = 3;
    flood.Protection = "IP65";
    luminaires::CLamp& halide = loader.AddLamp(27, 5, 20000);
    halide.Life = 15000;
    halide.Gamma = 0.7;
    halide.Tau = 20000;
}

}  // namespace orvia::shell::test
