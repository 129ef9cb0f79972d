/*
 * Computes the counts, spacings and origins of a regular array of luminaires and builds the
 * luminaires from them. The layout functions take plain numbers and fill a result for the caller;
 * GeneratePlacements is the one that changes a system. Counts beyond kMaxLuminairesPerDirection
 * are refused before any luminaire is built, and computed counts are tested as doubles before they
 * are narrowed to long.
 */
#include "dialogs/core/placement.h"

#include <cmath>
#include <vector>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/task_area.h"
#include "platform/format.h"

namespace orvia::dialogs {
namespace {

bool TooMany(double count) { return !(count <= kMaxLuminairesPerDirection); }  // NaN is too many too

Status TooManyError() {
    return Status::Error(kIdsTooManyLuminaires,
                         Format(LoadString(kIdsTooManyLuminaires).c_str(), kMaxLuminairesPerDirection));
}

}  // namespace

// This is an upper limit alone: counts of 0 or less pass, and GeneratePlacements then builds
// nothing.
Status CheckCounts(long count1, long count2) {
    if (TooMany(static_cast<double>(count1)) || TooMany(static_cast<double>(count2))) return TooManyError();
    return Status::Ok();
}

Status GeneratePlacements(model::CLampSystem& system, int modeCount) {
    if (system.Irregular != 0) {
        const int k = system.SelectedLuminaire;
        if (k < 0 || k >= static_cast<int>(system.Luminaires.size())) return Status::Ok();
        model::COneLampSystem& one = system.Luminaires[static_cast<std::size_t>(k)];
        one.Position = system.Origin;
        one.C0Axis = system.C0Axis;
        one.OpticalAxis = system.OpticalAxis;
        return Status::Ok();
    }
    if (Status s = CheckCounts(system.Count1, system.Count2); !s) return s;
    // What the designer set on each luminaire stays with its index: the
    // exclusion and the dimming factor in each lighting mode.
    std::vector<model::COneLampSystem> before = std::move(system.Luminaires);
    // A moved-from vector has no guaranteed content, so it is emptied before the push_back calls.
    system.Luminaires.clear();
    const std::size_t modes = static_cast<std::size_t>(std::max(1, modeCount));
    const model::CVector& o = system.Origin;
    const model::CVector& s1 = system.Spacing1;
    const model::CVector& s2 = system.Spacing2;
    // k equals i * Count2 + j: with Count2 = 3, i = 1 and j = 2 give 5. A changed Count2 therefore
    // carries the kept settings to other places in the grid.
    std::size_t k = 0;
    for (int i = 0; i < system.Count1; ++i) {
        for (int j = 0; j < system.Count2; ++j, ++k) {
            model::COneLampSystem one;
            one.Position = {i * s1.x + j * s2.x + o.x, i * s1.y + j * s2.y + o.y, i * s1.z + j * s2.z + o.z};
            one.OpticalAxis = system.OpticalAxis;
            one.C0Axis = system.C0Axis;
            if (k < before.size()) {
                one.Off = before[k].Off;
                one.ModeFactors = std::move(before[k].ModeFactors);
            }
            // Existing factors stay, added modes get 1.0, and factors beyond the number of modes
            // are dropped.
            one.ModeFactors.resize(modes, 1.0);
            system.Luminaires.push_back(std::move(one));
        }
    }
    return Status::Ok();
}

Status CheckLayoutTexts(const LayoutTexts& texts, bool mm) {
    if (Status s = CheckGridRows(texts.lengths, texts.enabled, texts.generalSpacing, mm); !s) return s;
    // Disabled counts are neither read nor held to the limit.
    if (!texts.countsEnabled) return Status::Ok();
    long counts[2] = {0, 0};
    const std::string* countTexts[2] = {&texts.count1, &texts.count2};
    for (std::size_t c = 0; c < 2; ++c) {
        if (Status s = CheckCountText(*countTexts[c], kGridCountLabels[c], counts[c]); !s) return s;
        // An array has at least one luminaire in each direction.
        if (counts[c] < 1) return BadValue(kGridCountLabels[c]);
    }
    return CheckCounts(counts[0], counts[1]);
}

Status LayoutByCounts(double length, double width, bool centre, long count1, long count2, double originX,
                      double originY, CountLayout& out) {
    if (Status s = CheckCounts(count1, count2); !s) return s;
    out = {};
    out.originX = originX;
    out.originY = originY;
    // Centred, 4 luminaires in a length of 10 get spacing 2.5 and origin 1.25, half a spacing from
    // each wall.
    if (centre) {
        if (count1 > 1) {
            out.spacing1x = length / count1;
            out.originX = out.spacing1x / 2;
        } else {
            out.originX = length / 2;
        }
        if (count2 > 1) {
            out.spacing2y = width / count2;
            out.originY = out.spacing2y / 2;
        } else {
            out.originY = width / 2;
        }
    } else {
        // From origin 1 the same 4 get (10 - 1) / 3 = 3 and stand at 1, 4, 7 and 10. A count of 1
        // would divide by zero, so it keeps spacing 0.
        if (count1 > 1) out.spacing1x = (length - originX) / (count1 - 1);
        if (count2 > 1) out.spacing2y = (width - originY) / (count2 - 1);
    }
    out.total = count1 * count2;
    return Status::Ok();
}

Status LayoutBySpacings(double length, double width, bool centre, double spacing1x, double spacing2y, double originX,
                        double originY, SpacingLayout& out) {
    // The result is reset before the limit is tested, so a refusal here still leaves the origin
    // and the spacing flags in out, unlike in LayoutByCounts.
    out = {};
    out.originX = originX;
    out.originY = originY;
    out.badSpacing1 = spacing1x < 0.0001;
    out.badSpacing2 = spacing2y < 0.0001;
    double c1 = 1;
    double c2 = 1;
    // With length 10 and spacing 3, centring gives trunc(3.33) = 3. From origin 1 it is trunc(9 /
    // 3) + 1 = 4, the added one standing on the origin.
    if (!out.badSpacing1) c1 = centre ? std::trunc(length / spacing1x) : std::trunc((length - originX) / spacing1x) + 1;
    if (!out.badSpacing2) c2 = centre ? std::trunc(width / spacing2y) : std::trunc((width - originY) / spacing2y) + 1;
    if (TooMany(c1) || TooMany(c2)) return TooManyError();
    out.count1 = static_cast<long>(c1);
    out.count2 = static_cast<long>(c2);
    if (centre) {
        // A row spans one spacing fewer than its count: (10 - 2 * 3) / 2 = 2, which puts the three
        // at 2, 5 and 8.
        out.originX = (length - (out.count1 - 1) * spacing1x) / 2;
        out.originY = (width - (out.count2 - 1) * spacing2y) / 2;
    }
    out.total = out.count1 * out.count2;
    return Status::Ok();
}

model::CVector CentredOrigin(double length, double width, const model::CLampSystem& system) {
    const model::CVector& s1 = system.Spacing1;
    const model::CVector& s2 = system.Spacing2;
    // Both spacing vectors may have x and y parts, so each side's extent sums the two; the height
    // is kept.
    const double c1 = system.Count1 - 1;
    const double c2 = system.Count2 - 1;
    return {(length - (c1 * s1.x + c2 * s2.x)) / 2, (width - (c1 * s1.y + c2 * s2.y)) / 2, system.Origin.z};
}

Status Distribute(long total, double length, double width, Distribution& out) {
    // Written as negations, these tests also refuse NaN, and they keep the divisions below from a
    // zero side.
    if (!(length > 0) || !(width > 0)) return Status::Error(kIdsRoomWithoutPlan);
    if (total <= 0) {
        out = {0, 0, 0};
        return Status::Ok();
    }
    // Adding 0.5 before trunc rounds to the nearest count. For 10 luminaires in a room 6 by 4,
    // sqrt(15) gives 4 and sqrt(6.67) gives 3, so the total becomes 12.
    const double c1 = std::trunc(std::sqrt(total * length / width) + 0.5);
    const double c2 = std::trunc(std::sqrt(total * width / length) + 0.5);
    if (TooMany(c1) || TooMany(c2)) return TooManyError();
    out.count1 = static_cast<long>(c1);
    out.count2 = static_cast<long>(c2);
    out.total = out.count1 * out.count2;
    return Status::Ok();
}

}  // namespace orvia::dialogs
