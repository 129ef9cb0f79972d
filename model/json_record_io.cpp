/*
 * Converts model records to a JSON tree and back through the same named calls. Each direction
 * keeps a stack of open nodes: a Begin call pushes one, its End pops it, and value calls act on a
 * member of the top node. The writer replaces what a member held before. The reader checks kind
 * and range, remembers the first mismatch with its path, and from then on its lookups return null,
 * so later targets keep the values they had.
 */
#include "model/json_record_io.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace orvia::model {
namespace {

constexpr const char* kBitsPrefix = "bits:";

// A finite value stays a JSON number. Positive infinity becomes "bits:7ff0000000000000"; the raw
// bits also keep the sign and payload of a NaN. The text has 5 + 16 = 21 characters, so it fits
// the buffer with its terminator.
Json DoubleToJson(double value) {
    if (std::isfinite(value)) return value;
    char text[32];
    std::snprintf(text, sizeof text, "%s%016llx", kBitsPrefix,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// Takes exactly the prefix and 16 hex digits, in either case, and sets out only when every digit
// was good. The value need not be infinite or NaN: "bits:3ff0000000000000" gives 1.0.
bool DoubleFromBits(const std::string& text, double& out) {
    const std::string prefix = kBitsPrefix;
    if (text.size() != prefix.size() + 16 || text.compare(0, prefix.size(), prefix) != 0) return false;
    std::uint64_t bits = 0;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // The first digit ends up in the highest four bits: "7f" gives 7, then 0x7f. Sixteen
        // digits fill the 64 bits exactly, so nothing is shifted out.
        bits = (bits << 4) | static_cast<std::uint64_t>(digit);
    }
    out = std::bit_cast<double>(bits);
    return true;
}

}  // namespace

// --- dump ---------------------------------------------------------------

JsonDumpIO::JsonDumpIO(Json& root) : RecordIO(kCurrentFileVersion) {
    // A root that is already an object keeps its other members; only names written here are
    // replaced.
    if (!root.is_object()) root = Json::object();
    stack_.push_back(&root);
}

// Finds the place for one element of an array that is filled index by index, creating or
// lengthening the array as needed. Index 3 in an empty array appends four nulls and returns the
// last, which the caller then overwrites.
Json& JsonDumpIO::Slot(const char* name, std::size_t index) {
    Json& array = Top()[name];
    // A new name starts as null and becomes an array on the first call; later calls find the array
    // and keep its elements.
    if (!array.is_array()) array = Json::array();
    // Elements the record never stores stay null.
    while (array.size() <= index) array.push_back(nullptr);
    return array[index];
}

void JsonDumpIO::Int(const char* name, std::int32_t& value, Copy copy) {
    // A repeated copy is dropped, because the member already holds the value under this name.
    if (copy == Copy::First) Top()[name] = value;
}

void JsonDumpIO::Double(const char* name, double& value, Copy copy) {
    if (copy == Copy::First) Top()[name] = DoubleToJson(value);
}

void JsonDumpIO::Colour(const char* name, std::uint32_t& value, Copy copy) {
    if (copy == Copy::First) Top()[name] = value;
}

void JsonDumpIO::Text(const char* name, std::string& value) { Top()[name] = value; }

void JsonDumpIO::TimeSpan(const char* name, std::uint32_t& seconds) { Top()[name] = seconds; }

void JsonDumpIO::IntAt(const char* name, std::size_t index, std::int32_t& value) {
    Slot(name, index) = value;
}

void JsonDumpIO::DoubleAt(const char* name, std::size_t index, double& value, Copy copy) {
    if (copy == Copy::First) Slot(name, index) = DoubleToJson(value);
}

void JsonDumpIO::DoubleArray(const char* name, std::vector<double>& values, CountKind) {
    Json array = Json::array();
    for (double v : values) array.push_back(DoubleToJson(v));
    Top()[name] = std::move(array);
}

void JsonDumpIO::TextList(const char* name, std::vector<std::string>& values, Copy copy) {
    if (copy == Copy::First) Top()[name] = values;
}

void JsonDumpIO::BeginObject(const char* name, Copy copy) {
    // The record is still collected, but in a scratch node outside the tree, so the calls inside
    // it need no special case and EndObject has a level to pop.
    if (copy == Copy::Again || name == nullptr) {
        discarded_ = Json::object();
        stack_.push_back(&discarded_);
        return;
    }
    // ordered_json holds its members in a vector, so adding a sibling could move this child. The
    // pointer holds because writes go to the top node, and the parent gets no new member until the
    // child is popped.
    Json& child = Top()[name];
    child = Json::object();
    stack_.push_back(&child);
}

// The caller's count is returned unchanged, since when writing it is the model that knows the
// number of elements. No elements are created yet; BeginElement appends them.
std::size_t JsonDumpIO::BeginArray(const char* name, std::size_t count, std::size_t) {
    if (name == nullptr) {
        discarded_ = Json::array();
        stack_.push_back(&discarded_);
        return count;
    }
    Json& array = Top()[name];
    array = Json::array();
    stack_.push_back(&array);
    return count;
}

// Appends at the end and ignores the index, so elements must be begun in ascending order. The top
// node must be the array, which means the previous element has to be ended first; that also
// retires its pointer before push_back can move it.
void JsonDumpIO::BeginElement(std::size_t) {
    Json& array = Top();
    array.push_back(Json::object());
    stack_.push_back(&array.back());
}

// --- load ---------------------------------------------------------------

JsonLoadIO::JsonLoadIO(const Json& root) : RecordIO(kCurrentFileVersion) { Push(&root, ""); }

// Builds the place named in an error message: base "LampSystems[2]" and name "Origin" give
// "LampSystems[2].Origin". At the root the base is empty and the name stands alone; without a name
// the path is the open level itself.
std::string JsonLoadIO::PathOf(const char* name) const {
    const std::string& base = stack_.back().path;
    if (name == nullptr) return base;
    return base.empty() ? name : base + "." + name;
}

// Keeps only the first failure, since later ones could merely follow from it. Setting error_ also
// turns Ok() false, which stops further reading.
void JsonLoadIO::Fail(const std::string& path, const char* what) {
    if (error_.empty()) error_ = (path.empty() ? std::string("(root)") : path) + ": " + what;
}

// The lookup behind the named reads. Null means "leave the target alone": after an earlier failure
// or inside a skipped copy it comes back silently, otherwise the reason has been recorded first.
// The result points into the caller's tree.
const Json* JsonLoadIO::Field(const char* name) {
    if (!Ok() || stack_.back().skip) return nullptr;
    const Json* node = stack_.back().node;
    if (node == nullptr || !node->is_object() || name == nullptr) {
        Fail(PathOf(name), "expected an object");
        return nullptr;
    }
    auto it = node->find(name);
    if (it == node->end()) {
        Fail(PathOf(name), "missing");
        return nullptr;
    }
    return &*it;
}

// Field has already reported a missing member, so only a wrong kind or a short array is reported
// here.
const Json* JsonLoadIO::Element(const char* name, std::size_t index) {
    const Json* array = Field(name);
    if (array == nullptr) return nullptr;
    if (!array->is_array() || index >= array->size()) {
        Fail(PathOf(name), "expected an array with an element at every stored index");
        return nullptr;
    }
    return &(*array)[index];
}

// Sets out only on success. Numbers with a fraction part or exponent, such as 3.0, are floating
// point to the library and are refused even when whole.
bool JsonLoadIO::ToInt(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        // Compared as unsigned before the cast, because a value above the signed 64-bit range
        // would turn negative and pass. The lower limit is not tested here, which holds as long as
        // callers pass a low of zero or less.
        if (v > static_cast<std::uint64_t>(high)) return false;
        out = static_cast<std::int64_t>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// Integers are accepted too, so a hand-written 1 reads as 1.0. A text must have the "bits:" form.
bool JsonLoadIO::ToDouble(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    return j.is_string() && DoubleFromBits(j.get<std::string>(), out);
}

void JsonLoadIO::Int(const char* name, std::int32_t& value, Copy copy) {
    if (copy == Copy::Again) return;
    const Json* j = Field(name);
    std::int64_t v = 0;
    if (j == nullptr) return;
    if (!ToInt(*j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v)) {
        Fail(PathOf(name), "expected a 32-bit integer");
        return;
    }
    value = static_cast<std::int32_t>(v);
}

void JsonLoadIO::Colour(const char* name, std::uint32_t& value, Copy copy) {
    if (copy == Copy::Again) return;
    const Json* j = Field(name);
    std::int64_t v = 0;
    if (j == nullptr) return;
    if (!ToInt(*j, 0, std::numeric_limits<std::uint32_t>::max(), v)) {
        Fail(PathOf(name), "expected a colour 0..4294967295");
        return;
    }
    value = static_cast<std::uint32_t>(v);
}

void JsonLoadIO::TimeSpan(const char* name, std::uint32_t& seconds) {
    // Read through Colour because both are unsigned 32-bit values; the local copy reaches seconds
    // only if nothing has failed.
    std::uint32_t v = seconds;
    Colour(name, v, Copy::First);
    if (Ok()) seconds = v;
}

void JsonLoadIO::Double(const char* name, double& value, Copy copy) {
    if (copy == Copy::Again) return;
    const Json* j = Field(name);
    if (j != nullptr && !ToDouble(*j, value)) Fail(PathOf(name), "expected a number");
}

void JsonLoadIO::Text(const char* name, std::string& value) {
    const Json* j = Field(name);
    if (j == nullptr) return;
    if (!j->is_string()) {
        Fail(PathOf(name), "expected a text");
        return;
    }
    value = j->get<std::string>();
}

void JsonLoadIO::IntAt(const char* name, std::size_t index, std::int32_t& value) {
    const Json* j = Element(name, index);
    std::int64_t v = 0;
    if (j == nullptr) return;
    if (!ToInt(*j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v)) {
        Fail(PathOf(name), "expected 32-bit integers");
        return;
    }
    value = static_cast<std::int32_t>(v);
}

void JsonLoadIO::DoubleAt(const char* name, std::size_t index, double& value, Copy copy) {
    if (copy == Copy::Again) return;
    const Json* j = Element(name, index);
    if (j != nullptr && !ToDouble(*j, value)) Fail(PathOf(name), "expected numbers");
}

void JsonLoadIO::DoubleArray(const char* name, std::vector<double>& values, CountKind) {
    const Json* j = Field(name);
    if (j == nullptr) return;
    if (!j->is_array()) {
        Fail(PathOf(name), "expected an array of numbers");
        return;
    }
    // Filled aside and moved in at the end, so one bad element leaves the old values whole. The
    // length comes from the JSON array itself.
    std::vector<double> read(j->size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!ToDouble((*j)[i], read[i])) {
            Fail(PathOf(name), "expected an array of numbers");
            return;
        }
    }
    values = std::move(read);
}

void JsonLoadIO::TextList(const char* name, std::vector<std::string>& values, Copy copy) {
    if (copy == Copy::Again) return;
    const Json* j = Field(name);
    if (j == nullptr) return;
    std::vector<std::string> read;
    if (j->is_array()) {
        for (const auto& item : *j) {
            // Stopping early leaves read shorter than the array, which the size test below
            // reports: ["a", 5, "b"] yields one text against three elements. An empty array passes
            // with 0 against 0.
            if (!item.is_string()) break;
            read.push_back(item.get<std::string>());
        }
    }
    if (!j->is_array() || read.size() != j->size()) {
        Fail(PathOf(name), "expected an array of texts");
        return;
    }
    values = std::move(read);
}

void JsonLoadIO::BeginObject(const char* name, Copy copy) {
    if (copy == Copy::Again) {
        // Nothing of a second copy is read.
        Push(nullptr, PathOf(name), true);
        return;
    }
    const Json* j = Field(name);
    if (j != nullptr && !j->is_object()) Fail(PathOf(name), "expected an object");
    // A level is pushed even after a failure, because the caller's EndObject pops one regardless.
    // A node of the wrong kind does no harm there, as Field refuses to read once an error is set.
    Push(j, PathOf(name));
}

// Returns the number of elements found in the JSON, not the count passed in, so the caller can
// size its list by it. A failed or skipped array gives 0, and its level is still pushed for
// EndArray.
std::size_t JsonLoadIO::BeginArray(const char* name, std::size_t, std::size_t) {
    const Json* j = Field(name);
    if (j != nullptr && !j->is_array()) {
        Fail(PathOf(name), "expected an array");
        j = nullptr;
    }
    Push(j, PathOf(name));
    return j ? j->size() : 0;
}

void JsonLoadIO::BeginElement(std::size_t index) {
    const Json* array = stack_.back().node;
    const std::string path = stack_.back().path + "[" + std::to_string(index) + "]";
    const Json* element = (array && index < array->size()) ? &(*array)[index] : nullptr;
    // Tested before the element is judged, so a skipped array reports nothing. Push hands the skip
    // state on to the new level.
    if (stack_.back().skip) {
        Push(nullptr, path);
        return;
    }
    if (element == nullptr || !element->is_object()) {
        Fail(path, "expected an object");
        element = nullptr;
    }
    Push(element, path);
}

}  // namespace orvia::model
