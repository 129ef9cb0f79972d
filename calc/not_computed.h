#pragma once
// The "not computed" mark of UGR, GR and TI. The evaluations write it where
// a rating is not defined; the statistics leave it out and the report and
// the view show it as such.

namespace orvia::calc {

// UGR, GR and TI where the rating is not defined (no background luminance
// at the eye, no lit environment, no road luminance to compare with, no
// luminaire to place the observer by). Every defined rating is 0 or more,
// so the report and the view can tell it apart and show it as such.
inline constexpr double kNotComputed = -1.0;
inline bool IsNotComputed(double rating) { return !(rating >= 0.0); }

}  // namespace orvia::calc
