/*
 * Moves record fields between model objects and the binary archive, one class writing and the
 * other reading. Field names are ignored, so position alone identifies a value and both sides must
 * make their calls in the same order. Errors travel in the reader's status instead of return
 * values.
 */
#include "model/archive_record_io.h"

#include <algorithm>

namespace orvia::model {

void ArchiveStoreIO::DoubleArray(const char*, std::vector<double>& values, CountKind kind) {
    if (kind == CountKind::Int) {
        w_.WriteInt(static_cast<std::int32_t>(values.size()));
    } else {
        w_.WriteCount(static_cast<std::uint32_t>(values.size()));
    }
    for (double v : values) w_.WriteDouble(v);
}

void ArchiveStoreIO::TextList(const char*, std::vector<std::string>& values, Copy) {
    w_.WriteCount(static_cast<std::uint32_t>(values.size()));
    for (const auto& text : values) w_.WriteText(text);
}

std::size_t ArchiveStoreIO::BeginArray(const char*, std::size_t count, std::size_t) {
    w_.WriteInt(static_cast<std::int32_t>(count));
    return count;
}

template <class T, class Read>
void ArchiveLoadIO::Assign(T& value, Read read) {
    // The read comes before the test because only the status after it tells whether v is real
    // data.
    const T v = read();
    if (r_.Ok()) value = v;
}

void ArchiveLoadIO::Int(const char*, std::int32_t& value, Copy) {
    Assign(value, [&] { return r_.ReadInt(); });
}

void ArchiveLoadIO::Double(const char*, double& value, Copy) {
    Assign(value, [&] { return r_.ReadDouble(); });
}

void ArchiveLoadIO::Colour(const char*, std::uint32_t& value, Copy) {
    Assign(value, [&] { return r_.ReadUInt(); });
}

void ArchiveLoadIO::Text(const char*, std::string& value) {
    Assign(value, [&] { return r_.ReadText(); });
}

void ArchiveLoadIO::TimeSpan(const char*, std::uint32_t& seconds) {
    Assign(seconds, [&] { return r_.ReadTimeSpan(); });
}

void ArchiveLoadIO::IntAt(const char*, std::size_t, std::int32_t& value) {
    Assign(value, [&] { return r_.ReadInt(); });
}

void ArchiveLoadIO::DoubleAt(const char*, std::size_t, double& value, Copy) {
    Assign(value, [&] { return r_.ReadDouble(); });
}

void ArchiveLoadIO::DoubleArray(const char*, std::vector<double>& values, CountKind kind) {
    std::size_t n = 0;
    if (kind == CountKind::Int) {
        // The old reader's loop read nothing for a count of 0 or less.
        const std::int32_t count = r_.ReadInt();
        // values is still untouched here, so a failed count keeps the old array, while a count of
        // 0 or less goes on to assign and empties it.
        if (!r_.Ok()) return;
        if (count > 0) {
            // The check precedes the allocation and divides so that no product can overflow: with
            // 80 bytes left, 10 doubles pass and 11 fail.
            if (static_cast<std::size_t>(count) > r_.Remaining() / sizeof(double)) {
                r_.Fail(ArchiveStatus::BadLength);
                return;
            }
            n = static_cast<std::size_t>(count);
        }
    } else {
        n = r_.ReadCount(sizeof(double));
        if (!r_.Ok()) return;
    }
    values.assign(n, 0.0);
    for (double& v : values) v = r_.ReadDouble();
}

void ArchiveLoadIO::TextList(const char*, std::vector<std::string>& values, Copy) {
    // Each text takes at least its one-byte length.
    const std::uint32_t n = r_.ReadCount(1);
    if (!r_.Ok()) return;
    values.assign(n, std::string());
    for (auto& text : values) {
        // The list already has its full length, so after a failure the texts not yet reached stay
        // empty.
        text = r_.ReadText();
        if (!r_.Ok()) return;
    }
}

// The stored value is not compared with the expected one; skipping its bytes keeps the following
// fields aligned.
void ArchiveLoadIO::ReservedInt(std::int32_t) { r_.Skip(sizeof(std::int32_t)); }

void ArchiveLoadIO::ReservedBytes(std::size_t size) { r_.Skip(size); }

std::size_t ArchiveLoadIO::BeginArray(const char*, std::size_t, std::size_t minRecordSize) {
    const std::int32_t count = r_.ReadInt();
    // A negative count read no records in the old reader; keep that.
    if (!r_.Ok() || count <= 0) return 0;
    // The lower bound of 1 avoids a division by zero. With 100 bytes left and records of at least
    // 24, a count of 4 passes and 5 fails.
    if (static_cast<std::size_t>(count) > r_.Remaining() / std::max<std::size_t>(minRecordSize, 1)) {
        r_.Fail(ArchiveStatus::BadLength);
        return 0;
    }
    return static_cast<std::size_t>(count);
}

}  // namespace orvia::model
