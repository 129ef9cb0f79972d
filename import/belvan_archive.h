#pragma once
// The daylight program's version-4 project classes, as far as Orvia reads
// them: buildings, rooms, window systems, calculation planes, obstacle
// systems and calculation points, each with its defaults and its read order
// for the file versions 3999 to 4002. Orvia only reads these archives.
//
// Reading goes through the bounded archive reader: every count is checked
// against the bytes left before anything is allocated (each list element
// takes at least its smallest record), so a damaged file fails instead of
// exhausting memory. The first failure sticks; the caller checks Ok() once.
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "platform/archive.h"

namespace orvia::import {

inline constexpr std::int32_t kBelvanFirstVectors = 4000;  // room vectors
inline constexpr std::int32_t kBelvanLateFields = 4001;    // late room and plane fields
inline constexpr std::int32_t kBelvanColours = 4002;       // colours, project texts
inline constexpr std::int32_t kBelvanNewestVersion = 4002;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// The reader with the file's version, which every class tests.
class BelvanArchive {
public:
    BelvanArchive(ArchiveReader& reader, std::int32_t version) : in(reader), version_(version) {}
    bool From(std::int32_t version) const { return version_ >= version; }

    std::int32_t Int() { return in.ReadInt(); }
    double Double() { return in.ReadDouble(); }
    std::string Text() { return in.ReadTextAnyWidth(); }
    model::CVector Vector();
    std::vector<std::string> TextList();
    // An object list's count: an int32 the bytes left can hold at
    // minRecord bytes an element.
    std::int32_t ListCount(std::size_t minRecord) { return in.ReadIntCount(minRecord); }
    void Skip(std::size_t bytes) { in.Skip(bytes); }
    bool Ok() const { return in.Ok(); }

    ArchiveReader& in;

private:
    std::int32_t version_;
};

struct CBelvanPointCalc {
    std::int32_t Code = 0;
    double Value1 = 0;
    double Value2 = 0;
    double Value3 = 1;
    void Read(BelvanArchive& ar);
};

struct CBelvanXSystem {
    std::string Name;
    model::CVector Position, LengthVector, WidthVector, HeightVector, Spacing1, Spacing2;
    std::int32_t Count1 = 1;
    std::int32_t Count2 = 1;
    double Reflectance = 0.5;
    double Transmittance = 0;
    std::int32_t GeneralSpacing = 0;
    std::int32_t Rectangular = 1;
    std::int32_t Excluded = 0;
    std::int32_t Flag1 = 1;
    std::int32_t Flag2 = 1;
    std::uint32_t Colour = kWhite;
    void Read(BelvanArchive& ar);
};

struct CBelvanWindowSystem {
    std::string Name;
    model::CVector Vectors[6];
    std::int32_t Int1 = 1, Int2 = 1;
    double Double1 = 0.2;
    std::int32_t Int3 = 0, Int4 = 2, Int5 = 1, Int6 = 0;
    double Double2 = 0.92, Double3 = 0.8, Double4 = 1.0, Double5 = 1.0;
    void Read(BelvanArchive& ar);
};

struct CBelvanWorkSystem {
    std::string Name;
    model::CVector Origin{0, 0, 0.85};
    model::CVector Edge1{1, 0, 0};
    model::CVector Edge2{0, 1, 0};
    model::CVector ViewDirection{1, 0, 0};
    model::CVector Normal{0, 0, 1};
    std::int32_t Count1 = 0;
    std::int32_t Count2 = 0;
    double Reflectance = 0;
    std::int32_t Excluded = 0;
    std::int32_t PlaneCode = 112;
    std::int32_t PlaneInt1 = 0;
    std::int32_t NormalFromEdges = 1;
    std::int32_t PlaneInt2 = -1;
    double Result1 = 0;
    double Result2 = 0;
    double Result3 = 0;
    std::int32_t LateInt = 0;
    std::vector<CBelvanPointCalc> Points;
    void Read(BelvanArchive& ar);
};

struct CBelvanRoom {
    std::int32_t Number = 0;
    std::string Name;  // a new room is named "Místnost"
    model::CVector Origin;
    double Height = 3, Width = 6, Length = 10;
    double Ceiling = 0.7, Wall1 = 0.5, Wall2 = 0.5, Wall3 = 0.5, Wall4 = 0.5, Floor = 0.3;
    double Reflectance7 = 0.7;
    std::int32_t EnvironmentClass = 1;
    std::int32_t RoomInt1 = 1;
    std::int32_t Params[9] = {1, 1, 1, 1, 1, 0, 0, 0, 1};
    std::vector<std::string> Levels1, Levels2, Levels3;
    std::int32_t Switch = 1;
    double RoomDouble1 = 2.0;
    std::int32_t RoomInt3 = 0;
    model::CVector Vector1, Vector2;
    std::int32_t RoomInt4 = 1, RoomInt5 = 0, RoomInt6 = 0, RoomInt8 = 1, RoomInt9 = 1;
    std::uint32_t Colours[3] = {kWhite, kWhite, kWhite};
    std::vector<CBelvanWindowSystem> Windows1, Windows2;
    std::vector<CBelvanWorkSystem> Planes, Planes2;
    std::vector<CBelvanXSystem> Obstacles;
    std::int32_t LateInt = 0;
    double LateDouble = 0;
    void Read(BelvanArchive& ar);
};

struct CBelvanBuilding : CBelvanXSystem {
    std::vector<CBelvanRoom> Rooms;
    std::string BuildingName;
    model::CVector BuildingVectors[6];
    std::int32_t BuildingInt1 = 1, BuildingInt2 = 1;
    double BuildingDouble1 = 0.5, BuildingDouble2 = 0.1;
    std::int32_t BuildingInts[5] = {0, 1, 0, 1, 1};
    std::uint32_t BuildingColour = kWhite;
    void Read(BelvanArchive& ar);
};

}  // namespace orvia::import
