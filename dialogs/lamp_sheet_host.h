#pragma once
// What the luminaire-system sheet needs of the program around it: the
// document, the room view's redraw, the lumen-method services, the data
// folder, and the news that it closed (the view's command 155 enables the
// main panes again and the frame forgets the sheet).
#include <string>

#include "dialogs/core/lumen_estimate.h"
#include "document/document.h"
#include "luminaires/luminaire.h"
#include "luminaires/workbook_names.h"

namespace orvia::dialogs {

class LampSheetHost {
public:
    virtual ~LampSheetHost() = default;
    virtual document::COrviaDoc& Doc() = 0;
    // The view's room-shown flag set, then Redraw(resetCamera, updateModelview).
    virtual void RedrawView(int resetCamera, int updateModelview) = 0;
    virtual LumenEstimateServices& Estimates() = 0;
    virtual luminaires::DataLocation DataLocation() = 0;
    // One luminaire record for the preview; false when it cannot be read.
    virtual bool LoadLuminaire(int workbook, int record, luminaires::CLuminaire& out) = 0;
    // The sheet's window has gone (every way of closing).
    virtual void SheetClosed() = 0;
    // The folder of the luminaire pictures.
    virtual std::string PicturesFolder() { return {}; }
    // The picture window on one picture, modal.
    virtual void ZoomPicture(const std::string& path) {}
    // "Použitá": the list of the luminaire types used in the project; the
    // index of the chosen entry of the document's LuminaireLamps, -1 when
    // none was chosen.
    virtual int ChooseUsedLuminaireType() { return -1; }
};

}  // namespace orvia::dialogs
