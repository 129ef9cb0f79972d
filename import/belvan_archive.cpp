/*
 * Decodes the objects of a version-4 archive from one shared read position. A building reads its
 * rooms, a room its planes, windows and obstacles, and a plane its points, with ReadList handing
 * each element the same BelvanArchive. The data carries no field names, so the order of the
 * statements is the file layout, and From switches on fields that exist only from a given version.
 * Nothing here returns an error: after a failed read the lists stop growing, and the caller has to
 * check Ok before using the objects.
 */
#include "import/belvan_archive.h"

namespace orvia::import {
namespace {

// The smallest record of each class in the oldest version: what a list
// element takes at least, to bound list counts by the bytes left.
constexpr std::size_t kVectorBytes = 24;
constexpr std::size_t kPointRecord = 4 + 3 * 8;
// Sums to 189 bytes. The leading 1 is an empty text, and the colour is left out because older
// files lack it. A minimum set too high would refuse valid files; one too low only loosens the
// bound.
constexpr std::size_t kXSystemRecord = 1 + 2 * 4 + 2 * 8 + 5 * 4 + 6 * kVectorBytes;
constexpr std::size_t kWindowRecord = 1 + 2 * 4 + 8 + 4 * 4 + 4 * 8 + 6 * kVectorBytes;
// The single 4 is the count of the point list, which may be empty.
constexpr std::size_t kPlaneRecord = 1 + 2 * 4 + 8 + 5 * 4 + 3 * 8 + 4 + 5 * kVectorBytes;
// 5 * 4 are the counts of the five object lists and 3 * 2 those of the three text lists; fields
// behind a version test are left out.
constexpr std::size_t kRoomRecord = 1 + 4 + 3 * 8 + 9 * 4 + 4 + 8 + 4 * 4 + 7 * 8 + 3 * 4 + 5 * 4 + 3 * 2 + kVectorBytes;
constexpr std::size_t kTextListElement = 1;

// An object list: the count, then each element reading itself.
template <typename T>
void ReadList(BelvanArchive& ar, std::vector<T>& list, std::size_t minRecord) {
    // Needed because the project reader reuses one building for all buildings; without it, rooms
    // of the previous one would be converted again.
    list.clear();
    // With 100 bytes left, at most three 28-byte points can follow, so a count of 4 is already too
    // many.
    const std::int32_t count = ar.ListCount(minRecord);
    for (std::int32_t i = 0; i < count && ar.Ok(); ++i) {
        list.emplace_back();
        // An element whose read fails halfway stays in the list.
        list.back().Read(ar);
    }
}

}  // namespace

model::CVector BelvanArchive::Vector() {
    model::CVector v;
    v.x = Double();
    v.y = Double();
    v.z = Double();
    return v;
}

std::vector<std::string> BelvanArchive::TextList() {
    std::vector<std::string> list;
    // Text lists store their count in another form than object lists, hence ReadCount and not
    // ListCount.
    const std::uint32_t count = in.ReadCount(kTextListElement);
    for (std::uint32_t i = 0; i < count && Ok(); ++i) list.push_back(Text());
    return list;
}

void CBelvanPointCalc::Read(BelvanArchive& ar) {
    Code = ar.Int();
    Value1 = ar.Double();
    Value2 = ar.Double();
    Value3 = ar.Double();
}

void CBelvanXSystem::Read(BelvanArchive& ar) {
    Name = ar.Text();
    Count1 = ar.Int();
    Count2 = ar.Int();
    Reflectance = ar.Double();
    Transmittance = ar.Double();
    GeneralSpacing = ar.Int();
    Rectangular = ar.Int();
    Excluded = ar.Int();
    Flag1 = ar.Int();
    Flag2 = ar.Int();
    // Older files leave the member as it was; the cast keeps the bits.
    if (ar.From(kBelvanColours)) Colour = static_cast<std::uint32_t>(ar.Int());
    Position = ar.Vector();
    LengthVector = ar.Vector();
    WidthVector = ar.Vector();
    HeightVector = ar.Vector();
    Spacing1 = ar.Vector();
    Spacing2 = ar.Vector();
}

void CBelvanWindowSystem::Read(BelvanArchive& ar) {
    Name = ar.Text();
    Int1 = ar.Int();
    Int2 = ar.Int();
    Double1 = ar.Double();
    // The file's order is 3, 5, 6, 4. Sorting these lines would still read without error but swap
    // the values.
    Int3 = ar.Int();
    Int5 = ar.Int();
    Int6 = ar.Int();
    Int4 = ar.Int();
    Double2 = ar.Double();
    Double3 = ar.Double();
    Double4 = ar.Double();
    Double5 = ar.Double();
    for (model::CVector& v : Vectors) v = ar.Vector();
}

void CBelvanWorkSystem::Read(BelvanArchive& ar) {
    Name = ar.Text();
    Count1 = ar.Int();
    Count2 = ar.Int();
    Reflectance = ar.Double();
    PlaneCode = ar.Int();
    Excluded = ar.Int();
    NormalFromEdges = ar.Int();
    PlaneInt1 = ar.Int();
    PlaneInt2 = ar.Int();
    // The conversion takes these three as minimum, mean and maximum, in that order.
    Result1 = ar.Double();
    Result2 = ar.Double();
    Result3 = ar.Double();
    if (ar.From(kBelvanLateFields)) LateInt = ar.Int();
    // The number of points is independent of Count1 * Count2; the conversion compares the two
    // before placing values.
    ReadList(ar, Points, kPointRecord);
    Origin = ar.Vector();
    Edge1 = ar.Vector();
    Edge2 = ar.Vector();
    ViewDirection = ar.Vector();
    Normal = ar.Vector();
}

void CBelvanRoom::Read(BelvanArchive& ar) {
    Name = ar.Text();
    Number = ar.Int();
    Length = ar.Double();
    Width = ar.Double();
    Height = ar.Double();
    for (std::int32_t& p : Params) p = ar.Int();
    Switch = ar.Int();
    RoomDouble1 = ar.Double();
    RoomInt4 = ar.Int();
    RoomInt5 = ar.Int();
    RoomInt6 = ar.Int();
    RoomInt8 = ar.Int();
    for (double* rho : {&Ceiling, &Wall1, &Wall2, &Wall3, &Wall4, &Floor, &Reflectance7}) *rho = ar.Double();
    RoomInt3 = ar.Int();
    RoomInt1 = ar.Int();
    EnvironmentClass = ar.Int();
    // The version-dependent groups sit between fixed fields, so a wrong test here would shift
    // everything read after it.
    if (ar.From(kBelvanLateFields)) {
        ar.Skip(8);
        LateInt = ar.Int();
        LateDouble = ar.Double();
    }
    if (ar.From(kBelvanColours)) {
        RoomInt9 = ar.Int();
        for (std::uint32_t& c : Colours) c = static_cast<std::uint32_t>(ar.Int());
    }
    if (ar.From(kBelvanFirstVectors)) {
        Vector1 = ar.Vector();
        Vector2 = ar.Vector();
    }
    // Both plane lists have the same layout, so swapping them would go unnoticed here, yet only
    // Planes is converted. Lists that are not converted still have to be read, as that is how the
    // position gets past them.
    ReadList(ar, Planes2, kPlaneRecord);
    ReadList(ar, Planes, kPlaneRecord);
    ReadList(ar, Windows1, kWindowRecord);
    ReadList(ar, Windows2, kWindowRecord);
    ReadList(ar, Obstacles, kXSystemRecord);
    Levels1 = ar.TextList();
    Levels2 = ar.TextList();
    Levels3 = ar.TextList();
    Origin = ar.Vector();
}

void CBelvanBuilding::Read(BelvanArchive& ar) {
    BuildingName = ar.Text();
    BuildingInt1 = ar.Int();
    BuildingInt2 = ar.Int();
    BuildingDouble1 = ar.Double();
    BuildingDouble2 = ar.Double();
    for (std::int32_t& v : BuildingInts) v = ar.Int();
    if (ar.From(kBelvanColours)) BuildingColour = static_cast<std::uint32_t>(ar.Int());
    ReadList(ar, Rooms, kRoomRecord);
    // These follow the rooms and must be consumed for the next building to start at the right
    // byte.
    for (model::CVector& v : BuildingVectors) v = ar.Vector();
}

}  // namespace orvia::import
