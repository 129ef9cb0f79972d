#include "cipher/verify_key.h"

#include <algorithm>

#include "cipher/korvel_sec.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia {

namespace {

constexpr std::size_t kKeyLength = 512;

// The built-in key, kept reversed so that it does not stand in the binary
// as the plain key. Its 256 letter pairs are all different, so different
// texts never encipher alike. Verification values in the manufacturers'
// workbook must have been made with this key (or the site's own one).
constexpr const char* kStoredKey =
    "IPREUVIHXHSXADTEFGVZJCEPNAJIFZSQHRROWOQFPMHZWKZSIUCDVIEIGDTWXIFY"
    "YLGVXSAAOHTXKPNFIJXYCCQNUYQDHIOLBFBZZFGIMOUZOFOBFWVKWSVJPUJXCTET"
    "FXYBSBUHIMWMUIHTQZWJKHAUAKNRYYWVZVXURMMHLKTBUGGRBRMBWFYSPWDCSIMV"
    "FEJVLMVUFPITGTOXWATFMZKQAMFTMSNSQOGLRVCIRGYXPSKNFOOCAPJOKJEAJLEM"
    "KETORJMEHQDYRFSDMPCMXLQAKABNBASCKYMNGMCFCBRKUSOSBEYUBVOTLVECCWXO"
    "WPWQGBNEOYBKHAJHBBVHGZIGJAPHVNUBPKJQJDDOVMJSIZPPTIOJTDXVKBFHOPHX"
    "OEQSDTQUVGIYKCZMNWYGIBYDHFQYJRFADPWDYQYOUJSMXGPEIQFBWBFKSRBQZXQP"
    "UMGWQQORWIUQTRVVQIVPVRXRVWYKIEVQPFJJEHABZBMMRRNCTLWERQNTCQZUVSKT";

}  // namespace

bool IsValidVerifyKey(std::string_view key) {
    return key.size() == kKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string DefaultVerifyKey() { return CKorvelSec::RStr(kStoredKey); }

std::string SiteKeySettingsPath() { return IniSettingsStore::PathFor(kMakerKey, LoadString(kIdsAppTitle)); }

std::string VerifyKeyFrom(const SettingsStore& settings) {
    if (settings.Has(kVerifyKeySection, kVerifyKeyName)) {
        std::string key = settings.GetString(kVerifyKeySection, kVerifyKeyName, "");
        if (IsValidVerifyKey(key)) return key;
    }
    return DefaultVerifyKey();
}

}  // namespace orvia
