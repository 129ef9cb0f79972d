/*
 * Shows and edits luminaires that each carry their own position, axes and mode factors. A working
 * copy of the system is edited apart from the room. For a cell, CheckIrregularCell judges the text
 * and ApplyCell then writes it without judging, so the check goes first. Adding and removing
 * change the working copy and the linked systems, but leave the edited system's entry in the room
 * to the caller; MoveLuminaireTo stores that entry itself.
 */
#include "dialogs/core/irregular_system.h"

#include <cmath>

#include "dialogs/core/aiming.h"
#include "dialogs/core/links.h"
#include "dialogs/core/numeric_input.h"
#include "model/project_repair.h"
#include "platform/format.h"

namespace orvia::dialogs {

using model::CLampSystem;
using model::COneLampSystem;

namespace {

bool ValidIndex(const CLampSystem& system, int index) {
    return index >= 0 && index < static_cast<int>(system.Luminaires.size());
}

void SetAngles(CLampSystem& system, const model::AimingAngles& a) {
    system.Tilt = a.Tilt;
    system.Heading = a.Heading;
    system.Rotation = a.Rotation;
}

}  // namespace

int IrregularColumnCount(const model::CRoom& room) {
    return kIrregularFixedColumns + static_cast<int>(room.Modes.size());
}

std::vector<std::string> IrregularHeaders(const model::CRoom& room) {
    std::vector<std::string> headers = {"Číslo", "X", "Y", "Z", "Úhel naklonění", "Úhel natočení", "Úhel otočení"};
    for (const model::CLampState& mode : room.Modes) headers.push_back(mode.Name);
    return headers;
}

std::vector<std::string> IrregularRowTexts(const COneLampSystem& luminaire, int index, bool millimetres) {
    // The luminaire keeps axes, not angles, so the angles shown are worked out anew for each row.
    const model::AimingAngles a = model::AnglesFromAxes(luminaire.OpticalAxis, luminaire.C0Axis);
    std::vector<std::string> row = {Format("%ld", static_cast<long>(index + 1)),
                                    FormatLength(luminaire.Position.x, millimetres),
                                    FormatLength(luminaire.Position.y, millimetres),
                                    FormatLength(luminaire.Position.z, millimetres),
                                    Format("%1.1lf", a.Tilt),
                                    Format("%1.1lf", a.Heading),
                                    Format("%1.1lf", a.Rotation)};
    for (double factor : luminaire.ModeFactors) row.push_back(Format("%1.2lf", factor));
    return row;
}

COneLampSystem* CurrentLuminaire(CLampSystem& system) {
    if (!ValidIndex(system, system.SelectedLuminaire)) return nullptr;
    return &system.Luminaires[static_cast<std::size_t>(system.SelectedLuminaire)];
}

void FollowLuminaire(CLampSystem& system, int index) {
    // An index without a luminaire leaves the system and its selection as they were.
    if (!ValidIndex(system, index)) return;
    system.SelectedLuminaire = index;
    const COneLampSystem& one = system.Luminaires[static_cast<std::size_t>(index)];
    system.Origin = one.Position;
    system.OpticalAxis = one.OpticalAxis;
    system.C0Axis = one.C0Axis;
    // Angles are derived from the axes just copied, so the system's two descriptions of the
    // direction agree.
    SetAngles(system, model::AnglesFromAxes(one.OpticalAxis, one.C0Axis));
}

Status CheckIrregularCell(const std::vector<std::string>& headers, int index, int column, const std::string& text,
                          bool millimetres) {
    if (column < 1 || column >= static_cast<int>(headers.size())) return Status::Ok();
    NumberRule rule = NumberRule::AnyNumber();
    if (column <= 3) {
        // The bound is kept in metres and the text is in the unit shown, so millimetres need a
        // bound a thousand times larger.
        const double longest = millimetres ? model::kMaxLength * 1000 : model::kMaxLength;
        rule = NumberRule::Between(-longest, longest);
    } else if (column >= kIrregularFixedColumns) {
        rule = NumberRule::Between(0, 1);
    }
    // Only the status matters here; ApplyCell reads the number again from the row.
    double unused = 0;
    const std::string field =
        Format(kIrregularCellField, headers[static_cast<std::size_t>(column)].c_str(), static_cast<long>(index + 1));
    return ReadByRule(text, field, rule, unused);
}

std::string StoredCellText(const CLampSystem& system, int index, int column, bool millimetres) {
    if (!ValidIndex(system, index)) return {};
    const std::vector<std::string> texts =
        IrregularRowTexts(system.Luminaires[static_cast<std::size_t>(index)], index, millimetres);
    return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                   : std::string();
}

void ApplyCell(CLampSystem& system, int index, int column, const std::vector<std::string>& row, bool millimetres,
               std::string& azimuthText) {
    // Cleared before the first return, so that a caller never finds the azimuth of an earlier
    // edit.
    azimuthText.clear();
    if (!ValidIndex(system, index) || column < 1 || column >= static_cast<int>(row.size())) return;
    COneLampSystem& one = system.Luminaires[static_cast<std::size_t>(index)];
    const double value = StrToDouble(row[static_cast<std::size_t>(column)]);
    if (column <= 3) {
        // The model holds metres: 2500 typed in millimetres is stored as 2.5.
        const double metres = millimetres ? value * 0.001 : value;
        // Picks the coordinate once, so that the luminaire and the system's origin receive the
        // same one. The system is written whichever luminaire index names, so index should be the
        // current one.
        double model::CVector::*axis = column == 1 ? &model::CVector::x : column == 2 ? &model::CVector::y : &model::CVector::z;
        one.Position.*axis = metres;
        system.Origin.*axis = metres;
        return;
    }
    if (column <= 6) {
        // The axes depend on all three angles together, so an edit of one needs the texts of the
        // other two, up to column 6.
        if (row.size() < 7) return;
        const double tilt = StrToDouble(row[4]);
        double azimuth = StrToDouble(row[5]);
        const double rotation = StrToDouble(row[6]);
        // system.Tilt still holds the tilt before the edit, because SetAngles runs only at the
        // end. Going from 0 to 30 recomputes the azimuth; going from 30 to 40 keeps the one in the
        // row.
        if (column == 4 && std::abs(system.Tilt) < 0.1 && std::abs(tilt) > 0.1) {
            azimuth = AzimuthAfterTiltEdit(system.Tilt, tilt, azimuth, rotation);
            azimuthText = Format("%1.1lf", azimuth);
        }
        const model::AimingAxes axes = model::AxesFromAngles(tilt, azimuth, rotation);
        one.OpticalAxis = axes.OpticalAxis;
        one.C0Axis = axes.C0Axis;
        system.OpticalAxis = axes.OpticalAxis;
        system.C0Axis = axes.C0Axis;
        SetAngles(system, {tilt, azimuth, rotation});
        return;
    }
    // Column 8 is factor 1, the second mode. A column past the luminaire's factors changes
    // nothing.
    const std::size_t k = static_cast<std::size_t>(column - kIrregularFixedColumns);
    if (k < one.ModeFactors.size()) one.ModeFactors[k] = value;
}

bool AddLuminaire(model::CRoom& room, int systemIndex, CLampSystem& working) {
    const COneLampSystem* current = CurrentLuminaire(working);
    if (current == nullptr) return false;
    // current points into the vector that push_back may reallocate, and the luminaire is needed
    // again for the linked systems, so it is copied first.
    const COneLampSystem copy = *current;
    working.Luminaires.push_back(copy);
    working.SelectedLuminaire = static_cast<int>(working.Luminaires.size()) - 1;
    // The edited system is skipped because its change is in the working copy; adding here too
    // would give it the luminaire twice once the copy is stored.
    for (int member : LinkGroup(room, systemIndex, working))
        if (member != systemIndex) room.LampSystems[static_cast<std::size_t>(member)].Luminaires.push_back(copy);
    return true;
}

namespace {

// Removes luminaire r of the working copy and lets the system follow the
// luminaire that now has the index.
void RemoveFromWorking(CLampSystem& working, int r) {
    working.Luminaires.erase(working.Luminaires.begin() + r);
    int current = working.SelectedLuminaire;
    // Of three luminaires, removing index 2 moves the selection to 1, while removing index 0 keeps
    // 0, now the former second one.
    if (current >= static_cast<int>(working.Luminaires.size())) current = static_cast<int>(working.Luminaires.size()) - 1;
    working.SelectedLuminaire = current;
    if (const COneLampSystem* now = CurrentLuminaire(working)) {
        working.Origin = now->Position;
        working.OpticalAxis = now->OpticalAxis;
        working.C0Axis = now->C0Axis;
    }
}

void RemoveIndex(CLampSystem& system, int r) {
    // A linked system may hold fewer luminaires than the edited one; without an entry at r it
    // stays unchanged.
    if (r >= 0 && r < static_cast<int>(system.Luminaires.size())) system.Luminaires.erase(system.Luminaires.begin() + r);
}

}  // namespace

bool RemoveLuminaire(model::CRoom& room, int systemIndex, CLampSystem& working) {
    if (working.Luminaires.size() < 2 || CurrentLuminaire(working) == nullptr) return false;
    // Saved before the removal, which may move SelectedLuminaire; the linked systems must lose the
    // old index.
    const int r = working.SelectedLuminaire;
    RemoveFromWorking(working, r);
    for (int member : LinkGroup(room, systemIndex, working))
        if (member != systemIndex) RemoveIndex(room.LampSystems[static_cast<std::size_t>(member)], r);
    return true;
}

bool MoveLuminaireTo(model::CRoom& room, int systemIndex, CLampSystem& working, int target) {
    const int count = static_cast<int>(room.LampSystems.size());
    if (working.Luminaires.size() < 2 || CurrentLuminaire(working) == nullptr) return false;
    // The edited system cannot be its own target. These tests come before the first change, so a
    // refused move leaves both room and working copy untouched.
    if (target < 0 || target >= count || target == systemIndex || systemIndex < 0 || systemIndex >= count) return false;
    const int r = working.SelectedLuminaire;
    // Taken before the removal, after which index r names another luminaire or none.
    const COneLampSystem copy = working.Luminaires[static_cast<std::size_t>(r)];
    RemoveFromWorking(working, r);
    // Stores the whole working copy, so other edits pending in it reach the room as well.
    room.LampSystems[static_cast<std::size_t>(systemIndex)] = working;
    CLampSystem& chosen = room.LampSystems[static_cast<std::size_t>(target)];
    chosen.Luminaires.push_back(copy);
    chosen.Irregular = 1;
    // Derived systems are found by their LinkSource. Source and target differ, so a system matches
    // at most one of the two cases: it either loses entry r or gains the copy.
    for (int i = 0; i < count; ++i) {
        CLampSystem& other = room.LampSystems[static_cast<std::size_t>(i)];
        if (i == systemIndex || i == target) continue;
        if (other.LinkSource == systemIndex) RemoveIndex(other, r);
        if (other.LinkSource == target) other.Luminaires.push_back(copy);
    }
    return true;
}

std::vector<ChooserEntry> ChooserEntries(const model::CRoom& room, int currentSystem) {
    std::vector<ChooserEntry> entries;
    for (std::size_t i = 0; i < room.LampSystems.size(); ++i) {
        const CLampSystem& s = room.LampSystems[i];
        if (static_cast<int>(i) == currentSystem || s.LinkSource >= 0) continue;
        // The room index travels with the name because skipped systems shift the list: with system
        // 1 of three independent ones current, the second entry is system 2.
        entries.push_back({static_cast<int>(i), s.Name});
    }
    return entries;
}

}  // namespace orvia::dialogs
