/*
 * Compares workbook files with the serials stored in the manufacturers' table and collects the
 * outcome in one result. The index database supplies the manufacturers to check; without it, the
 * workbooks found in the folder do. Either list goes through the same loop, which opens the table,
 * sets the cipher key once and then takes each workbook in turn. The first failure ends the loop
 * and withdraws the workbooks that had already passed.
 */
#include "luminaires/verification.h"

#include <filesystem>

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

constexpr int kIdsUnlistedWorkbookLeftOut = 4523;
constexpr int kIdsWorkbooksNotVerified = 4524;
constexpr int kIdsFailingWorkbook = 64640;
constexpr int kIdsPreviousVersion = 64641;

// 108, then the workbook that failed and, when the table editor left one,
// the backup beside it: the user can see which file to restore.
std::string FailureMessage(const std::string& path) {
    std::string message = LoadString(kIdsUnauthorisedChanges);
    message += "\n" + Format(LoadString(kIdsFailingWorkbook).c_str(), path.c_str());
    const std::string backup = BackupOfWorkbook(path);
    std::error_code error;
    // The error_code overload keeps a file system error from throwing; the message then merely
    // lacks its backup line.
    if (std::filesystem::is_regular_file(backup, error))
        message += "\n" + Format(LoadString(kIdsPreviousVersion).c_str(), backup.c_str());
    return message;
}

// Turns the result into a failure, whatever was gathered before. Notes and left-out numbers stay,
// so the log still has them.
void Fail(VerificationResult& result, long manufacturer, VerifyFailure failure, std::string path) {
    result.status = Status::Failed;
    result.failingManufacturer = manufacturer;
    result.failure = failure;
    result.message = FailureMessage(path);
    // The path is moved only now because the message above still had to read it.
    result.failingPath = std::move(path);
    result.messageId = kIdsUnauthorisedChanges;
    // Emptying the set means that one bad workbook leaves none verified, not even those checked
    // before it.
    result.verified = VerifiedWorkbooks();
}

// One workbook against its row of the manufacturers' table.
VerifyFailure CheckWorkbook(ManufacturersTable& table, const CKorvelGen& cipher, const WorkbookFile& file) {
    // The order of the tests decides which reason is reported: a manufacturer with neither row nor
    // file counts as not listed. Find must also come before Serial, which takes no number and
    // reads from the row just found.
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

}  // namespace

std::string SerialOfDigest(const std::string& digestText, const std::string& key) {
    CKorvelGen cipher;
    cipher.SetKey(key.c_str());
    return cipher.Encrypt(digestText);
}

// An unreadable file gives nullopt, while an empty key gives a present but empty string, so
// callers can tell the two apart.
std::optional<std::string> SerialOfFile(const std::string& path, const std::string& key) {
    const auto digest = Sha1FileDigestText(path);
    if (!digest) return std::nullopt;
    return SerialOfDigest(*digest, key);
}

std::string BackupOfWorkbook(const std::string& path) { return path + ".bak"; }

const char* DescribeFailure(VerifyFailure failure) {
    switch (failure) {
        case VerifyFailure::None: return "verified";
        case VerifyFailure::NotInManufacturers: return "not listed in the manufacturers' workbook";
        case VerifyFailure::SerialMissing: return "no SERIAL in the manufacturers' workbook";
        case VerifyFailure::WorkbookMissing: return "workbook file missing";
        case VerifyFailure::WorkbookUnreadable: return "workbook file cannot be read";
        case VerifyFailure::Mismatch: return "workbook changed (SERIAL does not match)";
    }
    // Reached only by a value outside the enumeration; the switch has no default case.
    return "?";
}

VerificationResult VerifyWorkbooks(const DataLocation& where, const std::string& key,
                                   const std::vector<long>& required, bool leaveOutUnlisted) {
    VerificationResult result;
    // With nothing required the result stays Ok with an empty verified set, and the manufacturers'
    // workbook is not even opened.
    if (required.empty()) return result;
    ManufacturersTable table;
    if (const orvia::Status opened = table.Open(where); !opened) {
        result.messageId = opened.MessageId();
        result.message = opened.Text();
        result.status = Status::NotChecked;
        result.notes.push_back(LoadString(kIdsWorkbooksNotVerified));
        return result;
    }
    CKorvelGen cipher;
    cipher.SetKey(key.c_str());
    for (const long number : required) {
        const WorkbookFile file = ResolveWorkbook(where, number);
        // A missing row, an unreadable serial and an empty serial all count as unlisted here. A
        // workbook that does have a serial goes on to the full check, so a changed one still fails
        // in this mode.
        if (leaveOutUnlisted && !(table.Find(number) && !table.Serial().value_or("").empty())) {
            result.leftOut.push_back(number);
            result.notes.push_back(
                Format(LoadString(kIdsUnlistedWorkbookLeftOut).c_str(), number, file.PathOrPadded().c_str()));
            continue;
        }
        const VerifyFailure failure = CheckWorkbook(table, cipher, file);
        if (failure != VerifyFailure::None) {
            Fail(result, number, failure, file.PathOrPadded());
            return result;
        }
        if (file.Ambiguous()) result.notes.push_back(AmbiguityNote(file));
        // Added only after the check has passed, with the very path whose bytes were digested.
        result.verified.Add(number, file.path);
    }
    return result;
}

VerificationResult VerifyManufacturerWorkbooks(const DataLocation& where, const std::string& key) {
    int messageId = 0;
    std::string message;
    const auto luminaires = ReadIndexManufacturers(IndexDatabaseFile(where), "Luminaires", messageId, message);
    // An index that can be read decides alone. Its list is checked without leaving anything out,
    // so a manufacturer lacking a row or a serial is a failure.
    if (luminaires) return VerifyWorkbooks(where, key, *luminaires);
    // Without the index: the workbooks present that the manufacturers'
    // workbook lists with a serial; the others are left out.
    std::vector<long> present;
    for (const WorkbookFile& file : ListManufacturerWorkbooks(where)) present.push_back(file.number);
    VerificationResult result = VerifyWorkbooks(where, key, present, true);
    // A failed result matches neither branch and is returned as it stands: message 108 takes
    // precedence over the index warning.
    if (result.status == Status::Ok) {
        result.warningId = messageId;
        result.warning = message;
    } else if (result.status == Status::NotChecked) {
        // The index is what is missing first; the manufacturers' workbook
        // is named in the log note.
        result.notes.insert(result.notes.begin(), result.message);
        // The text of the manufacturers' workbook has to be in the notes before these two lines
        // replace it with that of the index.
        result.messageId = messageId;
        result.message = message;
    }
    return result;
}

}  // namespace orvia::luminaires
