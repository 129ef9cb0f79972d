/*
 * Feeds the road design dialog and checks what it returns. ListSurfaceClasses scans a folder,
 * keeps the files whose names fit the table pattern, and joins the caption read from the content
 * with the number read from the name. The value lists start from fixed millimetre figures and are
 * turned into the shown unit. CheckRoadDesign reads the texts just to judge them: the first
 * refusal ends the check, and no converted number leaves it.
 */
#include "dialogs/core/road_design.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>

#include "dialogs/core/numeric_input.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/input_file.h"
#include "platform/text.h"

namespace orvia::dialogs {

namespace {

// The two lines a caption is read from; the rest of a table is not needed.
constexpr std::size_t kCaptionBytes = 4096;

// Folds ASCII letters alone and keeps the length, so a position found in the folded text also fits
// the original.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsTableFileName(const std::string& name) {
    const std::string lower = Lower(name);
    // Prefix and extension take 10 characters together, so more than 10 demands at least one
    // character between them.
    return lower.size() > 10 && lower.rfind("kvx_jv", 0) == 0 && lower.compare(lower.size() - 4, 4, ".dat") == 0;
}

void ReplaceAll(std::string& text, const std::string& what) {
    // After an erase the following text has moved to `at`, so the search goes on from the same
    // place.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::string ReadFileCaption(const std::string& path) {
    // The caption is on the second line; a FIFO or a device is skipped, not waited on.
    std::string head;
    if (!ReadFileHead(path, kCaptionBytes, head)) return {};
    std::istringstream in(head);
    std::string first;
    std::string second;
    // Both lines must be there; the second may end at the end of the data without a line feed.
    if (!std::getline(in, first) || !std::getline(in, second)) return {};
    // getline leaves the carriage return of a CR LF line end in place, and Trim below takes off
    // blanks and tabs alone.
    if (!second.empty() && second.back() == '\r') second.pop_back();
    if (second.rfind("@$", 0) != 0) return {};
    ReplaceAll(second, "@$");
    // The shipped tables write "@$ R1 - ...": the blank is no part of the name.
    const std::string_view name = Trim(second, " \t");
    if (name.empty()) return {};
    return Cp1250ToUtf8(name);
}

int SurfaceClassNumber(const std::string& fileName) {
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    std::string stem = fileName.substr(0, fileName.rfind('.'));
    const std::size_t underscore = stem.rfind('_');
    if (underscore != std::string::npos) stem = stem.substr(underscore + 1);
    const std::string lower = Lower(stem);
    const std::size_t jv = lower.find("jv");
    if (jv != std::string::npos) stem.erase(jv, 2);
    return static_cast<int>(AtolPrefix(stem));
}

std::vector<SurfaceClass> ListSurfaceClasses(const std::string& folder) {
    std::vector<SurfaceClass> classes;
    std::error_code error;
    // With the error argument, a folder that cannot be opened gives an empty range, and so an
    // empty list, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The name is tested first, so the file type is asked just for names that fit.
        if (!IsTableFileName(name) || !entry.is_regular_file(error)) continue;
        std::string caption = ReadFileCaption(entry.path().string());
        if (caption.empty()) continue;
        classes.push_back({std::move(caption), SurfaceClassNumber(name)});
    }
    // Captions are compared byte by byte as UTF-8, not by Czech collation; equal captions stay in
    // the order the folder gave them.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const SurfaceClass& a, const SurfaceClass& b) { return a.caption < b.caption; });
    return classes;
}

const std::vector<std::string>& LaneCountEntries() {
    static const std::vector<std::string> entries{"1", "2", "3", "4", "5"};
    return entries;
}

std::vector<std::string> LaneWidthEntries(bool millimetres) {
    // The figures are millimetres whatever the document shows: 2000 stands for a width of 2 m.
    return LengthList({2000, 2500, 3000, 3500, 4000, 4500, 5000}, millimetres);
}

std::vector<std::string> DividingStripEntries(bool millimetres) {
    return LengthList({500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000, 3000, 3500, 4000}, millimetres);
}

std::vector<std::string> MountingHeightEntries(bool millimetres) {
    return LengthList({5000, 6000, 8000, 10000, 12000, 14000, 16000, 20000}, millimetres);
}

std::vector<std::string> SpacingEntries(bool millimetres) {
    return LengthList({5000, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000}, millimetres);
}

int PreselectedSurfaceClass(const model::CRoom* current) {
    // The room's stored class is returned as it is, without a look at whether the folder has a
    // table for it.
    if (current && (current->CalcJ == 1 || current->LanesB > 0 || current->LanesA > 0)) return current->RoadSurfaceClass;
    return kDefaultSurfaceClass;
}

namespace {

// A field that may stay empty (read as 0) or take `rule`.
Status CheckOptional(const std::string& text, const char* field, const NumberRule& rule) {
    // Blanks and tabs count as empty too, and are accepted before the rule is asked.
    if (text.find_first_not_of(" \t") == std::string::npos) return Status::Ok();
    double unused = 0;
    return ReadByRule(text, field, rule, unused);
}

}  // namespace

Status CheckRoadDesign(const RoadDesignTexts& texts, int surfaceClass, bool millimetres) {
    double value = 0;
    // At least one lane is required in this direction, while the other may be blank or 0, which
    // allows a one-way road.
    if (Status s = ReadByRule(texts.lanesLeftToRight, kRoadFieldLanesLeftToRight,
                              NumberRule::WholeBetween(1, kMaxRoadLanes), value);
        !s)
        return s;
    if (Status s = CheckOptional(texts.lanesRightToLeft, kRoadFieldLanesRightToLeft,
                                 NumberRule::WholeBetween(0, kMaxRoadLanes));
        !s)
        return s;
    // The limit follows the shown unit, because the texts are compared as typed: 1000 m becomes
    // 1000000 in millimetres.
    const double longest = millimetres ? kMaxRoadLength * 1000 : kMaxRoadLength;
    const NumberRule positive = NumberRule::AboveUpTo(0, longest);
    const std::pair<const std::string*, const char*> sizes[] = {{&texts.laneWidth, kRoadFieldLaneWidth},
                                                                {&texts.spacing, kRoadFieldSpacing},
                                                                {&texts.mountingHeight, kRoadFieldMountingHeight}};
    for (const auto& [text, field] : sizes) {
        if (Status s = ReadByRule(*text, field, positive, value); !s) return s;
        // The road generator takes nothing of 0.00001 or less as a length.
        if (value <= 0.00001) return RefuseValue(field, positive);
    }
    const NumberRule strip = NumberRule::Between(0, longest);
    if (Status s = CheckOptional(texts.dividingStrip, kRoadFieldDividingStrip, strip); !s) return s;
    if (Status s = CheckOptional(texts.surroundings, kRoadFieldSurroundings, strip); !s) return s;
    // Class 0 passes; a negative number means that nothing is chosen.
    if (surfaceClass < 0) return Status::Error(kIdsNoSurfaceClass);
    return Status::Ok();
}

}  // namespace orvia::dialogs
