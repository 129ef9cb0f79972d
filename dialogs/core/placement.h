#pragma once
// Regular placement of a luminaire system: the single luminaires made from
// the origin, the two spacing vectors and the two counts, and the layout
// commands of the design page that compute counts, spacings and origin
// from the room's plan ("Dle počtů", "Dle roztečí", "Centrovat",
// "Rozmístit"). Plain functions on the model; the page shows the results.
#include <array>
#include <optional>
#include <string>

#include "model/lamp_system.h"
#include "platform/status.h"

namespace orvia::dialogs {

// More luminaires than this in one direction are refused before anything
// is allocated: a typed count of a million would otherwise build a
// million-by-N array in the middle of a keystroke.
inline constexpr int kMaxLuminairesPerDirection = 1023;

// The refusal for counts beyond kMaxLuminairesPerDirection; ok otherwise.
Status CheckCounts(long count1, long count2);

// Rebuilds the single luminaires of a regular system: Count1 x Count2 at
// Origin + i Spacing1 + j Spacing2 (i outer), aimed as the system;
// luminaire k keeps the excluded flag and the dimming factors of the old
// luminaire k (a new luminaire, or a mode it had no factor for, gets 1.0),
// so that a rebuild of an unchanged layout changes nothing. Counts of 0 or
// less give no luminaires.
// For an irregular system only the current luminaire takes the origin and
// the axes, and only when the current index names one. A refused count
// changes nothing.
Status GeneratePlacements(model::CLampSystem& system, int modeCount);

// The array fields of the design page as typed: origin, spacing 1 and
// spacing 2 (x, y, z each, in the unit shown; a disabled field is not
// read) and the two counts (read when enabled).
struct LayoutTexts {
    std::array<std::string, 9> lengths;
    std::array<bool, 9> enabled{};
    std::string count1, count2;
    bool countsEnabled = true;
    bool generalSpacing = false;  // spacings are vectors in any direction
};
// OK's check of the array: a text that is no number refuses with
// "Chybná hodnota: <field> !", as does a spacing below zero (unless the
// spacings are general vectors) and a count below 1; a count above
// kMaxLuminairesPerDirection with CheckCounts' message.
Status CheckLayoutTexts(const LayoutTexts& texts, bool millimetres);

struct CountLayout {
    double spacing1x = 0;
    double spacing2y = 0;
    double originX = 0;
    double originY = 0;
    long total = 0;  // N = count1 x count2
};

// "Dle počtů": spacings (and with centring the origin) from the counts.
// Centred: a count above 1 gives spacing L / c and origin spacing / 2,
// else spacing 0 and origin L / 2. Not centred: the array runs from the
// origin to the far wall, spacing (L - x0) / (c - 1).
Status LayoutByCounts(double length, double width, bool centre, long count1, long count2, double originX,
                      double originY, CountLayout& out);

struct SpacingLayout {
    long count1 = 1;
    long count2 = 1;
    double originX = 0;
    double originY = 0;
    long total = 1;
    bool badSpacing1 = false;  // below 0.0001 m: "Chybná rozteč !" and a count of 1
    bool badSpacing2 = false;
};

// "Dle roztečí": counts (and with centring the origin) from the spacings.
Status LayoutBySpacings(double length, double width, bool centre, double spacing1x, double spacing2y, double originX,
                        double originY, SpacingLayout& out);

// "Centrovat": the origin that centres the plan extent of the array.
model::CVector CentredOrigin(double length, double width, const model::CLampSystem& system);

struct Distribution {
    long count1 = 0;
    long count2 = 0;
    long total = 0;  // count1 x count2, which may differ from the asked number
};

// "Rozmístit": N luminaires split into rows and columns in the ratio of the
// room's sides, c1 = int(sqrt(N L / W) + 0.5), c2 = int(sqrt(N W / L) + 0.5).
// A room of length or width 0 or counts beyond the limit are refused.
Status Distribute(long total, double length, double width, Distribution& out);

}  // namespace orvia::dialogs
