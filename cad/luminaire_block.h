#pragma once
// How luminaires and results appear in a drawing: the fixed layers, the
// block named after the luminaire's database entry, the identification
// text that a later import reads back, and where and how a block is
// inserted. Shared by the DXF and script files and every drawing channel.
#include <string>

#include "cad/block_attributes.h"
#include "model/geometry.h"
#include "model/lamp_system.h"
#include "model/room.h"

namespace orvia::document {
class COrviaDoc;
}
namespace orvia::luminaires {
class CLuminaire;
}

namespace orvia::cad {

// The document settings the drawing exchange reads.
struct CadSettings {
    int unitmm = 1;     // 1: drawing units are millimetres (lengths times 1000)
    int dxfScale = 50;  // size of texts and marks, drawing units
    int export0 = 0;    // 1: blocks are inserted at the room's floor height
    double cylIncrement = 30;  // degrees between the edges of a round luminaire
    std::string blockPrefix = "PKN";

    double UnitFactor() const { return unitmm == 1 ? 1000.0 : 1.0; }
};
CadSettings CadSettingsOf(const document::COrviaDoc& doc);

std::string LuminairesLayer();  // "KVX_LUMINAIRES"
std::string IsolinesLayer();    // "KVX_IZO"
std::string GlareMarksLayer();  // "KVX_GLAREMARKS"
// The layer of a task area's value labels: "KVX_TEXTS_<quantity code>".
std::string TextsLayer(int quantityCode);

// The block of a cached luminaire without trailing blanks; empty when the
// database defines none (a name shorter than 2 characters).
std::string LuminaireBlockName(const luminaires::CLuminaire& luminaire);

// "0 0 0 0 -50 -50 <letter> <number> <luminaire workbook> <record>
// <light-source workbook> <record>"; the letter is the label's first
// character minus 64, the number what follows it when above 0; both -1
// for an empty label.
std::string FormatLuminaireIdText(const std::string& label, long luminaireWorkbook, long luminaireRecord,
                                  long lampWorkbook, long lampRecord);

// Room origin plus the luminaire's position (at the origin's height with
// export0), in drawing units.
model::CVector GetLuminaireInsertionPoint(const CadSettings& settings, const model::CRoom& room,
                                          const model::COneLampSystem& luminaire);

// The block's rotation in the plan, 0 to 360 degrees, from the optical and
// C0 axes.
double GetLuminairePlanarRotation(const model::CVector& axis, const model::CVector& c0);

// 100, or dxfScale for the blocks numbered 31-40 and 51-56 (the number is
// read from the name's fifth character on); 100 again for a scale below 0.001.
double GetLuminaireBlockScale(int dxfScale, const std::string& blockName);

}  // namespace orvia::cad
