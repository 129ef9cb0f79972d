#pragma once
// Whether a save would break a manufacturer workbook's start-up check.
//
// The main program refuses to start when a manufacturer workbook no longer
// matches the verification text kept for it in the manufacturers' workbook
// of the same folder. Saving such a workbook here always changes its bytes,
// so the editor warns first; a workbook that is not named as a
// manufacturer's, or that does not pass today, is saved without a word.
#include <string>

namespace tabulo {

// The warning asked before such a save (Ano saves, Ne does not).
constexpr int kMsgVerifiedWorkbook = 1340;

// True when `path` is named as a manufacturer workbook ("KVX-0012.xls" or
// "KVX-12.xls", any letter case) and the manufacturers' workbook beside it
// holds the verification text of the file as it is now under `key`.
bool IsVerifiedManufacturerWorkbook(const std::string& path, const std::string& key);

}  // namespace tabulo
