// orvia-tool commands of the luminaires: what the import would make of an
// EULUMDAT or IES file, and the manufacturer databases of a data folder
// (verification, serials for maintainers, a loaded luminaire).
#include <iostream>
#include <string>

#include "cipher/verify_key.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/photometric_file.h"
#include "luminaires/verification.h"
#include "luminaires/workbook_names.h"
#include "platform/format.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"

namespace orvia::tool {

// Catalogue data, flux and a few intensities of a luminaire.
static void PrintLuminaire(const luminaires::CLuminaire& lum) {
    // Both ldt-show and show print through here, so a change of wording alters the output of both
    // commands.
    std::cout << "description: " << lum.GetDescription() << "\n"
              << "type: " << lum.Type << "\n"
              << "name: " << lum.Name << "\n"
              << Format("size: %1.3lf x %1.3lf x %1.3lf m (luminous %1.3lf x %1.3lf x %1.3lf m)\n", lum.Length,
                        lum.Width, lum.Height, lum.LumLength, lum.LumWidth, lum.LumHeight)
              << Format("symmetry: %d\n", lum.Symmetry)
              << Format("steps: C %1.1lf, gamma %1.1lf\n", lum.PlaneSpacing, lum.GammaStep)
              << Format("flux: %1.1lf %%\n", lum.ComputeFlux())
              << Format("max intensity: %d cd/klm\n", lum.MaxIntensity);
    std::cout << "intensity cd/klm (C \\ gamma): 0 30 60 90 120 150 180\n";
    // Intensity is indexed by whole degrees, the C plane first and gamma second. The inner loop
    // gives seven values, 0 to 180 in steps of 30, which must stay in line with the header printed
    // above.
    for (int c : {0, 45, 90, 135, 180, 270}) {
        std::cout << Format("  C%3d:", c);
        for (int g = 0; g <= 180; g += 30) std::cout << Format(" %d", lum.Intensity[c][g]);
        std::cout << "\n";
    }
}

static int RunLdtShow(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool ldt-show FILE.ldt|FILE.ies\n";
        return 2;
    }
    luminaires::CLuminaire lum;
    const auto result = luminaires::ReadLuminaireFile(args[0], lum, nullptr);
    // A file that cannot be read ends with 1 and the reader's own error after the file name; a
    // wrong number of arguments has already ended with 2.
    if (!result.ok) {
        std::cerr << args[0] << ": " << result.error << "\n";
        return 1;
    }
    PrintLuminaire(lum);
    return 0;
}

// The manufacturer databases of a data folder, named as shipped.
static luminaires::DataLocation DataFolderArg(const std::string& folder) {
    return {folder, luminaires::kDataFilePrefix};
}

// The whole text must be a number. For "12x" stol stops after two of three characters, so the
// result is false although value already holds 12. Empty text and numbers beyond the range of long
// make stol throw, which also becomes false.
static bool ParseNumber(const std::string& text, long& value) {
    try {
        std::size_t used = 0;
        value = std::stol(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Notes go to stderr, which leaves stdout to the data a script may read.
static void PrintNotes(const luminaires::VerificationResult& result) {
    for (const std::string& note : result.notes) std::cerr << "warning: " << note << "\n";
}

// Exit status 0 when the result passed; otherwise what failed and the
// message the program shows before it ends.
static int ReportVerification(const luminaires::VerificationResult& result) {
    // Printed before the status is looked at, so a verification that passed shows its warnings as
    // well.
    PrintNotes(result);
    using Status = luminaires::VerificationResult::Status;
    if (result.status == Status::Failed) {
        std::cerr << Format("manufacturer %ld: %s (%s)\n", result.failingManufacturer,
                            luminaires::DescribeFailure(result.failure), result.failingPath.c_str())
                  << result.message << "\n";
        return 1;
    }
    // Nothing having been checked counts as a failure here, so callers go on only after a real
    // pass.
    if (result.status == Status::NotChecked) {
        std::cerr << result.message << "\nno workbook verified\n";
        return 1;
    }
    return 0;
}

static int RunVerify(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool verify DATA_DIR\n";
        return 2;
    }
    if (!DataFolderExists(args[0])) return 1;
    const auto result = luminaires::VerifyManufacturerWorkbooks(DataFolderArg(args[0]), DefaultVerifyKey());
    // The status of a failed verification becomes the exit status, and the "verified:" line is
    // written only after a pass. With the numbers 12 and 27 verified it reads "verified: 12 27".
    if (const int status = ReportVerification(result); status != 0) return status;
    std::cout << "verified:";
    for (const long number : result.verified.Numbers()) std::cout << " " << number;
    std::cout << "\n";
    return 0;
}

static int RunSerial(const std::vector<std::string>& args) {
    long number = 0;
    // The count is tested first because args[1] may be read only when it exists. Zero and negative
    // manufacturer numbers are treated as usage errors, before the folder is searched.
    if (args.size() != 2 || !ParseNumber(args[1], number) || number <= 0) {
        std::cerr << "usage: orvia-tool serial DATA_DIR N\n";
        return 2;
    }
    const luminaires::WorkbookFile file = luminaires::ResolveWorkbook(DataFolderArg(args[0]), number);
    if (!file.Found()) {
        std::cerr << "no workbook " << file.padded << "\n";
        return 1;
    }
    // More than one candidate is only a warning; the serial is then computed from the file in
    // file.path. The warning goes to stderr, so stdout holds nothing but the serial.
    if (file.Ambiguous()) std::cerr << "warning: " << luminaires::AmbiguityNote(file) << "\n";
    // Uses the same key as verify and show. A serial made with another key would not belong to the
    // check those commands perform.
    const auto serial = luminaires::SerialOfFile(file.path, DefaultVerifyKey());
    if (!serial) {
        std::cerr << "cannot read " << file.path << "\n";
        return 1;
    }
    std::cout << *serial << "\n";
    return 0;
}

static int RunShow(const std::vector<std::string>& args) {
    long number = 0, record = 0;
    if (args.size() != 3 || !ParseNumber(args[1], number) || !ParseNumber(args[2], record)) {
        std::cerr << "usage: orvia-tool show DATA_DIR N RECORD\n";
        return 2;
    }
    const luminaires::DataLocation where = DataFolderArg(args[0]);
    // Only a verified workbook is loaded; here just the one asked for.
    const auto result = luminaires::VerifyWorkbooks(where, DefaultVerifyKey(), {number});
    // Must come before the load: a failed or unchecked workbook ends the command here, and its
    // contents are never read as luminaire data.
    if (const int status = ReportVerification(result); status != 0) return status;
    // The access object points into result.verified, so result has to stay alive and in place
    // until the luminaire has been loaded.
    const luminaires::WorkbookAccess access{where, &result.verified, nullptr};
    luminaires::CLuminaire lum;
    // The record number is not checked in this function; a load that fails reports through
    // status.message and ends with 1.
    const luminaires::LoadStatus status = luminaires::LoadLuminaireFromWorkbook(access, number, record, lum);
    if (!status.ok) {
        std::cerr << status.message << "\n";
        return 1;
    }
    std::cout << Format("record: %ld-%ld (code %ld)\n", number, record, static_cast<long>(lum.Code))
              << "block: " << lum.Block << "\n"
              << "light source: " << lum.Source << "\n"
              << "picture: " << lum.Picture << "\n";
    PrintLuminaire(lum);
    return 0;
}

std::vector<ToolCommand> WorkbookCommands();  // workbook_commands.cpp

std::vector<ToolCommand> LuminaireCommands() {
    std::vector<ToolCommand> commands = {
        {"ldt-show", "ldt-show FILE.ldt|FILE.ies",
         "read an EULUMDAT or IES file as the import would and show the luminaire", RunLdtShow},
        {"verify", "verify DATA_DIR",
         "verify the manufacturer workbooks as the program does at start (exit 1 on failure)", RunVerify},
        {"serial", "serial DATA_DIR N",
         "print the SERIAL of manufacturer N's workbook for the manufacturers' workbook", RunSerial},
        {"show", "show DATA_DIR N RECORD",
         "load luminaire RECORD of manufacturer N's workbook and show its data and intensities", RunShow},
    };
    // The workbook commands follow the four above in the list. The temporary vector lives until
    // the loop ends, so its elements can be moved out instead of copied.
    for (auto& c : WorkbookCommands()) commands.push_back(std::move(c));
    return commands;
}

}  // namespace orvia::tool
