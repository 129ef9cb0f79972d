#pragma once
// One description of a record serves four uses: storing to the archive,
// loading from it (with the version gates of old files), dumping to JSON and
// loading from JSON. Each class lists its fields in file order through a
// RecordIO; the implementations decide what a field means to them.
//
// Names are the members' names; they key the JSON and are ignored by the
// archive. Fields that the record stores a second time (the later copy wins
// when an archive is loaded) are marked Copy::Again: JSON holds each member
// once, at its first place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvia::model {

enum class Copy { First, Again };

// How the number of elements of a double array is written.
enum class CountKind {
    Int,      // 4-byte int; 0 or less means no elements
    Compact,  // 16-bit, or 0xFFFF and 32-bit
};

class RecordIO {
public:
    explicit RecordIO(int version) : version_(version) {}
    virtual ~RecordIO() = default;
    RecordIO(const RecordIO&) = delete;
    RecordIO& operator=(const RecordIO&) = delete;

    virtual bool Loading() const = 0;
    // True for the archive; false for JSON, which holds members only.
    virtual bool Archive() const = 0;
    // Layout version of the data: the file's when loading an archive, the
    // current one otherwise.
    int Version() const { return version_; }
    bool Has(int since) const { return version_ >= since; }

    virtual void Int(const char* name, std::int32_t& value, Copy copy = Copy::First) = 0;
    virtual void Double(const char* name, double& value, Copy copy = Copy::First) = 0;
    // Stored as an int.
    virtual void Colour(const char* name, std::uint32_t& value, Copy copy = Copy::First) = 0;
    virtual void Text(const char* name, std::string& value) = 0;
    virtual void TimeSpan(const char* name, std::uint32_t& seconds) = 0;
    // Element of a fixed-size member array stored element by element.
    virtual void IntAt(const char* name, std::size_t index, std::int32_t& value) = 0;
    virtual void DoubleAt(const char* name, std::size_t index, double& value,
                          Copy copy = Copy::First) = 0;
    virtual void DoubleArray(const char* name, std::vector<double>& values, CountKind kind) = 0;
    // Compact count, then the texts.
    virtual void TextList(const char* name, std::vector<std::string>& values,
                          Copy copy = Copy::First) = 0;
    // A word stored with a fixed value and skipped when read (archive only).
    virtual void ReservedInt(std::int32_t storedValue) = 0;
    virtual void ReservedBytes(std::size_t size) = 0;

    // A nested record (a vector, the view settings).
    virtual void BeginObject(const char* name, Copy copy = Copy::First) = 0;
    virtual void EndObject() = 0;
    // An int count of owned records. Storing passes the element count;
    // loading gets the count to read, bounded by the data left (each record
    // takes at least minRecordSize bytes).
    virtual std::size_t BeginArray(const char* name, std::size_t count,
                                   std::size_t minRecordSize) = 0;
    virtual void BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndArray() = 0;

    // False once anything failed; later fields are then not read.
    virtual bool Ok() const = 0;

private:
    int version_;
};

// A nested record through its own Serialize.
template <class T>
void RecordObject(RecordIO& io, const char* name, T& object, Copy copy = Copy::First) {
    io.BeginObject(name, copy);
    object.Serialize(io);
    io.EndObject();
}

// An owned array of records: an int count, then the records. Loading
// empties the array and reads each record into a new element made by
// make(); it stops at the first failure, so a damaged count never makes
// more elements than the data holds.
template <class T, class Make>
void RecordArray(RecordIO& io, const char* name, std::vector<T>& items, std::size_t minRecordSize,
                 Make make) {
    const std::size_t n = io.BeginArray(name, items.size(), minRecordSize);
    if (io.Loading()) items.clear();
    for (std::size_t i = 0; i < n && io.Ok(); ++i) {
        if (io.Loading()) items.push_back(make());
        io.BeginElement(i);
        items[i].Serialize(io);
        io.EndElement();
    }
    io.EndArray();
}

template <class T>
void RecordArray(RecordIO& io, const char* name, std::vector<T>& items, std::size_t minRecordSize) {
    RecordArray(io, name, items, minRecordSize, [] { return T(); });
}

}  // namespace orvia::model
