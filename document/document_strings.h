#pragma once
// String-table ids of the document's own texts.
namespace orvia::document {

inline constexpr int IDS_NO_LUMINAIRE = 61824;  // "Není vybráno svítidlo !"
inline constexpr int IDS_NO_LAMP = 61825;       // "Není vybrán světelný zdroj !"

}  // namespace orvia::document
