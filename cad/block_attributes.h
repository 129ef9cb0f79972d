#pragma once
// The tags of a luminaire block's two attributes, in their order: the
// identification text that the imports read back, then the legend label.
namespace orvia::cad {

inline constexpr const char* kIdAttributeTag = "SVITIDLO";
inline constexpr const char* kLabelAttributeTag = "POPIS";

}  // namespace orvia::cad
