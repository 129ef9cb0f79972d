/*
 * Two RecordIO classes, one filling a caller's JSON tree and one reading from it, so that a
 * record's single Serialize serves both. Neither owns the root: they hold plain pointers into it,
 * so the tree must outlive them and must not be changed from elsewhere meanwhile. Each Begin needs
 * its End, as nothing checks the pairing. Both give the base kCurrentFileVersion and look for no
 * version in the JSON.
 */
#pragma once
// RecordIO over JSON: members by name, in file order, each member once.
// Doubles that JSON cannot hold (NaN, infinities) are written as the text
// "bits:" and their 16 hex digits, so that every stored value comes back
// bit for bit.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/file_version.h"
#include "model/record_io.h"

namespace orvia::model {

using Json = nlohmann::ordered_json;

// Takes its values by non-const reference only because loading shares the signatures; it changes
// none of them. Members appear in the order of the calls.
class JsonDumpIO final : public RecordIO {
public:
    explicit JsonDumpIO(Json& root);

    bool Loading() const override { return false; }
    bool Archive() const override { return false; }
    void Int(const char* name, std::int32_t& value, Copy copy) override;
    void Double(const char* name, double& value, Copy copy) override;
    void Colour(const char* name, std::uint32_t& value, Copy copy) override;
    void Text(const char* name, std::string& value) override;
    void TimeSpan(const char* name, std::uint32_t& seconds) override;
    void IntAt(const char* name, std::size_t index, std::int32_t& value) override;
    void DoubleAt(const char* name, std::size_t index, double& value, Copy copy) override;
    void DoubleArray(const char* name, std::vector<double>& values, CountKind kind) override;
    void TextList(const char* name, std::vector<std::string>& values, Copy copy) override;
    // Reserved fields have no name to store them under, so they leave no trace in the JSON.
    void ReservedInt(std::int32_t) override {}
    void ReservedBytes(std::size_t) override {}
    void BeginObject(const char* name, Copy copy) override;
    void EndObject() override { stack_.pop_back(); }
    std::size_t BeginArray(const char* name, std::size_t count, std::size_t minRecordSize) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override { stack_.pop_back(); }
    void EndArray() override { stack_.pop_back(); }
    // Writing has no mismatch to report, unlike loading.
    bool Ok() const override { return true; }

private:
    Json& Top() { return *stack_.back(); }
    // The returned reference is for immediate use; a longer array or a new member beside it may
    // move the element.
    Json& Slot(const char* name, std::size_t index);
    // The root stays at the bottom, so Top() is valid as long as Begin and End calls pair up.
    std::vector<Json*> stack_;
    Json discarded_;  // receives records that JSON does not hold
};

// Fills records in place, so after a failure the values read before it have already been changed.
// The caller must check Ok() before using the result.
class JsonLoadIO final : public RecordIO {
public:
    explicit JsonLoadIO(const Json& root);

    bool Loading() const override { return true; }
    bool Archive() const override { return false; }
    void Int(const char* name, std::int32_t& value, Copy copy) override;
    void Double(const char* name, double& value, Copy copy) override;
    void Colour(const char* name, std::uint32_t& value, Copy copy) override;
    void Text(const char* name, std::string& value) override;
    void TimeSpan(const char* name, std::uint32_t& seconds) override;
    void IntAt(const char* name, std::size_t index, std::int32_t& value) override;
    void DoubleAt(const char* name, std::size_t index, double& value, Copy copy) override;
    void DoubleArray(const char* name, std::vector<double>& values, CountKind kind) override;
    void TextList(const char* name, std::vector<std::string>& values, Copy copy) override;
    void ReservedInt(std::int32_t) override {}
    void ReservedBytes(std::size_t) override {}
    void BeginObject(const char* name, Copy copy) override;
    void EndObject() override { Pop(); }
    std::size_t BeginArray(const char* name, std::size_t count, std::size_t minRecordSize) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override { Pop(); }
    void EndArray() override { Pop(); }
    bool Ok() const override { return error_.empty(); }

    // Where and why the JSON did not fit the records; empty when it did.
    const std::string& Error() const { return error_; }

private:
    struct Level {
        // Null inside a skipped copy or where the expected node was not found.
        const Json* node;
        std::string path;
        bool skip = false;  // inside a second copy: nothing is read
    };
    const Json* Field(const char* name);
    const Json* Element(const char* name, std::size_t index);
    // Skipping is inherited, so everything opened within a second copy is skipped as well. The
    // test for an empty stack serves the constructor, which pushes the root.
    void Push(const Json* node, std::string path, bool skip = false) {
        stack_.push_back({node, std::move(path), skip || (!stack_.empty() && stack_.back().skip)});
    }
    void Pop() { stack_.pop_back(); }
    void Fail(const std::string& path, const char* what);
    std::string PathOf(const char* name) const;
    // For unsigned JSON numbers only high is checked, so low must not be above zero.
    bool ToInt(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out);
    bool ToDouble(const Json& j, double& out);
    std::vector<Level> stack_;
    // Doubles as the failure flag: once set it is not cleared, and Ok() stays false.
    std::string error_;
};

}  // namespace orvia::model
