#include "calc/data/maintenance_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "calc/data/calc_data_strings.h"
#include "calc/data/data_file.h"
#include "platform/format.h"
#include "platform/line_reader.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

// The TAU_S search starts after GAMA and may look at one line more than a
// block holds; the TAU_P search starts inside the TAU_S block, so a class
// near the top of it must skip the remaining TAU_S lines.
constexpr int kTauSSearchLimit = 6;
constexpr int kTauPSearchLimit = 5;
constexpr double kMinSurfaceTimeConstant = 1e-9;

// Next line that is neither a comment nor empty.
bool NextDataLine(LineReader& reader, std::string& line) {
    while (reader.ReadLine(line)) {
        if (!IsDataCommentLine(line)) return true;
    }
    return false;
}

// Looks for the line of a class among the next `limit` data lines and reads
// its numbers (the class first). Nothing when the search ends without it.
std::optional<std::vector<double>> FindClassLine(LineReader& reader, int environmentClass, int limit,
                                                 std::size_t numbers) {
    std::string line;
    for (int examined = 0; examined < limit && NextDataLine(reader, line); ++examined) {
        if (LeadingWholeNumber(line) == environmentClass) return ReadNumberFields(line, ',', numbers);
    }
    return std::nullopt;
}

}  // namespace

std::optional<MaintenanceData> LoadMaintenanceData(const std::string& dataFolder, int environmentClass,
                                                   MessageHost& messages) {
    // A class outside the file would find no lines, or lines of another
    // block; either way its values would be wrong, so it is refused outright.
    if (environmentClass < 1 || environmentClass > kEnvironmentClasses) {
        messages.ShowMessage(
            Format(LoadString(kIdsBadEnvironmentClass).c_str(), static_cast<long>(environmentClass)),
            MsgIcon::Error, MsgButtons::Ok);
        return std::nullopt;
    }
    LineReader reader;
    if (!OpenDataFile(dataFolder, kMaintenanceFileName, reader, messages)) return std::nullopt;

    MaintenanceData data;
    data.environmentClass = environmentClass;

    std::string line;
    const std::vector<double> gama = NextDataLine(reader, line) ? ReadNumberFields(line, ',', 6) : std::vector<double>{};
    if (gama.size() < 6) {
        ShowDataError(messages, kIdsKvxzBadGama);
        return std::nullopt;
    }
    std::copy(gama.begin(), gama.end(), data.exponents.begin());

    const auto tauS = FindClassLine(reader, environmentClass, kTauSSearchLimit, 7);
    if (!tauS || tauS->size() < 7) {
        ShowDataError(messages, kIdsKvxzBadTauS);
        return std::nullopt;
    }
    std::copy(tauS->begin() + 1, tauS->end(), data.coefficients.begin());

    const auto tauP = FindClassLine(reader, environmentClass, kTauPSearchLimit, 3);
    if (!tauP || tauP->size() < 3) {
        ShowDataError(messages, kIdsKvxzBadTauP);
        return std::nullopt;
    }
    data.surfaceShare = (*tauP)[1];
    data.surfaceTimeConstant = (*tauP)[2];
    // A zero time constant would divide by zero in the surface decay.
    if (data.surfaceTimeConstant < kMinSurfaceTimeConstant) {
        ShowDataError(messages, kIdsKvxzZeroData);
        return std::nullopt;
    }
    return data;
}

std::optional<double> LuminaireMaintenanceFactor(const MaintenanceData& data, int category, int cleaningMonths) {
    if (category < 1 || category > kMaintenanceCategories) return std::nullopt;
    const double months = std::max(cleaningMonths, 0);
    const auto k = static_cast<std::size_t>(category - 1);
    return std::exp(-data.coefficients[k] * std::pow(months, data.exponents[k]));
}

double RoomSurfaceMaintenanceFactor(const MaintenanceData& data, int renewalMonths) {
    const double months = std::max(renewalMonths, 0);
    const double p = data.surfaceShare;
    return p + (1.0 - p) * std::exp(-months / data.surfaceTimeConstant);
}

int DustDigit(std::string_view protection) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i + 1 < protection.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(protection[i])) != 'I' ||
            std::toupper(static_cast<unsigned char>(protection[i + 1])) != 'P')
            continue;
        std::size_t j = i + 2;
        while (j < protection.size() && protection[j] == ' ') ++j;
        if (j < protection.size() && isDigit(protection[j])) return protection[j] - '0';
    }
    std::size_t j = 0;
    while (j < protection.size() && protection[j] == ' ') ++j;
    return j < protection.size() && isDigit(protection[j]) ? protection[j] - '0' : 0;
}

std::optional<double> TabulatedLuminaireMaintenanceFactor(int dustDigit, int environmentClass, int cleaningMonths) {
    // Rows: dust digit 3 or less, 4 or 5, 6 or more; within each, environment
    // classes 1-2, 3 and 4-5; columns: 12, 18, 24, 30 and 36 months.
    static constexpr double kTable[3][3][5] = {
        {{0.82, 0.80, 0.79, 0.78, 0.78}, {0.62, 0.58, 0.56, 0.54, 0.53}, {0.53, 0.48, 0.45, 0.43, 0.42}},
        {{0.92, 0.91, 0.90, 0.89, 0.88}, {0.90, 0.88, 0.86, 0.84, 0.82}, {0.89, 0.87, 0.84, 0.80, 0.76}},
        {{0.93, 0.92, 0.91, 0.90, 0.90}, {0.92, 0.91, 0.89, 0.88, 0.87}, {0.91, 0.90, 0.88, 0.85, 0.83}},
    };
    if (environmentClass < 1 || environmentClass > kEnvironmentClasses) return std::nullopt;
    const int group = dustDigit <= 3 ? 0 : (dustDigit <= 5 ? 1 : 2);
    const int column = environmentClass <= 2 ? 0 : (environmentClass == 3 ? 1 : 2);
    const double* values = kTable[group][column];
    if (cleaningMonths <= 12) return values[0];
    if (cleaningMonths > 36) return values[4];
    // m lies in (k, k + 6] for k = 12, 18, 24 or 30.
    const int bracket = (cleaningMonths - 13) / 6;
    const int k = 12 + 6 * bracket;
    return values[bracket] + (cleaningMonths - k) * (values[bracket + 1] - values[bracket]) / 6.0;
}

}  // namespace orvia::calc
