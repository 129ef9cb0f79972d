#pragma once
// The manufacturer workbooks at start-up: verifies them and makes the
// document's luminaire loader over the workbooks that passed. A workbook
// changed since its verification text was made ends the program.
#include <memory>
#include <string>
#include <vector>

#include "app/core/app_settings.h"
#include "luminaires/luminaire_loader.h"
#include "platform/host.h"
#include "platform/settings_store.h"

namespace orvia::shell {

struct LuminaireStartup {
    std::unique_ptr<luminaires::LuminaireLoader> loader;  // never null
    // A workbook failed its check: show `message` and end the program with
    // a non-zero status.
    bool fatal = false;
    // What to tell the user (empty: nothing); with `fatal` unset the
    // program goes on, loading no luminaires from unverified workbooks
    // (a missing index or manufacturers' workbook).
    std::string message;
    // Remarks for the log (workbooks under two names, unlisted workbooks
    // left out, nothing verified).
    std::vector<std::string> notes;
};

// `messages` is where the loader reports records it cannot read; it and
// `store` (where the legend lamps' companion folder is set) must outlive the
// loader; `messages` may be null.
LuminaireStartup VerifyWorkbooksAndMakeLoader(const AppSettings& settings, const SettingsStore& store,
                                              MessageHost* messages);

}  // namespace orvia::shell
