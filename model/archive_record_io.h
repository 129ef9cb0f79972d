#pragma once
// RecordIO over the archive primitives: storing writes the current layout,
// loading reads the layout of the given version.
#include "model/file_version.h"
#include "model/record_io.h"
#include "platform/archive.h"

namespace orvia::model {

class ArchiveStoreIO : public RecordIO {
public:
    // A version below the current one writes that version's layout, as
    // files of older programs hold it (tests and converters).
    explicit ArchiveStoreIO(ArchiveWriter& writer, int version = kCurrentFileVersion)
        : RecordIO(version), w_(writer) {}

    bool Loading() const override { return false; }
    bool Archive() const override { return true; }
    void Int(const char*, std::int32_t& value, Copy) override { w_.WriteInt(value); }
    void Double(const char*, double& value, Copy) override { w_.WriteDouble(value); }
    void Colour(const char*, std::uint32_t& value, Copy) override { w_.WriteUInt(value); }
    void Text(const char*, std::string& value) override { w_.WriteText(value); }
    void TimeSpan(const char*, std::uint32_t& seconds) override { w_.WriteTimeSpan(seconds); }
    void IntAt(const char*, std::size_t, std::int32_t& value) override { w_.WriteInt(value); }
    void DoubleAt(const char*, std::size_t, double& value, Copy) override { w_.WriteDouble(value); }
    void DoubleArray(const char* name, std::vector<double>& values, CountKind kind) override;
    void TextList(const char* name, std::vector<std::string>& values, Copy copy) override;
    void ReservedInt(std::int32_t storedValue) override { w_.WriteInt(storedValue); }
    void ReservedBytes(std::size_t size) override { w_.WriteZeros(size); }
    void BeginObject(const char*, Copy) override {}
    void EndObject() override {}
    std::size_t BeginArray(const char* name, std::size_t count, std::size_t minRecordSize) override;
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndArray() override {}
    bool Ok() const override { return true; }

protected:
    ArchiveWriter& w_;
};

class ArchiveLoadIO final : public RecordIO {
public:
    ArchiveLoadIO(ArchiveReader& reader, int version) : RecordIO(version), r_(reader) {}

    bool Loading() const override { return true; }
    bool Archive() const override { return true; }
    void Int(const char*, std::int32_t& value, Copy) override;
    void Double(const char*, double& value, Copy) override;
    void Colour(const char*, std::uint32_t& value, Copy) override;
    void Text(const char*, std::string& value) override;
    void TimeSpan(const char*, std::uint32_t& seconds) override;
    void IntAt(const char*, std::size_t, std::int32_t& value) override;
    void DoubleAt(const char*, std::size_t, double& value, Copy) override;
    void DoubleArray(const char* name, std::vector<double>& values, CountKind kind) override;
    void TextList(const char* name, std::vector<std::string>& values, Copy copy) override;
    void ReservedInt(std::int32_t storedValue) override;
    void ReservedBytes(std::size_t size) override;
    void BeginObject(const char*, Copy) override {}
    void EndObject() override {}
    std::size_t BeginArray(const char* name, std::size_t count, std::size_t minRecordSize) override;
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndArray() override {}
    bool Ok() const override { return r_.Ok(); }

private:
    // Once the reader has failed, members keep their values rather than
    // taking the zeros a failed read returns.
    template <class T, class Read>
    void Assign(T& value, Read read);
    ArchiveReader& r_;
};

// Stores or loads one record on its own (tests, copy and paste, named
// views). Loading a record never throws; check the reader's status.
template <class T>
void StoreRecord(const T& object, ArchiveWriter& writer, int version = kCurrentFileVersion) {
    ArchiveStoreIO io(writer, version);
    // Storing only reads through the references the record hands out.
    const_cast<T&>(object).Serialize(io);
}

template <class T>
void LoadRecord(T& object, ArchiveReader& reader, int version = kCurrentFileVersion) {
    ArchiveLoadIO io(reader, version);
    object.Serialize(io);
}

}  // namespace orvia::model
