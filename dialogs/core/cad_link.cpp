/*
 * Keeps the process-wide CAD link and supplies what links share: the two-point pick and text
 * cleaning.
 */
#include "dialogs/core/cad_link.h"

#include "cad/cad_string_ids.h"
#include "dialogs/core/dialog_string_ids.h"
#include "platform/string_table.h"

namespace orvia::dialogs {
namespace {

// Created on first use and never null, because SetCurrentCadLink replaces a null link with
// NoCadLink.
std::shared_ptr<CadLink>& Slot() {
    static std::shared_ptr<CadLink> link = std::make_shared<NoCadLink>();
    return link;
}

}  // namespace

std::optional<std::pair<model::CVector, model::CVector>> CadLink::PickTwoPoints() {
    const auto first = PickPoint(LoadString(cad::kIdsFirstPoint));
    if (!first) return std::nullopt;
    const auto second = PickPoint(LoadString(cad::kIdsRightPoint));
    if (!second) return std::nullopt;
    return std::make_pair(*first, *second);
}

Status NoCadLink::SendCommand(const std::string&) { return Status::Error(kIdsNoCadProgram); }

// The reference does not keep the link alive across a replacement.
CadLink& CurrentCadLink() { return *Slot(); }

void SetCurrentCadLink(std::shared_ptr<CadLink> link) {
    Slot() = link ? std::move(link) : std::make_shared<NoCadLink>();
}

std::string CadText(std::string text) {
    // Without the unsigned cast, bytes from 0x80 up could count as negative and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace orvia::dialogs
