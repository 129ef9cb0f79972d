#pragma once
// The document as the calculation engine sees it.
#include "calc/calc_services.h"
#include "document/document.h"

namespace orvia::document {

class DocumentCalcServices : public calc::CalcServices {
public:
    explicit DocumentCalcServices(COrviaDoc& doc) : doc_(doc) {}

    // The engine's second argument asks for the lookup's messages.
    const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem& system, int show) override;
    const luminaires::CLamp* GetSystemLamp(model::CLampSystem& system, int show) override;
    int ProjectType() const override { return doc_.Header().ProjectType; }
    int TestPoints() const override { return doc_.Header().TestPoints; }
    int SaveBeforeCalc() const override { return doc_.Settings.SaveBeforeCalc; }
    // Saves to the project's file, or asks for one when it has none.
    bool SaveProject() override;
    void SetModified() override { doc_.SetModifiedFlag(1); }
    void Redraw() override { doc_.DocHost().RedrawView(); }
    void UpdateToolbarsState(bool busy) override { doc_.DocHost().UpdateToolbarsState(busy); }
    // The document's own flag, which the view and the commands read too: a
    // run started from anywhere while another is going on is refused.
    bool Busy() const override { return doc_.Busy != 0; }
    void SetBusy(bool busy) override { doc_.Busy = busy ? 1 : 0; }

private:
    COrviaDoc& doc_;
};

}  // namespace orvia::document
