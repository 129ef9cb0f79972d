/*
 * Builds the one-line description of a light source from its stored fields and an hours format
 * from the string table.
 */
#include "luminaires/lamp.h"

#include "luminaires/luminaire_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {

std::string CLamp::GetDescription(double flux) const {
    const std::string ra = ColourRendering > 0.001 ? Format("Ra %1.0lf", ColourRendering) : std::string();
    // A zero flux is printed as 0lm; just a negative one selects Flux.
    return LampType + "," + LampName + "," + Format("%ldW", static_cast<long>(LampPower)) + "," +
           Format("%1.0lflm", flux >= 0 ? flux : Flux) + "," +
           Format(LoadString(kIdsHours).c_str(), static_cast<long>(Life)) + "," + ra;
}

}  // namespace orvia::luminaires
