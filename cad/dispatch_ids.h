#pragma once
// The dispatch ids of the two automation families of CAD programs, as the
// programs publish them: the AutoCAD-type objects (also the second family,
// whose selection-set collection takes Add under another id) and the
// IntelliCAD-type objects. Our calls and the fake CAD of the tests both
// use these names, so that a wrong id cannot hide in two places.
#include <cstdint>

namespace orvia::cad::acad {

// Application.
inline constexpr std::int32_t kVisible = 0x1;         // property put
inline constexpr std::int32_t kActiveDocument = 0x5;  // property get
// Document.
inline constexpr std::int32_t kModelSpace = 0x1;
inline constexpr std::int32_t kLayers = 0x7;
inline constexpr std::int32_t kActiveLayer = 0x18;  // property put
inline constexpr std::int32_t kSelectionSets = 0x20;
inline constexpr std::int32_t kActiveSelectionSet = 0x21;
inline constexpr std::int32_t kDocumentName = 0x22;
inline constexpr std::int32_t kUtility = 0x29;
inline constexpr std::int32_t kGetVariable = 0x33;
inline constexpr std::int32_t kSendCommand = 0x3F;
// Layer collection and layer.
inline constexpr std::int32_t kItem = 0x0;
inline constexpr std::int32_t kCount = 0x1;
inline constexpr std::int32_t kLayersAdd = 0x2;
inline constexpr std::int32_t kLayerName = 0x6;
// Selection-set collection and selection set.
inline constexpr std::int32_t kSelectionSetsAdd = 0x2;
inline constexpr std::int32_t kSelectionSetsAddSecondFamily = 0x4;
inline constexpr std::int32_t kSelectionCount = 0x1;
inline constexpr std::int32_t kSelectionErase = 0x4;
inline constexpr std::int32_t kSelectionClear = 0x9;
inline constexpr std::int32_t kSelect = 0xA;
inline constexpr std::int32_t kSelectionDelete = 0xE;
// Select's first argument: the mode that takes the drawing's last object.
inline constexpr std::int32_t kSelectModeLast = 4;
// Model space.
inline constexpr std::int32_t kAddText = 0x624;
inline constexpr std::int32_t kInsertBlock = 0x62A;
inline constexpr std::int32_t kAddLine = 0x62D;
// Entities.
inline constexpr std::int32_t kObjectName = 0x401;
inline constexpr std::int32_t kRotate = 0x50A;
inline constexpr std::int32_t kRotate3D = 0x50B;
inline constexpr std::int32_t kUpdate = 0x510;
inline constexpr std::int32_t kPolylineCoordinate = 0xE;
// Block reference.
inline constexpr std::int32_t kInsertionPoint = 0x1;
inline constexpr std::int32_t kNormal = 0x3;
inline constexpr std::int32_t kRotation = 0x4;
inline constexpr std::int32_t kGetAttributes = 0x9;
inline constexpr std::int32_t kHasAttributes = 0xB;
// Attribute reference.
inline constexpr std::int32_t kTagString = 0x9;
inline constexpr std::int32_t kTextString = 0xC;
// Utility.
inline constexpr std::int32_t kGetCorner = 0x6002000D;
inline constexpr std::int32_t kGetDistance = 0x6002000E;
inline constexpr std::int32_t kGetPoint = 0x60020010;

}  // namespace orvia::cad::acad

namespace orvia::cad::icad {

// Application.
inline constexpr std::int32_t kActiveDocument = 0x60020000;
inline constexpr std::int32_t kLibrary = 0x6002000D;  // the point factory
inline constexpr std::int32_t kVisible = 0x60020019;
inline constexpr std::int32_t kRunCommand = 0x60020027;
// Point factory and point.
inline constexpr std::int32_t kNewPoint = 0x60020002;
inline constexpr std::int32_t kX = 0x60020003;
inline constexpr std::int32_t kY = 0x60020005;
inline constexpr std::int32_t kZ = 0x60020007;
// Document.
inline constexpr std::int32_t kActiveLayer = 0x60020003;  // property put
inline constexpr std::int32_t kLayers = 0x60020014;
inline constexpr std::int32_t kSelectionSets = 0x60020017;
inline constexpr std::int32_t kModelSpace = 0x6002001C;
inline constexpr std::int32_t kDocumentName = 0x60020021;
inline constexpr std::int32_t kUtility = 0x60020030;
inline constexpr std::int32_t kGetVariable = 0x6002003B;
// Collections (layers, selection sets, attributes, selection set items).
inline constexpr std::int32_t kItem = 0x0;
inline constexpr std::int32_t kAdd = 0x60020004;
// Selection set.
inline constexpr std::int32_t kSelectionCount = 0x60020001;
inline constexpr std::int32_t kSelectionClear = 0x6002000F;
inline constexpr std::int32_t kSelect = 0x60020015;
// Model space.
inline constexpr std::int32_t kAddLine = 0x6002001B;
inline constexpr std::int32_t kAddText = 0x60020024;
inline constexpr std::int32_t kInsertBlock = 0x6002002A;
// Entities.
inline constexpr std::int32_t kEntityName = 0x60030002;
inline constexpr std::int32_t kRotate = 0x60030016;
inline constexpr std::int32_t kRotate3D = 0x60030017;
inline constexpr std::int32_t kUpdate = 0x6003001A;
// Block insert.
inline constexpr std::int32_t kInsertionPoint = 0x60040000;
inline constexpr std::int32_t kHasAttributes = 0x60040006;
inline constexpr std::int32_t kRotation = 0x60040007;
inline constexpr std::int32_t kAttributes = 0x60040010;
// Attribute.
inline constexpr std::int32_t kTagString = 0x6004001A;
inline constexpr std::int32_t kTextString = 0x60040022;
// Utility.
inline constexpr std::int32_t kGetCorner = 0x6002000D;
inline constexpr std::int32_t kGetDistance = 0x6002000E;
inline constexpr std::int32_t kGetPoint = 0x60020014;

}  // namespace orvia::cad::icad
