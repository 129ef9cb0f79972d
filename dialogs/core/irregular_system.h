#pragma once
// The irregular luminaire system as its page edits it: the grid's columns
// and texts, a cell applied to a luminaire, and the structural operations
// "Přidat", "Odebrat" and "Do jiné" on the working copy and the room. The
// page pushes the undo snapshots and redraws; these functions only change
// the model. Every operation checks the luminaire index it is given.
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/status.h"
#include "model/room.h"

namespace orvia::dialogs {

// Columns of the grid: number, X, Y, Z, three angles, one per lighting mode.
inline constexpr int kIrregularFixedColumns = 7;
int IrregularColumnCount(const model::CRoom& room);
// Row 0: "Číslo", "X", "Y", "Z", "Úhel naklonění", "Úhel natočení",
// "Úhel otočení", then the modes' names.
std::vector<std::string> IrregularHeaders(const model::CRoom& room);
// Row index + 1 of luminaire index: its number, position in the document's
// unit, angles "%1.1lf" (from its axes), factors "%1.2lf".
std::vector<std::string> IrregularRowTexts(const model::COneLampSystem& luminaire, int index, bool millimetres);

// The current luminaire, or nullptr when the index names none.
model::COneLampSystem* CurrentLuminaire(model::CLampSystem& system);

// The system's position, axes and angles follow luminaire `index`.
void FollowLuminaire(model::CLampSystem& system, int index);

// A refused cell as its message names it: the column's header and the
// luminaire's number.
inline constexpr const char* kIrregularCellField = "%s, svítidlo %ld";
// What a typed cell takes: a position (columns 1 to 3) a number within
// ±100 km in the unit shown (a project holds no more), an angle (4 to 6)
// any number, a mode factor (7 on) a number from 0 to 1. A text that is
// not one is refused naming the column (its header) and the luminaire:
// "Chybná hodnota: X, svítidlo 3 ! Zadejte číslo od -100000000 do
// 100000000.". The number column and columns beyond the headers take
// anything (they are not applied).
Status CheckIrregularCell(const std::vector<std::string>& headers, int index, int column, const std::string& text,
                          bool millimetres);

// What cell `column` of luminaire `index` shows for the stored luminaire,
// as the grid is filled; empty for an index or column without a value.
std::string StoredCellText(const model::CLampSystem& system, int index, int column, bool millimetres);

// Applies the text of cell `column` in the row of luminaire `index`; `row`
// holds that row's texts (columns 4 to 6 are read for the angles). A tilt
// edit that leaves the straight-down position rewrites the azimuth: the
// new azimuth text is returned in azimuthText (else it stays empty).
// Nothing happens for an index without a luminaire.
void ApplyCell(model::CLampSystem& system, int index, int column, const std::vector<std::string>& row,
               bool millimetres, std::string& azimuthText);

// "Přidat": a copy of the current luminaire is appended to the working
// system and becomes current; the systems of its link group in the room get
// the same copy. false when there is no current luminaire.
bool AddLuminaire(model::CRoom& room, int systemIndex, model::CLampSystem& working);

// "Odebrat": removes the current luminaire (never the last one left), the
// index moves back when it was the last, the system follows the new
// current luminaire; the systems of the link group lose their luminaire
// with that index. false when nothing was removed.
bool RemoveLuminaire(model::CRoom& room, int systemIndex, model::CLampSystem& working);

// "Do jiné" after the chooser: the current luminaire moves into system
// `target`, which becomes irregular. The working copy is stored into the
// room after the removal, so that the room never holds the luminaire
// twice. Systems derived from the edited one lose it, systems derived
// from the target get it. false when nothing was moved.
bool MoveLuminaireTo(model::CRoom& room, int systemIndex, model::CLampSystem& working, int target);

// The chooser's list: every other system of the room that is not derived,
// as (index, name).
struct ChooserEntry {
    int index = -1;
    std::string name;
};
std::vector<ChooserEntry> ChooserEntries(const model::CRoom& room, int currentSystem);

}  // namespace orvia::dialogs
