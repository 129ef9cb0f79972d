/*
 * Lumen method for a box-shaped room: finds the number of luminaires for a required illuminance,
 * or the illuminance a given number yields. The luminaire's flux is split into zones, a table says
 * how much of each downward zone reaches the working plane directly, and a closed-form
 * interreflection solution spreads the rest over ceiling, walls and plane. Everything is worked
 * out twice, with new and with aged room surfaces. Shares are per unit of lamp flux until the very
 * end, where count x flux / area turns them into lux.
 */
#include "calc/evaluations/lumen_method.h"

#include <array>
#include <cmath>

#include "calc/data/utilisation_table.h"
#include "calc/evaluations/eval_strings.h"
#include "calc/evaluations/prepared_systems.h"
#include "luminaires/lamp.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

// Single-precision constants of the method, kept so to match its results
// to the last digit.
constexpr double kCavityFactor = static_cast<double>(0.4f);
constexpr double kForm0 = static_cast<double>(0.026f);
constexpr double kForm1 = static_cast<double>(0.503f);
constexpr double kForm1Rate = static_cast<double>(0.27f);
constexpr double kForm2 = static_cast<double>(0.47f);
constexpr double kForm2Rate = static_cast<double>(0.119f);
constexpr double kZoneSolidAngle = 0.0010952343694080001;  // per sin(gamma), per 1000 lm
constexpr double kInvPi = 0.3183099524062959;
constexpr double kPi = 3.141592;
constexpr double kWallLuminance = 0.7957748810157397;  // 2.5 / pi
constexpr int kMaxCount = 1000000;                     // a count beyond this means no useful flux

// Mean intensity of the C planes 0..180 at one gamma, in cd per 1000 lm.
double MeanIntensity(const luminaires::CLuminaire& lum, double gamma) {
    const auto i = [&](double c) { return lum.GetIntensity(c, gamma); };
    // Trapezoid rule over 0 to 180 degrees: the end planes weigh 1, the five inner ones 2,
    // together 12.
    return (i(0) + i(180) + 2 * (i(30) + i(60) + i(90) + i(120) + i(150))) / 12;
}

// Flux shares of the nine downward and the nine upward 10-degree zones.
struct ZoneShares {
    std::array<double, 9> down{};
    double up = 0;
    double DownTotal() const {
        double s = 0;
        for (double d : down) s += d;
        return s;
    }
};

// Samples each zone at its middle, 5 to 85 degrees down and 95 to 175 up, and weights it by solid
// angle. An isotropic source of 79.6 cd per 1000 lm comes out as 0.5 down and 0.5 up.
ZoneShares ComputeZoneShares(const luminaires::CLuminaire& lum) {
    ZoneShares z;
    for (int k = 0; k < 9; ++k) {
        const double gamma = 5 + 10 * k;
        z.down[static_cast<std::size_t>(k)] = MeanIntensity(lum, gamma) * std::sin(model::DegToRad(gamma)) * kZoneSolidAngle;
    }
    for (int k = 0; k < 9; ++k) {
        const double gamma = 95 + 10 * k;
        z.up += MeanIntensity(lum, gamma) * std::sin(model::DegToRad(gamma)) * kZoneSolidAngle;
    }
    return z;
}

struct Factors {
    double plane = 0, ceiling = 0, wall = 0;
};

// The transfer is linear, so the final flux on each surface is the sum of what the three first-hit
// fluxes (walls, plane, ceiling) contribute to it.
Factors Combine(const FluxTransfer& ft, double toWalls, double direct, double up) {
    return {toWalls * ft.planeFromWalls + direct * ft.planeDirect + up * ft.planeUpward,
            toWalls * ft.ceilingFromWalls + direct * ft.ceilingDirect + up * ft.ceilingUpward,
            toWalls * ft.wallFromWalls + direct * ft.wallDirect + up * ft.wallUpward};
}

bool Refuse(const EvaluationEnv& env, int id, const std::string& name) {
    ShowEvalError(env, Format(LoadString(id).c_str(), name.c_str()));
    return false;
}

}  // namespace

// Replaces a cavity by a flat surface at its opening. 0.4 x cavityRatio is the cavity's wall area
// over its base area, so r is the area-weighted mean reflectance. Base 0.7, walls 0.5 and ratio 1
// give r = 0.643 and a result of 0.5625; ratio 0 returns the base unchanged.
double EffectiveCavityReflectance(double base, double walls, double cavityRatio) {
    const double r = (base + 0.4 * cavityRatio * walls) / (1 + 0.4 * cavityRatio);
    return r / (1 + kCavityFactor * (1 - r) * cavityRatio);
}

// Solves the endless reflections between plane, ceiling and walls in one step. f is the share
// passing straight between plane and ceiling, g the share going to the walls, k the plane area
// over the wall area; d sums the reflections among the walls, and delta is the common divisor.
// First-hit flux is included: with all reflectances 0, planeDirect, ceilingUpward and
// wallFromWalls are 1 and the rest 0.
FluxTransfer ComputeFluxTransfer(double ratio, double f, double rc, double rw, double rf) {
    const double g = 1 - f;
    const double k = 2.5 / ratio;
    const double d = 1 / (1 - (1 - (5 / ratio) * g) * rw);
    const double delta = 1 - ((d * rw * k) * ((2 * f * rc + 1) * rf + rc) * g * g + f * f * rf * rc);
    const double p = (d * k) * g * g;
    const double q = p * rw + f;
    FluxTransfer t;
    t.ceilingFromWalls = (d / delta) * k * (f * rf + 1) * g * rw;
    t.ceilingDirect = (rf / delta) * q;
    t.ceilingUpward = (1 - p * rf * rw) / delta;
    t.planeFromWalls = (rw / delta) * d * k * (f * rc + 1) * g;
    t.planeDirect = (1 - g * g * d * rc * rw * k) / delta;
    t.planeUpward = q * rc / delta;
    t.wallFromWalls = (1 - f * f * rf * rc) * d / delta;
    t.wallDirect = (f * rc + 1) * (d / delta) * g * rf;
    t.wallUpward = (f * rf + 1) * (d / delta) * g * rc;
    return t;
}

// Mode 1 computes the count; any other mode takes LuminaireCount as given. The result fields are
// filled only after the last refusal, so a refused run leaves them alone.
bool CalcLumenMethod(model::CLampSystem& system, const model::CRoom& room, int mode, const EvaluationEnv& env) {
    if (env.host.log) env.host.log->AddLine(LoadString(kIdsLumenMethodStart));
    if (!env.host.messages || !env.services) return false;
    const auto table = LoadUtilisationTable(env.dataFolder, *env.host.messages);
    if (!table) return false;

    const double len = room.Length, wid = room.Width, hgt = room.Height;
    if (len < 0.001 || wid < 0.001 || hgt < 0.001) return Refuse(env, kIdsRoomTooSmall, {});
    const double hm = system.MountingHeight, hw = system.WorkingPlaneHeight;
    const double hr = hm - hw;
    if (hr < 0.001) return Refuse(env, kIdsZeroCavityHeight, {});
    const double mf = system.MaintenanceFactor;
    if (mf < 0.001) return Refuse(env, kIdsZeroMaintenanceFactor, {});
    const double u = system.UncertaintyFactor;
    if (!(u >= 0.001)) return Refuse(env, kIdsLumenZeroUncertainty, {});

    const luminaires::CLuminaire* lumPtr = env.services->GetSystemLuminaire(system, 1);
    if (!lumPtr) return false;
    // A copy, so that nothing below relies on the pointer outlasting the next service call.
    const luminaires::CLuminaire luminaire = *lumPtr;
    const luminaires::CLamp* lamp = env.services->GetSystemLamp(system, 1);
    if (!lamp) return false;
    const double flux = SystemFlux(system, luminaire, *lamp);
    if (!(flux > 0)) return Refuse(env, kIdsLumenZeroFlux, system.Name);
    const ZoneShares zones = ComputeZoneShares(luminaire);
    if (!(zones.DownTotal() > 0)) return Refuse(env, kIdsLumenNoDownwardFlux, system.Name);

    // Geometry and cavities.
    const double area = wid * len;
    const double rw = 0.5 * ((room.WallReflectance1 + room.WallReflectance3) * len +
                             (room.WallReflectance2 + room.WallReflectance4) * wid) / (wid + len);
    const double hc = hgt - hm;
    // A 10 x 5 m room with a 2 m cavity gives 2.5 x 2 x 30 / 50 = 3. The other two cavities share
    // the floor plan, so their ratios scale with height alone.
    const double ratio = 2.5 * hr * 2 * (wid + len) / area;
    const double ccr = hc / hr * ratio;
    const double fcr = hw / hr * ratio;
    const double rC = EffectiveCavityReflectance(room.CeilingReflectance, rw, ccr);
    const double rF = EffectiveCavityReflectance(room.FloorReflectance, rw, fcr);
    // Falls from 0.999 at ratio 0 toward 0.026 in tall, narrow rooms, where nearly all flux meets
    // the walls first.
    const double f = kForm0 + kForm1 * std::exp(-kForm1Rate * ratio) + kForm2 * std::exp(-kForm2Rate * ratio);
    const double rsmf = room.RoomSurfaceMaintenanceFactor;
    const FluxTransfer fresh = ComputeFluxTransfer(ratio, f, rC, rw, rF);
    const FluxTransfer kept = ComputeFluxTransfer(ratio, f, rC * rsmf, rw * rsmf, rF * rsmf);

    // Read before the results overwrite RequiredIlluminance with the maintained value reached; a
    // repeated mode 1 run therefore starts from that value.
    const double required = system.RequiredIlluminance;
    double count = system.LuminaireCount;
    // First guess, as if half the flux reached the plane: 50 m2, 500 lx, 5000 lm and mf x u = 0.8
    // give 12.5, so 12.
    if (mode == 1) count = std::floor(2 * area * required / (flux * mf * u));
    double direct = 0;
    Factors xNew, xKept;
    // The count sets the spacing, the spacing sets the direct shares, and these set the count, so
    // mode 1 repeats the loop to let them settle.
    for (int pass = 0; pass < (mode == 1 ? 3 : 1); ++pass) {
        // The negated test also turns a NaN count into 1.
        if (!(count >= 1)) count = 1;
        if (!(count <= kMaxCount)) return Refuse(env, kIdsLumenNoDownwardFlux, system.Name);
        const double spacing = std::sqrt(area / count) / hr;
        direct = 0;
        double toWalls = 0;
        for (int z = 0; z < 9; ++z) {
            const double share = ZonalShare(*table, z, spacing, ratio);
            direct += share * zones.down[static_cast<std::size_t>(z)];
            toWalls += (1 - share) * zones.down[static_cast<std::size_t>(z)];
        }
        xNew = Combine(fresh, toWalls, direct, zones.up);
        xKept = Combine(kept, toWalls, direct, zones.up);
        if (mode == 1) {
            // No light on the working plane leaves nothing to count with.
            if (!(xKept.plane > 0)) return Refuse(env, kIdsLumenNoDownwardFlux, system.Name);
            // Rounds up, and an exact whole number gets one more: both 12.3 and 12.0 become 13.
            count = std::floor(area * required / (xKept.plane * mf * u * flux) + 1);
        }
    }
    if (!(count >= 1)) count = 1;
    // Checked again because the last pass has just changed the count; it also keeps the cast to 32
    // bits in range.
    if (!(count <= kMaxCount)) return Refuse(env, kIdsLumenNoDownwardFlux, system.Name);

    const double k = count * flux / area;
    const double um = u * mf;
    system.LuminaireCount = static_cast<std::int32_t>(count);
    system.IlluminanceNew = xNew.plane * k;
    system.RequiredIlluminance = um * xKept.plane * k;
    // The plane factor contains the direct share, so the difference is the reflected part.
    system.ReflectedNew = (xNew.plane - direct) * k;
    system.ReflectedMaintained = um * (xKept.plane - direct) * k;
    system.CeilingLuminanceNew = xNew.ceiling * rC * kInvPi * k;
    system.CeilingLuminanceMaintained = xKept.ceiling * rC * rsmf * kInvPi * k * um;
    // Wall flux spreads over 0.4 x ratio times the floor area, hence the division by ratio and the
    // 2.5 in the constant.
    system.WallLuminanceNew = rw * kWallLuminance / ratio * xNew.wall * k;
    system.WallLuminanceMaintained = rw * rsmf * kWallLuminance / ratio * xKept.wall * k * um;
    system.FloorLuminanceNew = xNew.plane * rF * kInvPi * k;
    system.FloorLuminanceMaintained = xKept.plane * rF * rsmf * kInvPi * k * um;
    // Inverts luminance = reflectance x illuminance / pi; a black surface gives 0 instead of a
    // division by zero.
    const auto illuminance = [](double luminance, double reflectance) {
        return reflectance > 1e-9 ? luminance * kPi / reflectance : 0.0;
    };
    system.CeilingIlluminanceNew = illuminance(system.CeilingLuminanceNew, rC);
    system.WallIlluminanceNew = illuminance(system.WallLuminanceNew, rw);
    system.CeilingIlluminanceMaintained = illuminance(system.CeilingLuminanceMaintained, rC * rsmf);
    system.WallIlluminanceMaintained = illuminance(system.WallLuminanceMaintained, rw * rsmf);

    if (env.host.log) env.host.log->AddText(LoadString(kIdsOk));
    return true;
}

}  // namespace orvia::calc
