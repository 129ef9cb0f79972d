#pragma once
// The key under which manufacturer workbooks are verified at start-up.
//
// This is a tamper check, not a protection: the key ships with the program
// (and may be overridden in the plain-text settings), so anyone who has the
// program can recompute a workbook's verification text. It only detects
// workbooks changed by accident or by someone who did not bother to.
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace orvia {

// Where a site keeps its own key, as the 512 letters passed to the cipher.
inline constexpr const char* kVerifyKeySection = "Main";
inline constexpr const char* kVerifyKeyName = "VerifyKey";

// A usable key: 512 capital letters A-Z, a two-letter code per byte value.
bool IsValidVerifyKey(std::string_view key);

// The key built into the program (assembled at run time from its stored
// form, which is not the plain key).
std::string DefaultVerifyKey();

// The settings file in which a site keeps its key: the lighting program's
// (the maker's key and that program's title), read by every program that
// checks or writes a manufacturer workbook.
std::string SiteKeySettingsPath();

// The key from the settings when it is present and valid, else the built-in
// one. A malformed setting falls back rather than making every workbook
// fail its check.
std::string VerifyKeyFrom(const SettingsStore& settings);

}  // namespace orvia
