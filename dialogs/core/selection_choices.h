#pragma once
// What the selection page decides apart from its widgets: the luminaire
// picture of its preview and where it is drawn, and what a luminaire type
// already used in the project writes into the working system.
#include <string>
#include <vector>

#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/lamp_system.h"
#include "model/luminaire_lamp.h"

namespace orvia::dialogs {

// The folder of the luminaire pictures: the configured one ("PathPict")
// when it is a folder, else the pictures shipped with the data
// ("<data>/pict"), so that a fresh installation shows its sample pictures.
std::string LuminairePicturesFolder(const std::string& configured, const std::string& dataFolder);

// The picture file of a loaded luminaire: in its manufacturer's folder
// under the pictures folder, else in the pictures folder itself; empty
// when neither file exists or the luminaire names no picture.
std::string PreviewPicturePath(const std::string& picturesFolder, const luminaires::CLuminaire& luminaire);

struct PreviewRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PreviewRect&) const = default;
};

// Where a picture of w x h pixels goes in the preview area: a JPEG keeps
// its aspect ratio, as large as fits, centred along the shorter side; a
// bitmap is stretched over the whole area. Nothing for an empty picture.
PreviewRect PreviewPictureRect(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight, bool keepAspect);

// "Použitá": the working system takes the chosen type's luminaire and light
// source and its flux. "Tok zadat" goes on when that flux differs from the
// light source's own (found in the cache) by more than 0.1 lm; a light
// source the cache does not hold cannot be compared, and the type's flux
// is kept as entered so that the project's flux is not lost.
struct UsedTypeFlux {
    bool enterFlux = false;
    std::string fluxText;  // "%1.0lf" of the flux, for the flux edit
};
UsedTypeFlux TakeUsedLuminaireType(model::CLampSystem& system, const model::CLuminaireLamp& type,
                                   const std::vector<luminaires::CLamp>& lampCache);

}  // namespace orvia::dialogs
