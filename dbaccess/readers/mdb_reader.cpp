#include "dbaccess/readers/mdb_reader.h"

// mdbtools.h includes glib inside its extern "C" block; glib pulls in C++
// headers in C++ mode, so it has to be included first, outside that block.
#include <glib.h>
#include <mdbtools.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <memory>

#include "platform/format.h"
#include "platform/input_file.h"

namespace korvel {
namespace {

struct HandleCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;
using Table = std::unique_ptr<MdbTableDef, TableFreer>;
struct BufferFreer {
    void operator()(char* p) const { std::free(p); }
};
// A bound buffer comes zeroed from calloc: a megabyte for a memo column costs
// only the pages libmdb writes into, where filling it would touch them all,
// for every text column of a table that has a memo.
using Buffer = std::unique_ptr<char, BufferFreer>;

constexpr std::size_t kSignatureOffset = 4;
constexpr std::size_t kMsysObjectsPage = 2;
// Bound text buffers: a text field holds at most 255 characters; memo values
// get room for what Access lets a user type (65 535 characters) and more.
constexpr std::size_t kTextBindSize = 4096;
constexpr std::size_t kMemoBindSize = 1 << 20;

// libmdb converts texts with the handle's converter, which honours the
// MDBICONV (MDB_ICONV) and MDB_JET3_CHARSET environment variables and takes Jet 3 texts
// for Windows-1252. Our texts are always UTF-8, and Jet 3 databases of our
// users are Central European unless the header names another code page.
void UseUtf8Texts(MdbHandle* mdb) {
    const char* from = "UCS-2LE";
    std::string codePage;
    if (mdb->f->jet_version == MDB_VER_JET3) {
        const unsigned cp = mdb->f->code_page;
        const bool known = cp == 874 || cp == 932 || cp == 936 || cp == 949 || cp == 950 ||
                           (cp >= 1250 && cp <= 1258);
        codePage = orvia::Format("CP%u", known ? cp : 1250u);
        from = codePage.c_str();
    }
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return;  // keep libmdb's own
    if (mdb->iconv_in != reinterpret_cast<iconv_t>(-1)) iconv_close(mdb->iconv_in);
    mdb->iconv_in = cd;
}

// The signature is read through the non-blocking opener: libmdb's own
// open would wait forever on a FIFO.
orvia::Status ReadSignature(const std::string& path) {
    std::string head;
    if (orvia::Status s = orvia::ReadFileHead(path, kSignatureOffset + 15, head); !s) return s;
    const std::string_view sig = std::string_view(head).substr(std::min(head.size(), kSignatureOffset));
    if (head.size() != kSignatureOffset + 15 || head[0] != 0 ||
        (sig != "Standard Jet DB" && sig != "Standard ACE DB")) {
        return orvia::Status::Error(path + ": not an Access database");
    }
    return orvia::Status::Ok();
}

// libmdb ends the process when a usage map of type 1 points past the end of
// the file, and reads past a type-0 map shorter than its own header; both
// only happen with damaged files, so such a table is refused up front.
bool UsageMapIsSound(const MdbTableDef& t, std::uintmax_t fileSize, std::size_t pageSize) {
    if (!t.usage_map || t.map_sz < 1) return false;
    const unsigned char* map = t.usage_map;
    if (map[0] == 0) return t.map_sz >= 5;
    if (map[0] != 1) return true;  // libmdb scans the pages one by one
    for (std::size_t at = 1; at + 4 <= t.map_sz; at += 4) {
        const std::uint32_t page = static_cast<std::uint32_t>(map[at]) | (map[at + 1] << 8) |
                                   (map[at + 2] << 16) | (static_cast<std::uint32_t>(map[at + 3]) << 24);
        if (page != 0 && static_cast<std::uintmax_t>(page) * pageSize >= fileSize) return false;
    }
    return true;
}

// Opens the database and reads its catalogue of tables.
orvia::Status OpenCatalogue(const std::string& path, Handle& mdb) {
    mdb.reset();
    if (orvia::Status s = ReadSignature(path); !s) return s;
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    Handle opened(ec ? nullptr : mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!opened) return orvia::Status::Error(path + ": the database cannot be opened");
    mdb = std::move(opened);
    UseUtf8Texts(mdb.get());
    mdb_set_boolean_fmt_numbers(mdb.get());
    // The catalogue is itself a table; check its page map before libmdb walks it.
    MdbCatalogEntry msys{};
    msys.mdb = mdb.get();
    msys.object_type = MDB_TABLE;
    msys.table_pg = kMsysObjectsPage;
    const Table catalogue(mdb_read_table(&msys));
    if (!catalogue || !UsageMapIsSound(*catalogue, fileSize, mdb->fmt->pg_size)) {
        mdb.reset();
        return orvia::Status::Error(path + ": the table catalogue is damaged");
    }
    // A readable catalogue lists at least the engine's own tables.
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE) || mdb->num_catalog == 0) {
        mdb.reset();
        return orvia::Status::Error(path + ": the table catalogue cannot be read");
    }
    return orvia::Status::Ok();
}

MdbCatalogEntry* FindTable(MdbHandle* mdb, const std::string& name) {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && name == entry->object_name) return entry;
    }
    return nullptr;
}

// How one column is read: raw bytes of a fixed-size value, or libmdb's text.
enum class Reading { kRaw, kBool, kText, kNone };

struct ColumnPlan {
    MdbColumn* col = nullptr;
    Reading reading = Reading::kText;
    Buffer buffer;
    int length = 0;
};

DbColumn Describe(const MdbColumn& c, bool jet3, Reading& reading) {
    DbColumn out;
    out.storedName = c.name;
    reading = Reading::kRaw;
    switch (c.col_type) {
        case MDB_BOOL: out.type = kDbBoolean; out.size = 1; reading = Reading::kBool; break;
        case MDB_BYTE: out.type = kDbByte; out.size = 1; break;
        case MDB_INT: out.type = kDbInteger; out.size = 2; break;
        case MDB_LONGINT: out.type = kDbLong; out.size = 4; break;
        case MDB_MONEY: out.type = kDbCurrency; out.size = 8; break;
        case MDB_FLOAT: out.type = kDbSingle; out.size = 4; break;
        case MDB_DOUBLE: out.type = kDbDouble; out.size = 8; break;
        case MDB_DATETIME: out.type = kDbDate; out.size = 8; break;
        case MDB_TEXT:
            // Jet 4 stores the size in bytes of UCS-2; the field size counts characters.
            out.type = kDbText;
            out.size = jet3 ? c.col_size : c.col_size / 2;
            reading = Reading::kText;
            break;
        case MDB_MEMO: out.type = kDbMemo; out.size = 0; reading = Reading::kText; break;
        case MDB_NUMERIC:
        case MDB_REPID:
            // Scaled decimals and GUIDs: their exact text, as a text column.
            out.type = kDbText;
            out.size = 255;
            reading = Reading::kText;
            break;
        default:
            // Binary, OLE objects and the complex types have no text form.
            out.type = kDbText;
            out.size = 255;
            reading = Reading::kNone;
            break;
    }
    return out;
}

template <typename T>
T Raw(const MdbHandle* mdb, const MdbColumn& c) {
    T v{};
    std::memcpy(&v, mdb->pg_buf + c.cur_value_start, sizeof v);
    return v;  // the files are little-endian, as are the machines we build for
}

DbValue RawValue(const MdbHandle* mdb, const MdbColumn& c) {
    static constexpr std::size_t kSizes[] = {0, 0, 1, 2, 4, 8, 4, 8, 8};
    const std::size_t size = kSizes[c.col_type];
    if (c.cur_value_len <= 0 || c.cur_value_start < 0 || static_cast<std::size_t>(c.cur_value_len) < size ||
        static_cast<std::size_t>(c.cur_value_start) + size > static_cast<std::size_t>(mdb->fmt->pg_size))
        return DbValue::Null();
    switch (c.col_type) {
        case MDB_BYTE: return DbValue::Int(Raw<std::uint8_t>(mdb, c), kVtUi1);
        case MDB_INT: return DbValue::Int(Raw<std::int16_t>(mdb, c), kVtI2);
        case MDB_LONGINT: return DbValue::Int(Raw<std::int32_t>(mdb, c), kVtI4);
        case MDB_MONEY: return DbValue::Currency(Raw<std::int64_t>(mdb, c));
        case MDB_FLOAT: return DbValue::Real(Raw<float>(mdb, c), kVtR4);
        case MDB_DOUBLE: return DbValue::Real(Raw<double>(mdb, c));
        case MDB_DATETIME: return DbValue::Date(Raw<double>(mdb, c));
        default: return DbValue::Null();
    }
}

orvia::Status ReadRows(MdbHandle* mdb, MdbTableDef* t, std::vector<ColumnPlan>& plans, DbTable& out) {
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        std::vector<DbValue> row;
        row.reserve(plans.size());
        for (ColumnPlan& p : plans) {
            switch (p.reading) {
                case Reading::kRaw: row.push_back(RawValue(mdb, *p.col)); break;
                case Reading::kBool: row.push_back(DbValue::Bool(p.buffer.get()[0] == '1')); break;
                case Reading::kNone: row.push_back(DbValue::Null()); break;
                case Reading::kText: {
                    // libmdb gives no null flag for texts; an absent value has no bytes.
                    if (p.col->cur_value_len <= 0) {
                        row.push_back(DbValue::Null());
                        break;
                    }
                    const std::size_t len = strnlen(p.buffer.get(), mdb->bind_size);
                    if (len + 1 >= mdb->bind_size) {
                        return orvia::Status::Error(
                            orvia::Format("a value of column %s is too long to read", p.col->name));
                    }
                    row.push_back(DbValue::Text(std::string(p.buffer.get(), len)));
                    break;
                }
            }
        }
        out.rows.push_back(std::move(row));
    }
    return orvia::Status::Ok();
}

}  // namespace

bool HasMdbSignature(const std::string& path) { return ReadSignature(path).ok(); }

orvia::Status ListMdbTables(const std::string& path, std::vector<std::string>& names, MdbTableKinds kinds) {
    names.clear();
    Handle mdb;
    if (orvia::Status s = OpenCatalogue(path, mdb); !s) return s;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || entry->object_name[0] == '\0') continue;
        if (kinds == MdbTableKinds::kUserOnly && mdb_is_system_table(entry)) continue;
        names.emplace_back(entry->object_name);
    }
    return orvia::Status::Ok();
}

orvia::Status ReadMdbTable(const std::string& path, const std::string& table, DbTable& out) {
    out = DbTable{};
    Handle mdb;
    if (orvia::Status s = OpenCatalogue(path, mdb); !s) return s;
    MdbCatalogEntry* entry = FindTable(mdb.get(), table);
    if (!entry) return orvia::Status::Error(path + ": no table " + table);
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    const Table t(mdb_read_table(entry));
    if (!t || ec || !UsageMapIsSound(*t, fileSize, mdb->fmt->pg_size) || !mdb_read_columns(t.get())) {
        return orvia::Status::Error(path + ": the definition of table " + table + " is damaged");
    }
    const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
    DbTable result;
    std::vector<ColumnPlan> plans(t->num_cols);
    bool hasMemo = false;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        plans[i].col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        result.columns.push_back(Describe(*plans[i].col, jet3, plans[i].reading));
        hasMemo = hasMemo || plans[i].col->col_type == MDB_MEMO;
    }
    // libmdb writes at most the bind size into every bound buffer.
    mdb_set_bind_size(mdb.get(), hasMemo ? kMemoBindSize : kTextBindSize);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        ColumnPlan& p = plans[i];
        if (p.reading != Reading::kText && p.reading != Reading::kBool) continue;
        p.buffer.reset(static_cast<char*>(std::calloc(mdb->bind_size, 1)));
        if (!p.buffer) return orvia::Status::Error(path + ": not enough memory to read table " + table);
        mdb_bind_column(t.get(), static_cast<int>(i) + 1, p.buffer.get(), &p.length);
    }
    if (orvia::Status s = ReadRows(mdb.get(), t.get(), plans, result); !s) {
        return orvia::Status::Error(path + ": " + s.Text());
    }
    out = std::move(result);
    return orvia::Status::Ok();
}

}  // namespace korvel
