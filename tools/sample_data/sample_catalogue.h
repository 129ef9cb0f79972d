#pragma once
// The catalogue of the sample manufacturer databases: invented makers,
// light sources and luminaires. Nothing here is taken from a real
// catalogue; the photometry is computed from the beam shapes.
#include <string>
#include <utility>
#include <vector>

#include "tools/sample_data/sample_photometry.h"
#include "tools/sample_data/sample_pictures.h"

namespace orvia::sample {

inline constexpr int kLuminaireGroup = 20;
inline constexpr int kLampGroup = 10;

struct LampDesc {
    int subgroup = 0;
    std::string type;
    std::string name;
    int power = 0;        // W
    double flux = 0;      // lm
    int life = 0;         // hours
    double tau = 0;       // hours
    double gamma = 0;     // share of the initial flux the decline tends to
    int clear = 0;
    double ra = 0;
};

struct LuminaireDesc {
    int subgroup = 0;
    int section = 0;
    std::string type;
    std::string name;
    std::string protection;  // digits, shown as IPxx
    int lamp = 0;            // record number in the maker's own "Lamps$"
    int lampCount = 1;
    int size[3] = {};        // overall length, width, height in mm (width 0: round)
    int lit[3] = {};         // luminous length, width, height in mm
    double weight = 0;       // kg
    int maintenance = 1;     // maintenance category 1..6
    int shielding = 0;       // degrees, both planes
    BeamDesc beam;
};

struct ManufacturerDesc {
    long number = 0;
    // The maker's number in the predecessor program (the manufacturers'
    // workbook's "DBF"); its luminaires carry their record number as their
    // predecessor catalogue number ("ČísloKvx"), so an old project's code
    // dbf * 10000 + record resolves.
    long dbf = 0;
    std::string name;
    Rgb accent;
    std::vector<std::pair<int, std::string>> sections;
    std::vector<LampDesc> lamps;
    std::vector<LuminaireDesc> luminaires;
    // false: the "Lamps$" sheet has no section column, as in older workbooks.
    bool lampSectionColumn = true;
};

std::vector<ManufacturerDesc> SampleManufacturers();

// Rows of the groups' workbook: a group row (number, name) followed by its
// subgroups (number, name).
struct GroupDesc {
    int group = 0;
    std::string name;
    std::vector<std::pair<int, std::string>> subgroups;
};

std::vector<GroupDesc> SampleGroups();

}  // namespace orvia::sample
