#include "luminaires/ies_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "luminaires/file_bytes.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "luminaires/text_lines.h"
#include "platform/cp1250.h"
#include "platform/host.h"
#include "platform/text.h"

namespace orvia::luminaires {
namespace {

constexpr double kFootInMetres = 0.3048;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

struct Keywords {
    std::string lampCatalogue;
    std::string luminaire;
    std::string lamp;
};

// "[KEY] value": the keyword, and the value up to a further "]" with its
// trailing blanks removed (a leading blank stays).
void ReadKeyword(std::string_view line, Keywords& keys) {
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return;
    const std::string_view key = line.substr(0, close);
    std::string_view value = line.substr(close + 1);
    value = TrimRight(value.substr(0, value.find(']')));
    if (key == "LAMPCAT") keys.lampCatalogue = Cp1250ToUtf8(value);
    if (key == "LUMINAIRE") keys.luminaire = Cp1250ToUtf8(value);
    if (key == "LAMP") keys.lamp = Cp1250ToUtf8(Trim(value));
}

// Skips a TILT=INCLUDE block: lamp-to-luminaire geometry, the number of
// angle and factor pairs, then that many angles and factors.
bool SkipTiltBlock(TokenStream& tokens) {
    double geometry = 0;
    double pairs = 0;
    if (!tokens.Next(geometry) || !tokens.Next(pairs)) return false;
    if (!(pairs >= 0 && pairs <= 1e7)) return false;
    const std::int64_t count = 2 * static_cast<std::int64_t>(pairs);
    double unused = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!tokens.Next(unused)) return false;
    }
    return true;
}

struct LampLine {
    double lamps = 0, lumens = 0, multiplier = 0, vertical = 0, horizontal = 0;
    double photometricType = 0, units = 0, width = 0, length = 0, height = 0;
};

bool ReadNumbers(TokenStream& tokens, double* const* targets, int count) {
    for (int i = 0; i < count; ++i) {
        if (!tokens.Next(*targets[i])) return false;
    }
    return true;
}

void SetDimensions(CLuminaire& w, const LampLine& lamp) {
    const double unit = std::lround(lamp.units) == 1 ? kFootInMetres : 1.0;
    double length = lamp.length * unit;
    double width = lamp.width * unit;
    const double height = std::fabs(lamp.height) * unit;
    if (length < 0 || width < 0) {
        // A negative size marks a round opening; a zero width makes the
        // loader draw it as a cylinder of that diameter.
        length = std::max(std::fabs(length), std::fabs(width));
        width = 0;
    }
    w.Length = w.LumLength = length * 1000;
    w.Width = w.LumWidth = width * 1000;
    w.Height = w.LumHeight = height * 1000;
}

int SymmetryOf(const std::vector<double>& horizontal) {
    if (std::fabs(horizontal.front()) >= 0.01) return 3;
    const double last = horizontal.back();
    if (std::fabs(last) < 0.01) return 1;
    if (std::fabs(last - 90) < 0.01) return 4;
    if (std::fabs(last - 180) < 0.01) return 2;
    return 0;
}

// Symmetry about C90-C270 is stored from C90 to C270 (or C-90 to C90);
// the lists hold it from C270 over C0 to C90, as EULUMDAT files do.
bool OrientMirrored(PhotometryLists& lists) {
    auto& cs = lists.CAngles;
    const std::size_t n = lists.GammaAngles.size();
    if (std::fabs(cs.front() - 270) < 0.01) {
        for (std::size_t i = 1; i < cs.size(); ++i) {
            if (cs[i] <= cs[i - 1]) cs[i] += 360;
        }
        return true;
    }
    if (std::fabs(cs.front() - 90) >= 0.01) return false;
    // The plane at C lights like the plane at 540 - C (mirror image about
    // the C90-C270 plane, counted from 270 upwards): reverse the planes.
    std::vector<double> values;
    values.reserve(lists.Intensities.size());
    for (std::size_t p = cs.size(); p-- > 0;) {
        values.insert(values.end(), lists.Intensities.begin() + static_cast<std::ptrdiff_t>(p * n),
                      lists.Intensities.begin() + static_cast<std::ptrdiff_t>((p + 1) * n));
    }
    std::vector<double> mirrored;
    for (std::size_t p = cs.size(); p-- > 0;) mirrored.push_back(540 - cs[p]);
    cs = std::move(mirrored);
    lists.Intensities = std::move(values);
    return true;
}

ReadResult Fail(const char* why) { return ReadResult::Fail(why); }

}  // namespace

ReadResult ReadIes(std::string_view bytes, CLuminaire& working, PhotometryLists& lists, MessageHost* messages) {
    TextLines lines(bytes);
    std::string_view line;
    if (!lines.Next(line)) return Fail("empty file");
    if (StartsWith(line, "IESNA") && !lines.Next(line)) return Fail("no TILT line");

    // Keyword lines up to the TILT line. Lines that are neither (an
    // unbracketed remark, the continuation of a long keyword line) are
    // passed over rather than taken for the TILT line.
    Keywords keys;
    for (;;) {
        const std::string_view trimmed = Trim(line);
        if (StartsWith(line, "[")) {
            ReadKeyword(line, keys);
        } else if (StartsWith(trimmed, "TILT")) {
            break;
        }
        if (!lines.Next(line)) return Fail("no TILT line");
    }
    working.Type = keys.lampCatalogue;
    working.Name = keys.luminaire;

    TokenStream tokens(lines);
    const std::string_view tilt = Trim(line);
    const std::size_t equals = tilt.find('=');
    const std::string_view tiltValue = equals == std::string_view::npos ? std::string_view() : Trim(tilt.substr(equals + 1));
    // TILT=<file> names a separate file and puts nothing here.
    if (EqualsNoCase(tiltValue, "INCLUDE") && !SkipTiltBlock(tokens)) return Fail("file ends in the TILT block");

    LampLine lamp;
    double* lampTargets[] = {&lamp.lamps, &lamp.lumens, &lamp.multiplier, &lamp.vertical, &lamp.horizontal,
                             &lamp.photometricType, &lamp.units, &lamp.width, &lamp.length, &lamp.height};
    if (!ReadNumbers(tokens, lampTargets, 10)) return Fail("lamp line incomplete");
    if (std::lround(lamp.photometricType) != 1) {
        if (messages) messages->ShowMessage(kPhotometryTypeUnreadable, MsgIcon::None, MsgButtons::Ok);
        return Fail("photometry type is not C");
    }
    double ballast[3] = {};
    double* ballastTargets[] = {&ballast[0], &ballast[1], &ballast[2]};
    if (!ReadNumbers(tokens, ballastTargets, 3)) return Fail("ballast line incomplete");

    const int lampCount = ClampToInt(lamp.lamps);
    if (lampCount <= 0) return Fail("no lamps");
    if (lamp.lumens == 0) return Fail("no lumens");
    const bool absolute = lamp.lumens < 0;
    if (!(lamp.vertical >= 1 && lamp.vertical <= 100000) || !(lamp.horizontal >= 1 && lamp.horizontal <= 100000)) {
        return Fail("angle counts out of range");
    }
    const auto nV = static_cast<std::int64_t>(lamp.vertical);
    const auto nH = static_cast<std::int64_t>(lamp.horizontal);

    working.LampCount = lampCount;
    SetDimensions(working, lamp);

    double v = 0;
    for (std::int64_t i = 0; i < nV; ++i) {
        if (!tokens.Next(v)) return Fail("file ends in the vertical angles");
        lists.GammaAngles.push_back(v);
    }
    for (std::int64_t i = 0; i < nH; ++i) {
        if (!tokens.Next(v)) return Fail("file ends in the horizontal angles");
        lists.CAngles.push_back(v < -0.001 ? v + 360 : v);
    }
    const double scale = absolute ? lamp.multiplier : lamp.multiplier / (lampCount * lamp.lumens * 0.001);
    for (std::int64_t i = 0; i < nV * nH; ++i) {
        if (!tokens.Next(v)) return Fail("file ends in the candela values");
        lists.Intensities.push_back(v * scale);
    }

    const int symmetry = SymmetryOf(lists.CAngles);
    if (symmetry == 3 && !OrientMirrored(lists)) return Fail("horizontal angles neither from 90 nor from 270");
    ReadResult finished = FinishLists(lists, symmetry);
    if (!finished.ok) return finished;
    // The lamps: [LAMP] describes them, [LAMPCAT] is their catalogue number.
    LampSet set;
    set.count = lampCount;
    set.type = !keys.lamp.empty() ? keys.lamp : std::string(Trim(keys.lampCatalogue));
    set.flux = lampCount * lamp.lumens;
    set.watts = ballast[2] > 0 ? ballast[2] : 0;
    if (absolute) {
        // Absolute photometry gives candelas of the luminaire: taken per
        // 1000 lm of its own integrated flux (a light output ratio of 100 %).
        const double flux = IntegrateListFlux(lists, symmetry);
        if (!(flux > 0)) return Fail("absolute photometry without light");
        for (double& value : lists.Intensities) value *= 1000.0 / flux;
        set.flux = flux;
    }
    lists.LampSets = {set};
    working.Power = ClampToInt(set.watts + 0.5);
    working.Symmetry = symmetry;
    working.PlaneSpacing = lists.DeltaC;
    working.GammaStep = lists.DeltaGamma;
    return ReadResult::Ok();
}

ReadResult ReadIesFile(const std::string& path, CLuminaire& working, PhotometryLists& lists,
                       MessageHost* messages) {
    std::string bytes;
    if (!ReadPhotometricFile(path, bytes, messages)) return ReadResult::Fail("cannot open " + path);
    return ReadIes(bytes, working, lists, messages);
}

}  // namespace orvia::luminaires
