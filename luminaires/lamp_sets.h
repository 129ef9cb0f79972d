#pragma once
// The lamp sets a photometric file was measured with (EULUMDAT lines 26a
// to 26f, or what an IES file says of its lamps), kept with an imported
// luminaire so that an export writes them back: the intensities are per
// 1000 lm of this flux, and a file without it tells other programs nothing
// about the luminaire's light.
#include <string>
#include <string_view>
#include <vector>

namespace orvia::luminaires {

struct LampSet {
    int count = 0;            // number of lamps
    std::string type;         // lamp type, as the file gives it
    double flux = 0;          // total flux of the set in lm; 0 unknown
    std::string colour;       // colour appearance or temperature
    std::string rendering;    // colour rendering group or index
    double watts = 0;         // total wattage including the ballast
    bool operator==(const LampSet&) const = default;
};

// The text of the workbook cell "ImportLamp": one line per set, its six
// fields in the file's order separated by tabs (tabs and line ends inside
// a text become blanks). Numbers are written in their shortest exact form.
std::string LampSetsText(const std::vector<LampSet>& sets);

// Reads that text back. A cell without tabs (the lamp type alone, as older
// imports wrote it) gives one set with that type and nothing else known.
// An empty cell gives no set.
std::vector<LampSet> ParseLampSets(std::string_view text);

// The shortest text in fixed notation that reads back as the same number
// ("8100", "17.6").
std::string ExactNumber(double value);

// Sum of the sets' fluxes, 0 when any set's flux is unknown.
double TotalFlux(const std::vector<LampSet>& sets);

}  // namespace orvia::luminaires
