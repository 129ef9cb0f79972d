/*
 * Decides which picture the preview shows and where it fits, and copies a luminaire type already
 * in use into the working system. The picture path is looked up in the folder chosen first, and
 * file system errors count as "not there" instead of throwing. Nothing is kept between calls.
 */
#include "dialogs/core/selection_choices.h"

#include <filesystem>
#include <system_error>

#include "dialogs/core/selection_queries.h"
#include "luminaires/picture_file.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace orvia::dialogs {

// The fallback folder is returned without a check that it exists; PreviewPicturePath tests the
// file itself later.
std::string LuminairePicturesFolder(const std::string& configured, const std::string& dataFolder) {
    std::error_code ec;
    if (!configured.empty() && std::filesystem::is_directory(configured, ec)) return configured;
    return JoinPath(dataFolder, "pict");
}

std::string PreviewPicturePath(const std::string& picturesFolder, const luminaires::CLuminaire& luminaire) {
    const std::string path = luminaires::LuminairePicturePath(picturesFolder, luminaire.WorkbookNo, luminaire.Picture);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

PreviewRect PreviewPictureRect(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight, bool keepAspect) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    if (!keepAspect) return {0, 0, areaWidth, areaHeight};
    // Compare the two aspect ratios in whole numbers: w/h against W/H.
    const long long pictureWide = static_cast<long long>(pictureWidth) * areaHeight;
    const long long areaWide = static_cast<long long>(areaWidth) * pictureHeight;
    PreviewRect r;
    // A 400 x 100 picture in a 200 x 100 area gives 40000 against 20000, so the width fills:
    // height 20000 / 400 = 50, top 25. Division rounds down, so an extremely flat picture can get
    // height 0.
    if (pictureWide >= areaWide) {
        r.width = areaWidth;
        r.height = static_cast<int>(areaWide / pictureWidth);
        r.top = (areaHeight - r.height) / 2;
    } else {
        r.height = areaHeight;
        r.width = static_cast<int>(pictureWide / pictureHeight);
        r.left = (areaWidth - r.width) / 2;
    }
    return r;
}

UsedTypeFlux TakeUsedLuminaireType(model::CLampSystem& system, const model::CLuminaireLamp& type,
                                   const std::vector<luminaires::CLamp>& lampCache) {
    system.LuminaireDatabase = type.LuminaireDatabase;
    system.LuminaireRecord = type.LuminaireRecord;
    system.LampDatabase = type.LampDatabase;
    system.LampRecord = type.LampRecord;
    system.OwnFlux = type.Flux;
    UsedTypeFlux result;
    // Stands only if the loop finds no matching lamp; the first match replaces it with the
    // comparison.
    result.enterFlux = type.Flux > 0;
    for (const luminaires::CLamp& lamp : lampCache) {
        if (lamp.LampWorkbookNo == type.LampDatabase && lamp.LampRecordNo == type.LampRecord) {
            result.enterFlux = FluxDiffers(type.Flux, lamp.Flux);
            break;
        }
    }
    system.UseOwnFlux = result.enterFlux ? 1 : 0;
    // Only the text is rounded: a flux of 1250.6 shows as "1251" while OwnFlux keeps 1250.6.
    result.fluxText = Format("%1.0lf", type.Flux);
    return result;
}

}  // namespace orvia::dialogs
