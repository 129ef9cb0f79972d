#pragma once
// String-table ids of the document's own texts.
namespace orvia::document {

inline constexpr int kIdsNoLamp = 61825;  // "Není vybrán světelný zdroj !"

}  // namespace orvia::document
