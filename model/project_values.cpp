/*
 * Walks the lengths of one or more rooms in a fixed order and returns the first one out of range,
 * or nothing when all fit. CheckRoom names each value in Czech and passes it to a ValueCheck,
 * which holds the first refusal and ignores whatever comes after it. The order of the calls in
 * CheckRoom therefore decides which of several bad values the user is told about.
 */
#include "model/project_values.h"

#include <cmath>

#include "model/project_repair.h"
#include "platform/format.h"

namespace orvia::model {
namespace {

// Checks the values one after another and keeps the first refusal.
class ValueCheck {
public:
    explicit ValueCheck(bool sizeAboveZero) : aboveZero_(sizeAboveZero) {}
    // A room's size: above 0, at most kMaxLength.
    void Size(double value, const std::string& field) {
        // Written as negated comparisons so that NaN counts as low. A size of 0 is low when
        // aboveZero_ is set; otherwise sizes down to -kMaxLength pass.
        const bool low = aboveZero_ ? !(value > 0) : !(value >= -kMaxLength);
        if (found_ || (std::isfinite(value) && !low && value <= kMaxLength)) return;
        found_ = ValueOutOfRange{field, value, Format("víc než 0 a nejvýše %.0f m", kMaxLength)};
    }
    // A position, spacing or edge: each coordinate within kMaxLength of 0.
    void Vector(const CVector& v, const std::string& field) {
        // Exactly kMaxLength still passes. For (5, 200000, NaN) the y value is reported, since
        // found_ is set by the time z is tested.
        for (const double c : {v.x, v.y, v.z}) {
            if (found_ || (std::isfinite(c) && std::fabs(c) <= kMaxLength)) continue;
            found_ = ValueOutOfRange{field, c, Format("souřadnice od %.0f do %.0f m", -kMaxLength, kMaxLength)};
        }
    }
    const std::optional<ValueOutOfRange>& Found() const { return found_; }

private:
    bool aboveZero_;
    std::optional<ValueOutOfRange> found_;
};

// Of("krok sítě", "A", "Sklad") gives: krok sítě "A" místnosti "Sklad". Both spacings or edges of
// a system share one text, so the message does not tell them apart.
std::string Of(const char* what, const std::string& name, const std::string& room) {
    return Format("%s \"%s\" místnosti \"%s\"", what, name.c_str(), room.c_str());
}

void CheckRoom(const CRoom& room, ValueCheck& check) {
    const std::string& r = room.Name;
    check.Size(room.Length, Format("délka místnosti \"%s\"", r.c_str()));
    check.Size(room.Width, Format("šířka místnosti \"%s\"", r.c_str()));
    check.Size(room.Height, Format("výška místnosti \"%s\"", r.c_str()));
    check.Vector(room.Origin, Format("poloha místnosti \"%s\"", r.c_str()));
    for (const auto& s : room.LampSystems) {
        check.Vector(s.Origin, Of("poloha soustavy svítidel", s.Name, r));
        check.Vector(s.Spacing1, Of("rozteč soustavy svítidel", s.Name, r));
        check.Vector(s.Spacing2, Of("rozteč soustavy svítidel", s.Name, r));
    }
    for (const auto& a : room.WorkSystems) {
        check.Vector(a.Origin, Of("počátek sítě", a.Name, r));
        check.Vector(a.Edge1, Of("krok sítě", a.Name, r));
        check.Vector(a.Edge2, Of("krok sítě", a.Name, r));
    }
    for (const auto& x : room.XSystems) {
        check.Vector(x.Origin, Of("poloha soustavy překážek", x.Name, r));
        for (const CVector* v : {&x.LengthVector, &x.WidthVector, &x.HeightVector})
            check.Vector(*v, Of("rozměr soustavy překážek", x.Name, r));
        check.Vector(x.Spacing1, Of("rozteč soustavy překážek", x.Name, r));
        check.Vector(x.Spacing2, Of("rozteč soustavy překážek", x.Name, r));
    }
}

}  // namespace

std::optional<ValueOutOfRange> FindValueOutOfRange(const std::vector<CRoom>& rooms, bool sizeAboveZero) {
    // One check serves all rooms, so a refusal in the first room stands even if later rooms hold
    // bad values too.
    ValueCheck check(sizeAboveZero);
    for (const auto& room : rooms) CheckRoom(room, check);
    return check.Found();
}

std::optional<ValueOutOfRange> FindValueOutOfRange(const CRoom& room, bool sizeAboveZero) {
    ValueCheck check(sizeAboveZero);
    CheckRoom(room, check);
    return check.Found();
}

}  // namespace orvia::model
