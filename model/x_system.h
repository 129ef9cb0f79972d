#pragma once
// An obstacle system: a regular array of boxes that obstruct and reflect
// light. Box (i, j) has the corner Origin + i*Spacing1 + j*Spacing2 and the
// edges LengthVector, WidthVector, HeightVector.
#include <cstdint>
#include <string>

#include "model/geometry.h"

namespace orvia::model {

class RecordIO;

struct CXSystem {
    std::string Name;  // "Soustava překážek %ld" with 1
    CVector Origin;
    CVector LengthVector;
    CVector WidthVector;
    CVector HeightVector;
    CVector Spacing1;
    CVector Spacing2;
    std::int32_t Count1 = 1;
    std::int32_t Count2 = 1;
    double Reflectance = 0.5;
    double Transmittance = 0;
    std::int32_t GeneralSpacing = 0;
    std::int32_t Rectangular = 1;
    std::int32_t Excluded = 0;
    std::uint32_t Colour = 0xFFFFFF;
    std::int32_t Raster = 0;  // raster system: no faces, no obstruction
    std::int32_t AuxInt1 = 0;
    std::int32_t AuxInt2 = 0;
    CVector AuxVector;
    std::int32_t AuxSwitch = 1;
    std::int32_t InCalculation = 1;  // obstructs, is point-tested, its faces reflect

    explicit CXSystem(std::uint32_t colour = 0xFFFFFF);

    bool operator==(const CXSystem&) const = default;
    void Serialize(RecordIO& io);
};

inline constexpr std::size_t kXSystemMinRecord = 1 + 8 + 16 + 8 + 6 * 24;

}  // namespace orvia::model
