// The calculation run through the document: the document's Busy flag is the
// one the run sets, and a run is refused while it is set.
#include <gtest/gtest.h>

#include "calc/engine/calc_run.h"
#include "document/calc_adapter.h"
#include "document/tests/doc_fixture.h"

namespace orvia::document::test {
namespace {

using CalcAdapterTest = DocFixture;

TEST_F(CalcAdapterTest, TheRunUsesTheDocumentsBusyFlag) {
    loader.AddLuminaire(1, 7);
    loader.AddLamp(2, 3, 1000);
    doc->NewDocument(model::kProjectInterior);
    DocumentCalcServices services(*doc);
    CRoom room;
    room.IndirectCalculation = 0;
    room.WorkSystems.clear();
    room.LampSystems.clear();
    CLampSystem system = SystemWith(7, 3);
    system.Origin = {5, 3, 2.5};
    system.ExpandToLuminaires();
    room.LampSystems.push_back(system);

    // While the document is busy (a run going on, started from elsewhere)
    // nothing is done, not even the log cleared.
    doc->Busy = 1;
    recording.log.log = "earlier";
    EXPECT_EQ(calc::RunPointCalculation(services, {}, recording.host(), room).outcome, calc::CalcOutcome::Busy);
    EXPECT_EQ(doc->Busy, 1);
    EXPECT_EQ(recording.log.log, "earlier");

    // During a run the document is busy, so a second start from inside it
    // (a drag, the start command) is refused; at the end it is idle again.
    doc->Busy = 0;
    doc->SetModifiedFlag(0);
    int busyDuringRun = -1;
    calc::CalcOutcome nested = calc::CalcOutcome::Completed;
    calc::CalcEvaluations evaluations;
    evaluations.maintenanceFactor = [&](model::CRoom&, model::CLampSystem&) {
        busyDuringRun = doc->Busy;
        CRoom other = room;
        nested = calc::RunPointCalculation(services, {}, recording.host(), other).outcome;
        return true;
    };
    EXPECT_EQ(calc::RunPointCalculation(services, evaluations, recording.host(), room).outcome,
              calc::CalcOutcome::Completed);
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(nested, calc::CalcOutcome::Busy);
    EXPECT_EQ(doc->Busy, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_TRUE(recording.log.log.ends_with("\r\nO.K.")) << recording.log.log;
}

}  // namespace
}  // namespace orvia::document::test
