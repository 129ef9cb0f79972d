#pragma once
// Layout optimisation (32886) and layout alternatives (32891): regular
// layouts of a room's first luminaire system, each rated by the uniformity
// R = minimum / mean of the direct illuminance on the room's first task
// area. The optimisation searches the spacings of a centred grid with the
// system's own column and row counts; the alternatives list the splits of
// its luminaire count into columns and rows, turned by 0 and 90 degrees.
// Neither is on a menu: the frame routes them, and orvia-tool runs them
// as "layout".
//
// The system is changed in place for each layout so that the rater sees
// it; the functions give back the layout to keep, and the callers put the
// start copy back or keep the best one.
#include <functional>
#include <string>
#include <vector>

#include "model/room.h"
#include "platform/host.h"
#include "platform/status.h"

namespace orvia::shell {

struct ProjectContext;
enum class CommandResult;

inline constexpr int kIdsDirectComponent = 61710;  // "  Výpočet přímé složky ..."
inline constexpr int kIdsLayoutStep = 63905;
inline constexpr int kIdsLayoutNoSystem = 63906;
inline constexpr int kIdsLayoutNoArea = 63907;
inline constexpr int kIdsLayoutLuminaire = 63908;
inline constexpr int kIdsLayoutQuestion = 63909;  // "OK> R:%f  R1:%f  R2:%f\nAktualizovat soustavu ?,"
inline constexpr int kIdsLayoutNoneRated = 63910;

// What the rater found on the task area after its direct component.
struct LayoutRating {
    bool stopped = false;  // the stop command, or a calculation that could not run
    double minimum = 0;
    double mean = 0;
};
// Rates task area `area` of `room` as the room now stands.
using LayoutRater = std::function<LayoutRating(model::CRoom& room, int area)>;

// The system and task area the tools work on: those of the first items of
// the room's folders (the tree's order).
struct LayoutTarget {
    int room = -1;
    int system = -1;
    int area = -1;
};

// Rebuilds the system's single luminaires on its grid, with the defaults
// of a new luminaire and one factor per mode of the room.
void RebuildLayout(model::CLampSystem& system, int modeCount);

struct OptimizeResult {
    bool stopped = false;
    int tried = 0;       // layouts rated
    double bestR = 0;
    double bestSx = 0;   // the best spacings; the start spacings when none rated above 0
    double bestSy = 0;
    model::CLampSystem best;  // the start system when none rated above 0
};

// Start spacings sx0, sy0 (from the luminaire's size); step > 0. With one
// column (row) only the centred position is tried along x (y). Layouts
// whose mean is 0 or less are not rated. The system is left as the best.
Status OptimizeLayout(model::CRoom& room, const LayoutTarget& target, double sx0, double sy0, double step,
                      const LayoutRater& rate, LogHost* log, OptimizeResult& result);

struct AlternativeRow {
    long count = 0;  // nx × ny
    long nx = 0;
    long ny = 0;
    long angle = 0;  // 0 or 90
    double mean = 0;
    double r = 0;
};

// The table of the alternatives; the system is put back as it was.
Status LayoutAlternatives(model::CRoom& room, const LayoutTarget& target, const LayoutRater& rate, LogHost* log,
                          std::vector<AlternativeRow>& rows, bool& stopped);
// The table's header and a row's cells.
std::vector<std::string> AlternativesHeader();
std::vector<std::string> AlternativeCells(const AlternativeRow& row);

// ---- The commands' frames, over the tree's current room.

// The system and task area, with a message when the room has none.
Status FindLayoutTarget(ProjectContext& ctx, LayoutTarget& target);
// The start spacings from the system's luminaire (width across x unless
// the system is turned).
void StartSpacings(const model::CLampSystem& system, double luminaireLength, double luminaireWidth, double& sx0,
                   double& sy0);

// The question after the optimisation; Yes keeps the best layout.
std::string LayoutQuestion(const OptimizeResult& result);

// Runs the optimisation with `rate`, asks, and keeps or restores; the
// room's results are marked not current either way.
CommandResult OptimizeLayoutCommand(ProjectContext& ctx, const LayoutRater& rate, double luminaireLength,
                                    double luminaireWidth);
// Runs the alternatives and hands the rows to `show` (the grid dialog);
// the system is restored and the results marked not current.
CommandResult LayoutAlternativesCommand(ProjectContext& ctx, const LayoutRater& rate,
                                        const std::function<void(const std::vector<AlternativeRow>&)>& show);

}  // namespace orvia::shell
