/*
 * Turns a reader's fixed English reason into a message for the user by exact lookup in a constant
 * table that pairs reasons with string ids. The text is loaded only on a match; other reasons pass
 * through unchanged.
 */
#include "luminaires/read_failures.h"

#include <string_view>

#include "luminaires/luminaire_strings.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

// The view points at a string literal, so the table copies no text and cannot dangle. It must
// equal the reader's wording character for character: a reworded reason stops matching and reaches
// the user untranslated.
struct ReasonText {
    std::string_view reason;
    int id;
};

// The readers' reasons (eulumdat_reader.cpp, ies_reader.cpp,
// photometry_lists.cpp, photometric_file.cpp) and their texts.
constexpr ReasonText kReasons[] = {
    {"file ends in the header", kIdsReadEndsInHeader},
    {"symmetry code outside 0 to 4", kIdsReadBadSymmetry},
    {"file ends in the lamp sets", kIdsReadEndsInLampSets},
    {"file ends in the direct ratios", kIdsReadEndsInDirectRatios},
    {"file ends in the C angles", kIdsReadEndsInCAngles},
    {"file ends in the gamma angles", kIdsReadEndsInGammaAngles},
    {"gamma angles not rising", kIdsReadGammaNotRising},
    {"file ends in the intensities", kIdsReadEndsInIntensities},
    {"C angles of the stored planes unknown", kIdsReadPlanesUnknown},
    {"absolute photometry without flux", kIdsReadAbsoluteWithoutFlux},
    {"empty file", kIdsReadEmptyFile},
    {"no TILT line", kIdsReadNoTilt},
    {"file ends in the TILT block", kIdsReadEndsInTilt},
    {"lamp line incomplete", kIdsReadLampLineIncomplete},
    {"photometry type is not C", kIdsReadNotTypeC},
    {"ballast line incomplete", kIdsReadBallastLineIncomplete},
    {"no lamps", kIdsReadNoLamps},
    {"no lumens", kIdsReadNoLumens},
    {"angle counts out of range", kIdsReadAngleCounts},
    {"file ends in the vertical angles", kIdsReadEndsInVertical},
    {"file ends in the horizontal angles", kIdsReadEndsInHorizontal},
    {"file ends in the candela values", kIdsReadEndsInIntensities},
    {"horizontal angles neither from 90 nor from 270", kIdsReadMirroredStart},
    {"absolute photometry without light", kIdsReadAbsoluteWithoutLight},
    {"no angles", kIdsReadNoAngles},
    {"too few intensity values", kIdsReadTooFewValues},
    {"C angle out of range", kIdsReadCAngleRange},
    {"gamma angle out of range", kIdsReadGammaAngleRange},
    {"C angles not rising by at least 0.1", kIdsReadCStep},
    {"gamma angles not rising by at least 0.1", kIdsReadGammaStep},
    {"not an .ldt or .ies file", kIdsReadNotPhotometric},
};

}  // namespace

// Linear search, case-sensitive and without trimming, ending at the first equal entry. Reasons may
// share an id: running out of "intensities" and of "candela values" load the same text.
std::string ReadFailureText(const std::string& reason) {
    for (const ReasonText& known : kReasons) {
        if (known.reason == reason) return LoadString(known.id);
    }
    // An empty reason also ends up here, since no entry is empty.
    return reason;
}

}  // namespace orvia::luminaires
