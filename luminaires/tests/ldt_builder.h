/*
 * Turns a few fields into whole file texts, so that a test states just what it changes. MakeLdt
 * fills the empty lists with defaults, then writes header, lamp set, direct ratios, angles and
 * values, one per line. Many numbers are held as strings, so a test can choose their exact
 * spelling. MakeIes joins the pieces it is given.
 */
#pragma once
// Builds small EULUMDAT and IES texts for the reader tests.
#include <string>
#include <vector>

#include "platform/format.h"

namespace orvia::luminaires::test {

// The defaults fit together: 24 planes of 15 degrees make 360, and symmetry 1 stores one plane.
// Nothing links `symmetry` to `storedPlanes`, so a test that changes one sets the other itself.
struct LdtDesc {
    int symmetry = 1;
    int mc = 24;
    std::string deltaC = "15";
    std::string deltaGamma = "5";
    std::string name = "Downlight";
    std::string type = "DL-1";
    std::string conversion = "1";
    int lampCount = 1;
    std::string lampFlux = "1000";
    std::string watts = "36";
    std::string efficiency = "75.6";
    std::vector<std::string> cAngles;      // default: k * 15 for k < mc
    std::vector<std::string> gammaAngles;  // default: 0..90 by 5
    std::vector<std::string> values;       // default: 100 + plane * 10 + gamma index
    int storedPlanes = 1;                  // planes of default values
    std::string eol = "\n";
};

// Taken by value, so filling in the defaults leaves the caller's description unchanged.
inline std::string MakeLdt(LdtDesc s) {
    if (s.cAngles.empty()) {
        for (int k = 0; k < s.mc; ++k) s.cAngles.push_back(orvia::Format("%d", k * 15));
    }
    if (s.gammaAngles.empty()) {
        for (int g = 0; g <= 90; g += 5) s.gammaAngles.push_back(orvia::Format("%d", g));
    }
    if (s.values.empty()) {
        for (int p = 0; p < s.storedPlanes; ++p) {
            for (std::size_t q = 0; q < s.gammaAngles.size(); ++q) {
                // Plane 1 at gamma 15 (index 3) gives 113. Planes overlap in value: 110 is index
                // 10 of plane 0 and index 0 of plane 1.
                s.values.push_back(orvia::Format("%d", 100 + p * 10 + static_cast<int>(q)));
            }
        }
    }
    std::vector<std::string> lines = {"Maker", "1", orvia::Format("%d", s.symmetry), orvia::Format("%d", s.mc),
                                      s.deltaC, orvia::Format("%zu", s.gammaAngles.size()), s.deltaGamma, "",
                                      s.name, s.type, "file.ldt", "2024",
                                      "600", "600", "80", "580", "580", "0", "0", "0", "0",
                                      "100", s.efficiency, s.conversion, "0", "1",
                                      orvia::Format("%d", s.lampCount), "LED", s.lampFlux, "4000", "80", s.watts};
    for (int i = 0; i < 10; ++i) lines.push_back("0.5");
    lines.insert(lines.end(), s.cAngles.begin(), s.cAngles.end());
    lines.insert(lines.end(), s.gammaAngles.begin(), s.gammaAngles.end());
    lines.insert(lines.end(), s.values.begin(), s.values.end());
    std::string text;
    for (const auto& l : lines) text += l + s.eol;
    return text;
}

// An IES text of type C with the given angle and value lines.
inline std::string MakeIes(const std::string& header, const std::string& lampLine, const std::string& vertical,
                           const std::string& horizontal, const std::string& values) {
    // `header` is joined directly to the lamp line, so it must bring its own line end.
    return header + lampLine + "\n1.0 1.0 36\n" + vertical + "\n" + horizontal + "\n" + values + "\n";
}

}  // namespace orvia::luminaires::test
