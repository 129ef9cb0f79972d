/*
 * Judges a system's glare by comparing luminaire luminances with limits at five angles in two
 * viewing directions. The room is checked first, so a refused room loads nothing. After that the
 * luminaire and lamp are copied, the cut-off angles and shielding decide which angles count and
 * which curve family applies, and the slots are filled. The verdict passes only if no slot fails.
 */
#include "calc/evaluations/luminance_limit.h"

#include <cmath>

#include "calc/evaluations/eval_strings.h"
#include "calc/evaluations/prepared_systems.h"
#include "luminaires/lamp.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

// The method's constants in single precision, as its limits were set.
constexpr double kClass2 = static_cast<double>(1.85f);
constexpr double kClass3 = static_cast<double>(2.2f);
constexpr double kClass4 = static_cast<double>(2.55f);
constexpr double kLogFactor = static_cast<double>(1.16f);
constexpr double kLuminousSidesHeight = 0.030;  // metres
constexpr int kSodiumSubgroup = 13;

// A disabled or absent log becomes a null pointer here, so callers can report steps without
// testing for it.
class StepLog {
public:
    StepLog(const EvaluationEnv& env, bool enabled) : log_(enabled ? env.host.log : nullptr) {}
    void Line(int id) const {
        if (log_) log_->AddLine(LoadString(id));
    }
    void Text(int id) const {
        if (log_) log_->AddText(LoadString(id));
    }

private:
    LogHost* log_;
};

// A refusal is a finished result, hence true. Only these two fields are reset: cut-off angles,
// luminances and pass flags may still hold an earlier run's values and mean nothing while
// LimitMethodApplied is 0.
bool Refuse(model::CLampSystem& system, const StepLog& log, int id) {
    log.Line(id);
    system.LimitMethodApplied = 0;
    system.LimitVerdict = 0;
    return true;
}

double IlluminanceFactor(double e) {
    if (e <= 300) return 0.25;
    if (e <= 500) return 0.5;
    if (e <= 1000) return 1.0;
    return 2.0;
}

double ClassConstant(int glareLimitClass) {
    switch (glareLimitClass) {
        case 1: return 1.5;
        case 2: return kClass2;
        case 3: return kClass3;
        default: return kClass4;
    }
}

// Shielding angles (a, b) the light source needs.
std::array<int, 2> RequiredShielding(const luminaires::CLamp& lamp, int glareLimitClass) {
    const bool strict = glareLimitClass == 1 || glareLimitClass == 2;
    // Tested before the clear-lamp rule, so a clear lamp of this subgroup gets these milder angles
    // and not 30/30.
    if (lamp.LampSubgroup == kSodiumSubgroup) return strict ? std::array{20, 20} : std::array{10, 0};
    if (lamp.Clear == 1) return {30, 30};
    return strict ? std::array{30, 30} : std::array{20, 20};
}

}  // namespace

std::array<double, 5> LimitCurve(int family, int glareLimitClass, double illuminance) {
    const double q = ClassConstant(glareLimitClass);
    const double x = std::pow(q - kLogFactor * std::log10(IlluminanceFactor(illuminance)), 2);
    const double from = family == 0 ? 3.1761 + 0.4 * x : 3.1055 + 0.26 * x;
    const double to = family == 0 ? 3.0 + 0.15 * x : 2.9294 + 0.07 * x;
    return {std::pow(10, from), std::pow(10, from + (to - from) / 3), std::pow(10, from + 2 * (to - from) / 3),
            std::pow(10, to), std::pow(10, to)};
}

bool CalcLuminanceLimitGlare(const model::CRoom& room, model::CLampSystem& system, bool logSteps,
                             const EvaluationEnv& env) {
    const StepLog log(env, logSteps);
    log.Line(kIdsLimitMethodStart);
    const double len = room.Length, wid = room.Width;
    if (room.CeilingReflectance < 0.5) return Refuse(system, log, kIdsLimitLowCeiling);
    // Mean over the four walls weighted by their lengths; walls 2 and 4 span the width, 1 and 3
    // the length. The common height cancels out.
    const double walls = ((room.WallReflectance2 + room.WallReflectance4) * wid +
                          (room.WallReflectance1 + room.WallReflectance3) * len) / (2 * (wid + len));
    if (walls < 0.25) return Refuse(system, log, kIdsLimitLowWalls);
    if (len <= 1.0 || wid <= 1.0) return Refuse(system, log, kIdsLimitRoomTooSmall);

    if (!env.services) return false;
    const luminaires::CLuminaire* lumPtr = env.services->GetSystemLuminaire(system, 1);
    if (!lumPtr) return false;
    // Copied because loading the lamp next can move the cache this pointer refers to.
    const luminaires::CLuminaire luminaire = *lumPtr;
    const luminaires::CLamp* lampPtr = env.services->GetSystemLamp(system, 1);
    if (!lampPtr) return false;
    const luminaires::CLamp lamp = *lampPtr;
    const double flux = SystemFlux(system, luminaire, lamp);

    if (luminaire.LuminanceComputed == 1) log.Line(kIdsLimitComputedLuminances);
    if (luminaire.Luminance[0][0] < 0 || (luminaire.Luminance[1][0] < 0 && luminaire.Symmetry != 1))
        return Refuse(system, log, kIdsLimitNoLuminances);

    const double hm = system.MountingHeight;
    // Steepness of the view across the room, as an angle from the vertical. With hm = 3.5 and a
    // width of 5 the slope is 2/4, giving about 63.4 degrees, so only 45 and 55 can fail across
    // the width. The size check above keeps both divisors positive.
    system.CutOffAngle0 = 90 - model::RadToDeg(std::atan((hm - 1.5) / (wid - 1.0)));
    system.CutOffAngle1 = 90 - model::RadToDeg(std::atan((hm - 1.5) / (len - 1.0)));
    const double cutOff[2] = {system.CutOffAngle0, system.CutOffAngle1};

    const auto shielding = RequiredShielding(lamp, room.GlareLimitClass);
    const bool shielded = luminaire.ShieldingAngle1 >= shielding[0] && luminaire.ShieldingAngle2 >= shielding[1];
    const bool elongated = luminaire.LumWidth > 1e-9 && luminaire.LumLength / luminaire.LumWidth > 2.0;
    const bool luminousSides = luminaire.LumHeight > kLuminousSidesHeight;
    const std::array<double, 5> limits[2] = {LimitCurve(0, room.GlareLimitClass, system.RequiredIlluminance),
                                             LimitCurve(1, room.GlareLimitClass, system.RequiredIlluminance)};

    bool all = true;
    for (int k = 0; k < 5; ++k) {
        const double gamma = 45 + 10 * k;
        for (int d = 0; d < 2; ++d) {
            // Direction 0 reads the first luminance set at Rotation 90, direction 1 reads it at
            // Rotation 0.
            const bool c0Set = std::abs(system.Rotation - 90 + 90 * d) <= 1e-9;
            // Family 0 needs sufficient shielding; luminous sides rule it out unless the luminaire
            // is elongated and this direction reads the second set.
            const int family = shielded && (!luminousSides || (elongated && !c0Set)) ? 0 : 1;
            const std::size_t slot = static_cast<std::size_t>(5 * d + k);
            // Stated luminances are per 1000 lm and are scaled to the installed flux: 500 at 3200
            // lm becomes 1600 cd/m2.
            const double luminance = luminaire.Luminance[c0Set ? 0 : 1][k] * flux * 0.001;
            const double limit = limits[family][static_cast<std::size_t>(k)];
            system.LimitLuminaireLuminances[slot] = luminance;
            system.LimitLuminances[slot] = limit;
            // An angle at or beyond the cut-off passes whatever its luminance, though both values
            // are still stored for output.
            system.LimitPassFlags[slot] = luminance > limit && gamma < cutOff[d] ? 0 : 1;
            all = all && system.LimitPassFlags[slot] == 1;
        }
    }
    system.LimitMethodApplied = 1;
    system.LimitVerdict = all ? 1 : 0;
    log.Text(all ? kIdsOk : kIdsLimitFails);
    return true;
}

}  // namespace orvia::calc
