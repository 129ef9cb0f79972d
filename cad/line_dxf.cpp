/*
 * Reads back the outline or the line that a CAD program exported as DXF. A file is size-checked
 * and loaded whole, split into groups, and only then searched for the first matching entity, so a
 * malformed file is refused before a coordinate is used. Both parsers share one walk over the
 * groups and differ in what their visitors collect; they write to the caller's output only on
 * success. The end of the code provides the folder and path for the exchange file.
 */
#include "cad/line_dxf.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cad/cad_string_ids.h"
#include "cad/dxf_groups.h"
#include "platform/archive.h"
#include "platform/format.h"
#include "platform/input_file.h"
#include "platform/text.h"

namespace orvia::cad {
namespace {

// One code and value pair with its own copy of the text; valueLine is kept only for the message
// about a bad coordinate.
struct Group {
    int code = 0;
    std::string value;
    int valueLine = 0;
};

// The groups of the whole file (a file of us is small).
Status ReadGroups(const std::string& bytes, const std::string& name, std::vector<Group>& groups) {
    DxfGroupReader reader(bytes, name);
    while (reader.Next()) groups.push_back({reader.Code(), std::string(reader.Value()), reader.ValueLine()});
    // Next() ends the loop both at the end of the file and at an error; only Failure() tells them
    // apart, so callers must check it before using the groups.
    return reader.Failure();
}

// Walks the groups of the ENTITIES section, telling the visitor each
// entity's start (code 0) and its other groups.
template <class Visit>
void ForEachEntityGroup(const std::vector<Group>& groups, Visit visit) {
    // The flag is set by the section's name and cleared by its end mark, and neither of these
    // groups reaches the visitor. A visitor that returns false stops the walk.
    bool inEntities = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        const std::string value(Trim(g.value));
        if (g.code == 2 && value == "ENTITIES") {
            inEntities = true;
            continue;
        }
        if (g.code == 0 && (value == "ENDSEC" || value == "ENDTAB")) inEntities = false;
        if (inEntities && !visit(g, value)) return;
    }
}

Status Coordinate(const Group& g, const std::string& name, double& out) {
    // Text that parses to an infinity or a NaN is refused like text that is no number, so later
    // geometry gets finite values only.
    if (!ParseDouble(g.value, out) || !std::isfinite(out))
        return Status::Error(kIdsDxfUnreadable,
                             Format(LoadString(kIdsDxfUnreadable).c_str(), name.c_str(), g.valueLine));
    return Status::Ok();
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Status ReadCadOutputFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    // Prepared once because each way to fail below gives the same message.
    const Status missing =
        Status::Error(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), path.c_str()));
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // These checks come before the file is opened: a large file is not loaded into memory, and a
    // FIFO without a writer would block the read.
    if (ec || size > maxBytes || IsNeitherFileNorFolder(path)) return missing;
    std::vector<std::uint8_t> data;
    if (!ReadFileBytes(path, data)) return missing;
    bytes.assign(data.begin(), data.end());
    return Status::Ok();
}

Status ParseDxfPolyline(const std::string& bytes, const std::string& name, std::vector<Point2>& vertices) {
    std::vector<Group> groups;
    if (Status s = ReadGroups(bytes, name, groups); !s) return s;
    std::vector<double> xs, ys;
    bool inPolyline = false;
    bool seen = false;
    Status bad;
    ForEachEntityGroup(groups, [&](const Group& g, const std::string& value) {
        if (g.code == 0) {
            // The first code 0 after the polyline's own start ends the walk, so a second polyline
            // cannot add its vertices to the first.
            if (seen) return false;  // the entity after the polyline
            // Entities before the polyline leave both flags false, so their groups 10 and 20 are
            // passed over.
            inPolyline = seen = value == "LWPOLYLINE";
            return true;
        }
        if (!inPolyline || (g.code != 10 && g.code != 20)) return true;
        double v = 0;
        bad = Coordinate(g, name, v);
        if (!bad) return false;
        (g.code == 10 ? xs : ys).push_back(v);
        return true;
    });
    // The visitor stops the walk both for a bad coordinate and for a finished polyline, so the
    // status must be looked at before the vertices are paired.
    if (!bad) return bad;
    // With three x values and two y values, two vertices result and the third x is dropped.
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return Status::Error(kIdsDxfNoPolyline, Format(LoadString(kIdsDxfNoPolyline).c_str(), name.c_str()));
    vertices.clear();
    for (std::size_t i = 0; i < n; ++i) vertices.push_back({xs[i], ys[i]});
    return Status::Ok();
}

Status ParseDxfLine(const std::string& bytes, const std::string& name, Point2& start, Point2& end) {
    std::vector<Group> groups;
    if (Status s = ReadGroups(bytes, name, groups); !s) return s;
    // Optional values keep a missing coordinate apart from a true 0, which is a valid position.
    std::optional<double> values[4];  // groups 10, 20, 11, 21
    bool inLine = false;
    bool seen = false;
    Status bad;
    ForEachEntityGroup(groups, [&](const Group& g, const std::string& value) {
        if (g.code == 0) {
            if (seen) return false;
            inLine = seen = value == "LINE";
            return true;
        }
        const int slot = g.code == 10 ? 0 : g.code == 20 ? 1 : g.code == 11 ? 2 : g.code == 21 ? 3 : -1;
        if (!inLine || slot < 0) return true;
        double v = 0;
        bad = Coordinate(g, name, v);
        if (!bad) return false;
        // If a group occurs twice within the line, the later value replaces the earlier one.
        values[slot] = v;
        return true;
    });
    if (!bad) return bad;
    // All four must be present before start or end is written, so a refused line leaves the
    // caller's points untouched.
    for (const auto& v : values)
        if (!v) return Status::Error(kIdsDxfNoLine, Format(LoadString(kIdsDxfNoLine).c_str(), name.c_str()));
    start = {*values[0], *values[1]};
    end = {*values[2], *values[3]};
    return Status::Ok();
}

Status ReadDxfPolylineFile(const std::string& path, std::vector<Point2>& vertices) {
    std::string bytes;
    if (Status s = ReadCadOutputFile(path, bytes); !s) return s;
    return ParseDxfPolyline(bytes, FileName(path), vertices);
}

Status ReadDxfLineFile(const std::string& path, Point2& start, Point2& end) {
    std::string bytes;
    if (Status s = ReadCadOutputFile(path, bytes); !s) return s;
    return ParseDxfLine(bytes, FileName(path), start, end);
}

namespace {

class PrivateFolder {
public:
    // mkdtemp replaces the six X in the pattern itself, so the path is taken from the pattern
    // afterwards. If it fails, path_ stays empty and the destructor has nothing to remove.
    PrivateFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orvia-cad-XXXXXX";
        // mkdtemp makes the folder with mode 0700.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~PrivateFolder() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string PrivateTempFolder() {
    // The local static makes the folder at the first call, once even with several threads, and its
    // destructor runs at normal program exit.
    static const PrivateFolder folder;
    return folder.Path();
}

std::string LineDxfPath() {
    const std::string folder = PrivateTempFolder();
    // Without this test an empty folder would give "/Line.dxf", a file in the root directory.
    return folder.empty() ? std::string() : folder + "/Line.dxf";
}

}  // namespace orvia::cad
