#pragma once
// One luminaire of a manufacturer workbook: catalogue data, luminous
// dimensions and luminances, and the luminous-intensity table expanded to
// every whole degree of C and gamma. The calculation asks for intensities
// thousands of times per grid point, so the table is expanded once when it
// is filled and GetIntensity is a plain bilinear lookup.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "luminaires/lamp_sets.h"

namespace orvia::luminaires {

struct WorkbookAccess;

inline constexpr int kCPlaneCount = 361;     // C = 0..360 degrees; row 360 equals row 0
inline constexpr int kGammaAngleCount = 181;  // gamma = 0..180 degrees
// What the loader puts in place of a missing luminous width or height (m).
inline constexpr double kStandInDimension = 0.0001;

// 361 x 181 intensities in whole cd per 1000 lm, addressed as table[c][gamma].
// Held on the heap (about 256 KB) so that luminaires can live on the stack
// and in vectors; copies are deep. The table is allocated when it is first
// written: a luminaire that never gets one (the working luminaire of a
// file read) costs nothing, and reads all 0 until then.
class IntensityTable {
public:
    static constexpr std::size_t kSize = static_cast<std::size_t>(kCPlaneCount) * kGammaAngleCount;
    IntensityTable() = default;
    IntensityTable(const IntensityTable& other) { *this = other; }
    IntensityTable& operator=(const IntensityTable& other);
    IntensityTable(IntensityTable&&) noexcept = default;
    IntensityTable& operator=(IntensityTable&&) noexcept = default;

    int* operator[](int c) {
        // Zero-filled by value-initialisation: one memset, not a loop.
        if (!values_) values_ = std::make_unique<int[]>(kSize);
        return values_.get() + static_cast<std::ptrdiff_t>(c) * kGammaAngleCount;
    }
    const int* operator[](int c) const { return Data() + static_cast<std::ptrdiff_t>(c) * kGammaAngleCount; }
    // All 0 again.
    void Clear() { values_.reset(); }
    bool operator==(const IntensityTable& other) const { return std::equal(Data(), Data() + kSize, other.Data()); }

private:
    const int* Data() const;
    std::unique_ptr<int[]> values_;
};

// Length, width and height of a luminaire or of its luminous area (m).
struct Dimensions {
    double length = 0, width = 0, height = 0;
    bool operator==(const Dimensions&) const = default;
};

// One plane of the intensity sheet as stored, before the expansion to
// whole degrees: its C angle and its values at gamma 0, s, 2 s, ... 180 for
// the table's gamma step s (NaN where the sheet gives none). An export
// writes these, so that values between whole degrees do not drift.
struct SheetPlane {
    double c = 0;
    std::vector<double> values;
};

class CLuminaire {
public:
    std::int32_t RecordNo = -1;
    std::string Type;
    std::string Name;
    std::string Protection;
    std::string Block;
    double Length = 0, Width = 0, Height = 0;           // metres
    double LumLength = 0, LumWidth = 0, LumHeight = 0;  // metres
    double CodeValue = 0;
    std::string Source;
    std::int32_t SourceSubgroup = 0;
    std::int32_t LampCount = 0;
    std::int32_t Power = 0;
    std::int32_t Efficiency = 0;
    std::int32_t WorkbookNo = 0;
    IntensityTable Intensity;
    int MaxIntensity = 0;
    int Luminance[2][5] = {};  // C0 plane, then C90 plane, at gamma 45, 55, 65, 75, 85
    int Symmetry = 0;          // 0 none, 1 rotational, 2 about C0-C180, 3 about C90-C270, 4 both
    int MaintenanceCategory = 0;
    int ShieldingAngle1 = 0, ShieldingAngle2 = 0;
    int LuminanceComputed = 0;
    int ShapeFlag = 0;  // 1: width taken from the length (round), 2: height as well
    std::string LegendMark;
    std::int32_t Code = 0;
    std::string Line11Text;
    double PlaneSpacing = 30;
    double GammaStep = 5;
    std::string Picture;
    double ScaleFactor = 1.0;
    // The dimensions as the catalogue row gives them (0 for a missing
    // field), before the loader's stand-ins above: what an export writes.
    Dimensions CatalogueOverall;
    Dimensions CatalogueLuminous;
    // The lamp sets the photometry was measured with ("ImportLamp"), kept
    // by an import; empty for a catalogue luminaire.
    std::vector<LampSet> LampSets;
    // The stored planes of the intensity sheet (empty for a table filled
    // another way).
    std::vector<SheetPlane> SheetPlanes;
    // Cache bookkeeping of the document: 1 while a shown room uses the entry.
    int Used = 1;

    // Loads record `record` of manufacturer workbook `workbook` (which must
    // have been verified in this run); 1 loaded, 0 failed after the message
    // when show is 1. A failed load leaves the object partly filled.
    int LoadFromDatabase(const WorkbookAccess& access, long workbook, long record, int show);

    // Record number of the luminaire with that `Tamsel` code in the
    // workbook: 0 when the file, sheet or code is missing (after the
    // message, always shown), -1 when its record number cannot be read.
    static long FindRecordByCode(const WorkbookAccess& access, long workbook, long code);

    // Interpolated intensity in cd per 1000 lm; C in 0..360 and gamma in
    // 0..180 degrees (values outside are clamped). No allocation.
    double GetIntensity(double c, double gamma) const;

    // Flux of the table in per cent of 1000 lm (the light output ratio when
    // the table is in cd per 1000 lm), summed over every 1-degree cell.
    double ComputeFlux() const;

    // Whether the catalogue gives a luminous area: a luminous length beyond
    // the loader's 0.1 mm stand-in. Without one the luminaire has no
    // luminance of its own, and glare ratings built on it mean nothing.
    bool HasLuminousArea() const { return LumLength > kStandInDimension; }

    // "Type,Name,IP54,2x36W,75%".
    std::string GetDescription() const;

    // Row 360 = row 0, then the rows that the symmetry code implies.
    void ExpandSymmetry();

    // Luminances at gamma 45..85 from the stored texts ("a;b;c;d;e"); a
    // missing or empty entry is computed from the table and the luminous area.
    void ComputeLuminances(const std::string& c0Values, const std::string& c90Values);
};

}  // namespace orvia::luminaires
