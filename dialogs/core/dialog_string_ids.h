#pragma once
// String-table ids of the editing kit and of the luminaire-system editor
// (texts in platform/strings/dialogs.inc). The kit's own texts use
// 63800-63849.
namespace orvia::dialogs {

// Sheet buttons.
inline constexpr int kIdsStorno = 61458;             // "Storno"
inline constexpr int kIdsApply = 61459;              // "Použít"

// The kit's own texts.
inline constexpr int kIdsNoCadProgram = 63800;       // no CAD program answers
inline constexpr int kIdsCommandDisabled = 63801;    // --command: %d is disabled now
inline constexpr int kIdsUnknownCommand = 63802;     // --command: %s is no command

// The luminaire-system editor's own texts.
inline constexpr int kIdsTooManyLuminaires = 63803;  // %d: the most per direction
inline constexpr int kIdsRoomWithoutPlan = 63804;    // distribution in a room of length or width 0
inline constexpr int kIdsBadValue = 63805;           // %s: the field whose text is refused
// A refusal that says what the field takes (%s the field, %s the rule),
// and the rules' phrases.
inline constexpr int kIdsRefusedValue = 63806;
inline constexpr int kIdsTakesNumber = 63807;
inline constexpr int kIdsTakesAbove = 63808;         // %s: the bound
inline constexpr int kIdsTakesAtLeast = 63809;       // %s: the bound
inline constexpr int kIdsTakesBetween = 63810;       // %s, %s: the bounds
inline constexpr int kIdsTakesWholeAtLeast = 63811;  // %s: the bound
inline constexpr int kIdsTakesWholeBetween = 63812;  // %s, %s: the bounds
inline constexpr int kIdsTakesAboveUpTo = 63813;     // %s, %s: the bounds

// The luminaire-system sheet and its pages.
inline constexpr int kIdsBadSpacing = 61475;         // "Chybná rozteč !"
inline constexpr int kIdsSystemsCaption = 61892;     // "Soustava svítidel"
inline constexpr int kIdsEnlargeList = 11212;        // "Zvětšit seznam"
inline constexpr int kIdsZoomPicture = 11762;        // "Zvětšit obrázek"
inline constexpr int kIdsSwitchPreview = 11763;      // curve or picture

}  // namespace orvia::dialogs
