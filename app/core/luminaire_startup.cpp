/*
 * Turns the verdict on the workbooks into what start-up needs: a loader limited to the verified
 * ones, one message, the log notes and the fatal flag. The loader is made for each verdict, a
 * failed one included, so the caller has to test the flag and not the pointer.
 */
#include "app/core/luminaire_startup.h"

#include "cipher/verify_key.h"
#include "luminaires/db_luminaire_loader.h"
#include "luminaires/verification.h"

namespace orvia::shell {

LuminaireStartup VerifyWorkbooksAndMakeLoader(const AppSettings& settings, const SettingsStore& store,
                                              MessageHost* messages) {
    luminaires::DataLocation where;
    where.folder = settings.PathData;
    where.prefix = settings.DataPrefix;
    const luminaires::VerificationResult verdict =
        luminaires::VerifyManufacturerWorkbooks(where, VerifyKeyFrom(store));
    LuminaireStartup startup;
    startup.notes = verdict.notes;
    switch (verdict.status) {
        // A passed check can still carry a warning; it takes the same field as an error, and only
        // the unset fatal flag tells them apart.
        case luminaires::VerificationResult::Status::Ok: startup.message = verdict.warning; break;
        case luminaires::VerificationResult::Status::Failed:
            startup.fatal = true;
            startup.message = verdict.message;
            break;
        case luminaires::VerificationResult::Status::NotChecked: startup.message = verdict.message; break;
    }
    // Legend lamps come from the companion module's folder in the settings;
    // without one, from the sample legend file of the data folder.
    startup.loader =
        std::make_unique<luminaires::DbLuminaireLoader>(where, verdict.verified, messages, &store, settings.PathData);
    return startup;
}

}  // namespace orvia::shell
