/*
 * Works out what a drawing needs to know of a luminaire: layer and block names, the identification
 * text, and the insertion point, rotation and scale of its block. The functions keep no state
 * between calls. CadSettingsOf copies the document's settings into a plain struct, from which the
 * insertion point takes its unit factor and height rule, so a later change in the document needs a
 * new copy.
 */
#include "cad/luminaire_block.h"

#include <cctype>

#include "cad/cad_string_ids.h"
#include "document/document.h"
#include "luminaires/luminaire.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

// The whole number a text begins with, as the C library reads it (blanks,
// a sign, digits); 0 when there is none. Held to a bound so that a long
// run of digits cannot overflow.
long LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is taken, and the index moves past it whether it is plus or minus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // A digit is added only while the value is below 100000000, so the result stays at or
        // below 999999999 and fits a long of 32 bits. Further digits are passed over.
        if (value < 100000000L) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

CadSettings CadSettingsOf(const document::COrviaDoc& doc) {
    CadSettings s;
    s.unitmm = doc.Settings.Unitmm;
    s.dxfScale = doc.Header().DxfScale;
    s.export0 = doc.Settings.Export0;
    s.cylIncrement = doc.Settings.CylIncrement;
    s.blockPrefix = doc.Settings.BlockPrefix;
    return s;
}

std::string LuminairesLayer() { return LoadString(kIdsLayerLuminaires); }
std::string IsolinesLayer() { return LoadString(kIdsLayerIsolines); }
std::string GlareMarksLayer() { return LoadString(kIdsLayerGlareMarks); }
std::string TextsLayer(int quantityCode) {
    return Format("%s_%d", LoadString(kIdsLayerTexts).c_str(), quantityCode);
}

std::string LuminaireBlockName(const luminaires::CLuminaire& luminaire) {
    std::string name = luminaire.Block;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.size() < 2 ? std::string() : name;
}

std::string FormatLuminaireIdText(const std::string& label, long luminaireWorkbook, long luminaireRecord,
                                  long lampWorkbook, long lampRecord) {
    long letter = -1;
    long number = -1;
    const std::string bytes = Utf8ToCp1250(label);
    if (!bytes.empty()) {
        // The byte is taken as signed: "A" (65) gives 1, while a Windows-1250 letter above 127
        // gives a negative number, such as 0xC8, which is -56 and gives -120.
        letter = static_cast<signed char>(bytes[0]) - 64;
        const long n = LeadingNumber(bytes.substr(1));
        // "A12" gives 12. "A" alone and "A-3" both give 0, which keeps -1 for the empty label.
        number = n > 0 ? n : 0;
    }
    return Format("0 0 0 0 -50 -50 %ld %ld %ld %ld %ld %ld", letter, number, luminaireWorkbook, luminaireRecord,
                  lampWorkbook, lampRecord);
}

model::CVector GetLuminaireInsertionPoint(const CadSettings& settings, const model::CRoom& room,
                                          const model::COneLampSystem& luminaire) {
    const double k = settings.UnitFactor();
    const double z = settings.export0 ? room.Origin.z : luminaire.Position.z + room.Origin.z;
    return {(luminaire.Position.x + room.Origin.x) * k, (luminaire.Position.y + room.Origin.y) * k, z * k};
}

double GetLuminairePlanarRotation(const model::CVector& axis, const model::CVector& c0) {
    const model::CVector xAxis{1, 0, 0};
    const model::CVector n = model::CrossProduct(axis, c0);
    double r = model::VectorAngle(xAxis, n);
    // The angle has no direction, so the cross product decides the side. With the axis (0,0,-1), a
    // C0 axis along y gives 0, and one along x gives 360 - 90 = 270.
    if (model::DotProduct(model::CrossProduct(xAxis, n), axis) > 0) r = 360 - r;
    return r;
}

double GetLuminaireBlockScale(int dxfScale, const std::string& blockName) {
    double s = 100;
    const long k = blockName.size() < 5 ? 0 : LeadingNumber(blockName.substr(4));
    if ((k >= 31 && k <= 40) || (k >= 51 && k <= 56)) s = dxfScale;
    // dxfScale is a whole number, so this catches zero and negative scales.
    if (s < 0.001) s = 100;
    return s;
}

}  // namespace orvia::cad
