#include "luminaires/verification.h"

#include <set>

#include "cipher/korvel_gen.h"
#include "luminaires/database_tree.h"
#include "luminaires/manufacturers_table.h"
#include "luminaires/sha1_digest.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

using Status = VerificationResult::Status;

constexpr int IDS_LAMP_WORKBOOK_LEFT_OUT = 4522;

void Fail(VerificationResult& result, long manufacturer, VerifyFailure failure, std::string path) {
    result.status = Status::Failed;
    result.failingManufacturer = manufacturer;
    result.failure = failure;
    result.failingPath = std::move(path);
    result.messageId = IDS_UNAUTHORISED_CHANGES;
    result.message = LoadString(IDS_UNAUTHORISED_CHANGES);
    result.verified = VerifiedWorkbooks();
}

// One workbook against its row of the manufacturers' table.
VerifyFailure CheckWorkbook(ManufacturersTable& table, const CKorvelGen& cipher, const WorkbookFile& file) {
    if (!table.Find(file.number)) return VerifyFailure::NotInManufacturers;
    const auto serial = table.Serial();
    if (!serial || serial->empty()) return VerifyFailure::SerialMissing;
    if (!file.Found()) return VerifyFailure::WorkbookMissing;
    const auto digest = Sha1FileDigestText(file.path);
    if (!digest) return VerifyFailure::WorkbookUnreadable;
    const std::string computed = cipher.Encrypt(*digest);
    // An empty cipher output (no key) must never pass, whatever is stored.
    if (computed.empty() || computed != *serial) return VerifyFailure::Mismatch;
    return VerifyFailure::None;
}

struct CheckList {
    std::vector<long> required;
    std::vector<long> optional;
};

// Luminaire manufacturers of the index are required, light-source-only
// ones optional; without a readable index every workbook present is required.
CheckList ManufacturersToCheck(const DataLocation& where) {
    const std::string index = IndexDatabaseFile(where);
    int messageId = 0;
    std::string message;
    const auto luminaires = ReadIndexManufacturers(index, "Luminaires", messageId, message);
    const auto lamps = luminaires ? ReadIndexManufacturers(index, "Lamps", messageId, message) : std::nullopt;
    CheckList list;
    if (luminaires && lamps) {
        list.required = *luminaires;
        const std::set<long> required(luminaires->begin(), luminaires->end());
        for (const long n : *lamps) {
            if (!required.count(n)) list.optional.push_back(n);
        }
    } else {
        for (const WorkbookFile& file : ListManufacturerWorkbooks(where)) list.required.push_back(file.number);
    }
    return list;
}

}  // namespace

std::string SerialOfDigest(const std::string& digestText, const std::string& key) {
    CKorvelGen cipher;
    cipher.SetKey(key.c_str());
    return cipher.Encrypt(digestText);
}

std::optional<std::string> SerialOfFile(const std::string& path, const std::string& key) {
    const auto digest = Sha1FileDigestText(path);
    if (!digest) return std::nullopt;
    return SerialOfDigest(*digest, key);
}

const char* DescribeFailure(VerifyFailure failure) {
    switch (failure) {
        case VerifyFailure::None: return "verified";
        case VerifyFailure::NotInManufacturers: return "not listed in the manufacturers' workbook";
        case VerifyFailure::SerialMissing: return "no SERIAL in the manufacturers' workbook";
        case VerifyFailure::WorkbookMissing: return "workbook file missing";
        case VerifyFailure::WorkbookUnreadable: return "workbook file cannot be read";
        case VerifyFailure::Mismatch: return "workbook changed (SERIAL does not match)";
    }
    return "?";
}

VerificationResult VerifyWorkbooks(const DataLocation& where, const std::string& key,
                                   const std::vector<long>& required, const std::vector<long>& optional) {
    VerificationResult result;
    if (required.empty() && optional.empty()) return result;
    ManufacturersTable table;
    if (!table.Open(where, result.messageId, result.message)) {
        result.status = Status::NotChecked;
        return result;
    }
    CKorvelGen cipher;
    cipher.SetKey(key.c_str());
    const auto check = [&](long number, bool isRequired) {
        const WorkbookFile file = ResolveWorkbook(where, number);
        const VerifyFailure failure = CheckWorkbook(table, cipher, file);
        if (failure != VerifyFailure::None) {
            if (isRequired) {
                Fail(result, number, failure, file.PathOrPadded());
                return false;
            }
            result.leftOut.push_back(number);
            result.notes.push_back(Format(LoadString(IDS_LAMP_WORKBOOK_LEFT_OUT).c_str(), number));
            return true;
        }
        if (file.Ambiguous()) result.notes.push_back(AmbiguityNote(file));
        result.verified.Add(number, file.path);
        return true;
    };
    for (const long number : required) {
        if (!check(number, true)) return result;
    }
    for (const long number : optional) check(number, false);
    return result;
}

VerificationResult VerifyManufacturerWorkbooks(const DataLocation& where, const std::string& key) {
    const CheckList list = ManufacturersToCheck(where);
    return VerifyWorkbooks(where, key, list.required, list.optional);
}

}  // namespace orvia::luminaires
