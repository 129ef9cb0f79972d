/*
 * Parses EULUMDAT text strictly in line order: header, lamp sets, direct ratios, angles, then
 * intensities. All steps take lines from one shared cursor, so a read too many or too few shifts
 * everything after it. Numbers from the header decide how many angles and values follow. Once all
 * values are in, the lists are finished, and absolute photometry is scaled last. A failure on the
 * way can leave the luminaire and the lists partly filled, so callers must check the result before
 * using them.
 */
#include "luminaires/eulumdat_reader.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "luminaires/file_bytes.h"
#include "luminaires/text_fields.h"
#include "luminaires/text_lines.h"
#include "platform/cp1250.h"

namespace orvia::luminaires {
namespace {

// Header and lamp values that later steps need. firstLampCount keeps the sign from the file,
// because a negative count is what tells Run to scale absolute photometry.
struct Header {
    int symmetry = 0;
    int mc = 0;
    double deltaC = 0;
    int ng = 0;
    double conversion = 1.0;
    int firstLampCount = 0;
    double firstLampFlux = 0;
};

// Number of stored C planes for the symmetry code (block 30).
std::int64_t StoredPlaneCount(const Header& h) {
    std::int64_t p;
    switch (h.symmetry) {
    case 1: p = 1; break;
    case 2:
    case 3: p = h.mc / 2 + 1; break;
    case 4: p = h.mc / 4 + 1; break;
    default: p = h.mc; break;
    }
    // The spacing may imply more planes than Mc does, and then the larger count wins: Mc 1 with Dc
    // 15 and symmetry 4 gives 1/4 + 1 = 1 from Mc but 24/4 + 1 = 7 from the spacing. The added
    // 0.001 keeps a quotient of 23.9999 from being cut to 23.
    if (h.deltaC > 0.001) {
        const std::int64_t d = static_cast<std::int64_t>(360.0 / h.deltaC + 0.001);
        const std::int64_t e = (h.symmetry == 2 || h.symmetry == 3) ? d / 2 + 1 : d;
        const std::int64_t alternative = h.symmetry == 1 ? 1 : (h.symmetry == 4 ? e / 4 + 1 : e);
        if (alternative > p) p = alternative;
    }
    return p;
}

// C angles of the stored planes, rising: the first ones of block 28, or for
// symmetry 3 those from C270 round to C90 (C0..C90 as 360..450). When
// block 28 does not name them they are made from line 5's spacing.
bool StoredPlaneAngles(const Header& h, const std::vector<double>& all, std::int64_t count,
                       std::vector<double>& out) {
    out.clear();
    if (h.symmetry == 1) {
        out.push_back(0);
        return true;
    }
    const bool cyclic = h.symmetry == 3;
    std::size_t start = 0;
    bool found = !cyclic;
    // Symmetry 3 needs C270 as its starting plane. If block 28 lacks it, found stays false and the
    // angles are built from the spacing instead.
    if (cyclic) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (std::fabs(all[i] - 270) < 0.01) {
                start = i;
                found = true;
                break;
            }
        }
    }
    if (found && static_cast<std::int64_t>(all.size()) >= count) {
        double previous = -1e300;
        for (std::int64_t k = 0; k < count; ++k) {
            double a = all[(start + static_cast<std::size_t>(k)) % all.size()];
            // Keeps the angles rising when the index wraps past the end of block 28. With 24
            // planes of 15 degrees the 13 stored ones run 270 to 345, then 0 becomes 360, and so
            // on until 90 becomes 450.
            if (cyclic && a <= previous) a += 360;
            out.push_back(a);
            previous = a;
        }
        return true;
    }
    // Block 28 was no help, so a usable spacing is required; otherwise the caller gets false and
    // Run rejects the file.
    if (!(h.deltaC > 0.001) || count > 3601) return false;
    const double first = cyclic ? 270 : 0;
    for (std::int64_t k = 0; k < count; ++k) out.push_back(first + static_cast<double>(k) * h.deltaC);
    return true;
}

// Walks the lines once and writes straight into the caller's luminaire and lists, which it holds
// by reference and which must outlive it. Each small field reader consumes exactly one line and
// returns false when no line is left.
class Reader {
public:
    Reader(std::string_view bytes, CLuminaire& working, PhotometryLists& lists)
        : lines_(bytes), working_(working), lists_(lists) {}

    ReadResult Run();

private:
    bool Line(std::string_view& line) { return lines_.Next(line); }
    bool Skip(int count) {
        std::string_view unused;
        for (int i = 0; i < count; ++i) {
            if (!Line(unused)) return false;
        }
        return true;
    }
    bool Int(int& value) {
        std::string_view line;
        if (!Line(line)) return false;
        value = ParseLeadingInt(line);
        return true;
    }
    bool Real(double& value) {
        std::string_view line;
        if (!Line(line)) return false;
        value = ParseLeadingDouble(line);
        return true;
    }
    bool RealComma(double& value) {
        std::string_view line;
        if (!Line(line)) return false;
        value = ParseLeadingDoubleComma(line);
        return true;
    }
    bool Text(std::string& value) {
        std::string_view line;
        if (!Line(line)) return false;
        value = Cp1250ToUtf8(line);
        return true;
    }
    bool ReadHeader();
    bool ReadLampSets();

    TextLines lines_;
    CLuminaire& working_;
    PhotometryLists& lists_;
    Header h_;
};

bool Reader::ReadHeader() {
    double ignored = 0;
    // The short-circuit chain reads the lines in file order, so its terms must not be rearranged.
    // The gamma step is read into ignored only to move on; the step kept later comes from the
    // finished lists.
    if (!Skip(2) || !Int(h_.symmetry) || !Int(h_.mc) || !RealComma(h_.deltaC) || !Int(h_.ng) ||
        !RealComma(ignored) || !Skip(1)) {
        return false;
    }
    if (!Text(working_.Name) || !Text(working_.Type) || !Text(working_.Line11Text) || !Skip(1)) return false;
    double* dims[] = {&working_.Length, &working_.Width, &working_.Height,
                      &working_.LumLength, &working_.LumWidth, &working_.LumHeight};
    for (double* d : dims) {
        if (!Real(*d)) return false;
    }
    double efficiency = 0;
    // The four skipped lines are the luminous heights in the other three C directions and the
    // downward flux fraction.
    if (!Skip(4) || !Real(efficiency) || !Real(h_.conversion) || !Skip(1)) return false;
    working_.Efficiency = ClampToInt(efficiency);
    // The factor converts the stored values into cd per 1000 lm; files that
    // leave it 0 mean "as stored".
    if (!(h_.conversion > 0)) h_.conversion = 1.0;
    working_.Symmetry = h_.symmetry;
    return true;
}

bool Reader::ReadLampSets() {
    int sets = 0;
    if (!Int(sets)) return false;
    // A set count of zero or less reads no sets and still succeeds; firstLampCount then stays 0
    // and the values count as relative.
    for (int i = 0; i < sets; ++i) {
        int count = 0;
        LampSet set;
        if (!Int(count) || !Text(set.type) || !Real(set.flux) || !Text(set.colour) || !Text(set.rendering) ||
            !Real(set.watts)) {
            return false;
        }
        // A negative count marks absolute photometry; the values are made
        // relative below, so the set keeps the number of lamps (negated in
        // double: the count a file gives may be the lowest int).
        set.count = count < 0 ? ClampToInt(-static_cast<double>(count)) : count;
        lists_.LampSets.push_back(set);
        // Only the first set supplies the luminaire's own count and power. LampCount takes the
        // signed number for now, and Run turns it positive after scaling.
        if (i == 0) {
            h_.firstLampCount = count;
            h_.firstLampFlux = set.flux;
            working_.LampCount = count;
            working_.Power = ClampToInt(set.watts);
        }
    }
    return true;
}

ReadResult Reader::Run() {
    if (!ReadHeader()) return ReadResult::Fail("file ends in the header");
    // Must come before the planes are counted, since StoredPlaneCount would treat an unknown code
    // like symmetry 0.
    if (h_.symmetry < 0 || h_.symmetry > 4) return ReadResult::Fail("symmetry code outside 0 to 4");
    if (!ReadLampSets()) return ReadResult::Fail("file ends in the lamp sets");
    if (!Skip(10)) return ReadResult::Fail("file ends in the direct ratios");

    std::vector<double> allC;
    for (int i = 0; i < h_.mc; ++i) {
        double c = 0;
        if (!RealComma(c)) return ReadResult::Fail("file ends in the C angles");
        allC.push_back(c);
    }
    std::vector<double> gammas;
    for (int i = 0; i < h_.ng; ++i) {
        double g = 0;
        if (!RealComma(g)) return ReadResult::Fail("file ends in the gamma angles");
        // Starting from -1 lets a first angle of 0 pass. After that every angle must exceed the
        // one before, so duplicates are refused too.
        const double largest = gammas.empty() ? -1.0 : gammas.back();
        if (!(g > largest)) return ReadResult::Fail("gamma angles not rising");
        gammas.push_back(g);
    }

    const std::int64_t planes = StoredPlaneCount(h_);
    std::vector<double> values;
    // Values are stored plane by plane, so sample q of plane p sits at p * Ng + q; 7 planes of 37
    // gammas give 259 values.
    for (std::int64_t p = 0; p < planes && h_.ng > 0; ++p) {
        for (int q = 0; q < h_.ng; ++q) {
            double v = 0;
            if (!Real(v)) return ReadResult::Fail("file ends in the intensities");
            values.push_back(v * h_.conversion);
        }
    }

    lists_.GammaAngles = std::move(gammas);
    lists_.Intensities = std::move(values);
    if (!StoredPlaneAngles(h_, allC, planes, lists_.CAngles)) return ReadResult::Fail("C angles of the stored planes unknown");
    for (auto& row : working_.Luminance) {
        for (int& v : row) v = 0;
    }
    // Needs angles and intensities in place, and must come before the code below, which changes or
    // reads the finished lists.
    ReadResult finished = FinishLists(lists_, h_.symmetry);
    if (!finished.ok) return finished;
    if (h_.symmetry == 1) {
        // One stored plane has no step of its own; block 28 still tells the
        // plane spacing the file was measured with.
        const StepInfo steps = TrackSteps(allC);
        // Angles 0, 15, 30 and so on give a DeltaC of 15. The 1e-6 admits a 0.1 step that floating
        // point puts slightly lower; a step outside the range leaves DeltaC as it was.
        if (steps.smallest >= 0.1 - 1e-6 && steps.smallest < 10000) lists_.DeltaC = steps.smallest;
    }

    if (h_.firstLampCount < 0) {
        // Absolute photometry: the values are candelas of the luminaire; the
        // lamp set's flux (or, without it, the integrated flux) turns them
        // into cd per 1000 lm.
        const double flux = h_.firstLampFlux > 0 ? h_.firstLampFlux : IntegrateListFlux(lists_, h_.symmetry);
        if (!(flux > 0)) return ReadResult::Fail("absolute photometry without flux");
        // With a flux of 2000 lm the factor is 0.5, so 300 cd become 150 cd per 1000 lm.
        for (double& v : lists_.Intensities) v *= 1000.0 / flux;
        working_.LampCount = ClampToInt(-static_cast<double>(h_.firstLampCount));
    }
    working_.PlaneSpacing = lists_.DeltaC;
    working_.GammaStep = lists_.DeltaGamma;
    return ReadResult::Ok();
}

}  // namespace

ReadResult ReadEulumdat(std::string_view bytes, CLuminaire& working, PhotometryLists& lists) {
    Reader reader(bytes, working, lists);
    return reader.Run();
}

ReadResult ReadEulumdatFile(const std::string& path, CLuminaire& working, PhotometryLists& lists,
                            MessageHost* messages) {
    std::string bytes;
    // Only a file that cannot be read is reported through the message host; parsing errors come
    // back solely in the result.
    if (!ReadPhotometricFile(path, bytes, messages)) return ReadResult::Fail("cannot open " + path);
    return ReadEulumdat(bytes, working, lists);
}

}  // namespace orvia::luminaires
