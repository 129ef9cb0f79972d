/*
 * Pulls luminaire blocks and the drawing unit out of DXF text in one forward pass. Groups go by
 * section: HEADER groups can set the unit, ENTITIES groups fill the one INSERT that is open, and
 * the rest are passed over. An insert is judged when it ends, not while it is read, because its
 * attributes arrive as separate entities after it. Results gather inside the reader and move to
 * the caller only after the whole pass succeeds, so a refused file leaves `out` untouched.
 */
#include "cad/drawing_blocks.h"

#include <cmath>
#include <optional>

#include "cad/block_attributes.h"
#include "cad/dxf_groups.h"
#include "cad/line_dxf.h"
#include "platform/text.h"

namespace orvia::cad {
namespace {

enum class Section { None, Header, Entities, Other };

struct Attribute {
    std::string tag, value;
    bool hasTag = false, hasValue = false;
};

// The INSERT being read, with the attributes that follow it.
struct OpenInsert {
    DrawingBlock block;
    bool attributesFollow = false;
    bool paperSpace = false;
    std::vector<Attribute> attributes;
};

class Reader {
public:
    Reader(const std::string& bytes, const std::string& name) : groups_(bytes, name) {}

    Status Read(DrawingBlocks& out) {
        while (groups_.Next()) {
            if (!Group()) break;
        }
        // Next() returns false both at the end and on a failure, and a bad number also stops the
        // loop, so the reader's failure is asked for before the last insert is closed.
        if (!groups_.Failure()) return groups_.Failure();
        // A file may stop inside an insert, without SEQEND or ENDSEC; that insert still counts.
        Close();
        if (!failure_) return failure_;
        out = std::move(read_);
        return Status::Ok();
    }

private:
    bool Group() {
        const int code = groups_.Code();
        const std::string_view value = groups_.Value();
        if (code == 0 && value == "SECTION") {
            Close();
            section_ = Section::Other;
            awaitingName_ = true;
            return true;
        }
        // Only the first group 2 after SECTION is its name. Later ones are block names or tags and
        // must reach the entity code.
        if (awaitingName_ && code == 2) {
            awaitingName_ = false;
            section_ = value == "HEADER" ? Section::Header : value == "ENTITIES" ? Section::Entities : Section::Other;
            return true;
        }
        if (code == 0 && value == "ENDSEC") {
            Close();
            section_ = Section::None;
            return true;
        }
        if (section_ == Section::Header) return HeaderGroup(code, value);
        if (section_ == Section::Entities) return code == 0 ? EntityStart(value) : EntityGroup(code, value);
        return true;
    }

    bool HeaderGroup(int code, std::string_view value) {
        if (code == 9) {
            // The flag lasts until the next group 9, so a group 70 of another header variable
            // cannot be taken for the unit.
            unitsNext_ = value == "$INSUNITS";
            return true;
        }
        if (code == 70 && unitsNext_) {
            double units = 0;
            if (!groups_.Number(units)) return false;
            // A code no unit has (beyond an int, say) is no unit named.
            read_.units = std::isfinite(units) && std::fabs(units) < 1e9 ? static_cast<int>(units) : 0;
            unitsNext_ = false;
        }
        return true;
    }

    bool EntityStart(std::string_view type) {
        inAttribute_ = false;
        // An ATTRIB joins the open insert only if its group 66 was 1. Otherwise it ends the insert
        // like any other entity, and its own groups are skipped.
        if (type == "ATTRIB" && insert_ && insert_->attributesFollow) {
            insert_->attributes.emplace_back();
            inAttribute_ = true;
            return true;
        }
        Close();
        if (type == "INSERT") insert_ = OpenInsert{};
        return true;
    }

    bool EntityGroup(int code, std::string_view value) {
        if (!insert_) return true;
        if (inAttribute_) {
            Attribute& a = insert_->attributes.back();
            // The first tag and first value win. Flags record this, since an empty text is also a
            // value already read.
            if (code == 2 && !a.hasTag) {
                a.tag = value;
                a.hasTag = true;
            }
            if (code == 1 && !a.hasValue) {
                a.value = value;
                a.hasValue = true;
            }
            return true;
        }
        DrawingBlock& b = insert_->block;
        double* target = nullptr;
        switch (code) {
            case 10: target = &b.x; break;
            case 20: target = &b.y; break;
            case 30: target = &b.z; break;
            case 50: target = &b.rotation; break;
            case 210: target = &b.nx; break;
            case 220: target = &b.ny; break;
            case 230: target = &b.nz; break;
            case 66: insert_->attributesFollow = Trim(value) == "1"; return true;
            case 67: insert_->paperSpace = Trim(value) == "1"; return true;
            default: return true;
        }
        if (!groups_.Number(*target)) return false;
        // Kept for Close(), which finds a zero normal only after later lines have been read. The
        // default normal has length 1, so a zero length implies that this insert set the line.
        if (code >= 210) normalLine_ = groups_.ValueLine();
        return true;
    }

    // The insert ends (SEQEND, the next entity, the end of the section):
    // a luminaire block when its first attribute is the identification.
    void Close() {
        inAttribute_ = false;
        if (!insert_) return;
        // Taken out before the checks, so that every return below leaves no insert open and a
        // second Close() does nothing.
        OpenInsert insert = std::move(*insert_);
        insert_.reset();
        // Other blocks leave here, before the normal is checked, so a zero normal in one of them
        // does not refuse the file.
        if (insert.paperSpace || insert.attributes.empty() || insert.attributes[0].tag != kIdAttributeTag) return;
        DrawingBlock& b = insert.block;
        const double length = std::sqrt(b.nx * b.nx + b.ny * b.ny + b.nz * b.nz);
        if (!(length > 1e-12)) {
            // The first bad normal is kept. Reading goes on, and a group failure further down is
            // reported in its place.
            if (failure_) failure_ = groups_.Unreadable(normalLine_);
            return;
        }
        // A normal of (0, 0, 2) becomes (0, 0, 1); the insertion point is not scaled.
        b.nx /= length;
        b.ny /= length;
        b.nz /= length;
        b.text = insert.attributes[0].value;
        read_.blocks.push_back(std::move(b));
    }

    DxfGroupReader groups_;
    Section section_ = Section::None;
    bool awaitingName_ = false;
    bool unitsNext_ = false;
    bool inAttribute_ = false;
    int normalLine_ = 0;
    std::optional<OpenInsert> insert_;
    DrawingBlocks read_;
    Status failure_;
};

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Status ParseDrawingBlocks(const std::string& bytes, const std::string& name, DrawingBlocks& out) {
    DxfGroupReader probe(bytes, name);
    if (bytes.rfind("AutoCAD Binary DXF", 0) == 0) return probe.Unreadable(1);
    return Reader(bytes, name).Read(out);
}

Status ReadDrawingBlocks(const std::string& path, DrawingBlocks& out) {
    std::string bytes;
    if (Status s = ReadCadOutputFile(path, bytes, kMaxDrawingBytes); !s) return s;
    return ParseDrawingBlocks(bytes, FileName(path), out);
}

bool LooksLikeDxf(const std::string& firstBytes) {
    if (firstBytes.rfind("AutoCAD Binary DXF", 0) == 0) return true;
    // Only the first group is looked at, so a cut-off beginning of a file is enough if it holds
    // both lines of that group. A binary DXF also answers true above, and ParseDrawingBlocks then
    // refuses it with its message.
    DxfGroupReader groups(firstBytes, std::string());
    if (!groups.Next()) return false;
    return (groups.Code() == 0 && groups.Value() == "SECTION") || groups.Code() == 999;
}

}  // namespace orvia::cad
