#include "import/imported_values.h"

#include <algorithm>
#include <cmath>

#include "import/import_strings.h"
#include "model/project_repair.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {
namespace {

using model::CVector;

// Checks the values one after another and keeps the first refusal.
class ValueCheck {
public:
    explicit ValueCheck(const std::string& path) : path_(path) {}

    // A room's size: above 0, at most kMaxLength.
    void Size(double value, const std::string& field) {
        if (!result_ || (std::isfinite(value) && value > 0 && value <= model::kMaxLength)) return;
        Refuse(field, value, Format("víc než 0 a nejvýše %.0f m", model::kMaxLength));
    }
    // A position, spacing or edge: each coordinate within kMaxLength of 0.
    void Vector(const CVector& v, const std::string& field) {
        for (const double c : {v.x, v.y, v.z}) {
            if (!result_ || (std::isfinite(c) && std::fabs(c) <= model::kMaxLength)) continue;
            Refuse(field, c, Format("souřadnice od %.0f do %.0f m", -model::kMaxLength, model::kMaxLength));
        }
    }
    Status Result() const { return result_; }

private:
    void Refuse(const std::string& field, double value, const std::string& allowed) {
        result_ = Status::Error(kIdsImportValueOutOfRange,
                                Format(LoadString(kIdsImportValueOutOfRange).c_str(), path_.c_str(), field.c_str(),
                                       Format("%g m", value).c_str(), allowed.c_str()));
    }
    const std::string& path_;
    Status result_;
};

std::string Of(const char* what, const std::string& name, const std::string& room) {
    return Format("%s \"%s\" místnosti \"%s\"", what, name.c_str(), room.c_str());
}

void CheckRoom(const model::CRoom& room, ValueCheck& check) {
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

Status CheckImportedValues(const std::vector<model::CRoom>& rooms, const std::string& path) {
    ValueCheck check(path);
    for (const auto& room : rooms) CheckRoom(room, check);
    return check.Result();
}

void RemoveNulBytes(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '\0'), text.end()); }

void RemoveNulBytes(std::vector<model::CRoom>& rooms) {
    for (auto& room : rooms) {
        RemoveNulBytes(room.Name);
        RemoveNulBytes(room.RoomNumber);
        for (auto& s : room.LampSystems) RemoveNulBytes(s.Name);
        for (auto& a : room.WorkSystems) RemoveNulBytes(a.Name);
        for (auto& x : room.XSystems) RemoveNulBytes(x.Name);
    }
}

}  // namespace orvia::import
