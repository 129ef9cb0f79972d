/*
 * Checks the document's caches of loaded luminaires and lamps. A lamp system names a workbook
 * record; the document looks for it in the cache, asks the loader if it is not there, and writes
 * the element's index and description back into the system. On the way in a luminaire gets its
 * block prefix and legend mark. The last test reaches the same elements through the services
 * handed to the calculation.
 */
#include <gtest/gtest.h>

#include "document/calc_adapter.h"
#include "document/document_strings.h"
#include "document/tests/doc_fixture.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::document::test {
namespace {

using LuminaireCacheTest = DocFixture;

// Builds a search key with just the luminaire's workbook and record; the lamp fields keep their
// defaults, and the lookup finds its element without them.
CLuminaireLamp Entry(int workbook, int record) {
    CLuminaireLamp e;
    e.LuminaireDatabase = workbook;
    e.LuminaireRecord = record;
    return e;
}

TEST_F(LuminaireCacheTest, SystemsOfOneRecordShareOneLoadedElement) {
    loader.AddLuminaire(1, 7).Block = "SV7";
    CLampSystem a = SystemWith(7, 3);
    CLampSystem b = SystemWith(7, 3);
    ASSERT_EQ(doc->GetSystemLuminaire(a, 1), 1);
    ASSERT_EQ(doc->GetSystemLuminaire(b, 1), 1);
    // The second system finds the element the first one loaded, so both point at index 0.
    EXPECT_EQ(loader.luminaireLoads, 1);
    ASSERT_EQ(doc->LuminaireCache.size(), 1u);
    EXPECT_EQ(a.LuminaireIndex, 0);
    EXPECT_EQ(b.LuminaireIndex, 0);
    EXPECT_EQ(a.LuminaireText, doc->LuminaireCache[0].GetDescription());
    // The prefix PKN is put in front of the record's own block name, SV7, when the luminaire
    // enters the cache.
    EXPECT_EQ(doc->LuminaireCache[0].Block, "PKNSV7");
    EXPECT_EQ(doc->FindCachedLuminaire(Entry(1, 7)),
              &doc->LuminaireCache[0]);
    // This lookup searches the cache and does not load: an unknown record gives null, and the load
    // count below stays at 1.
    EXPECT_EQ(doc->FindCachedLuminaire(Entry(1, 8)),
              nullptr);
    EXPECT_EQ(loader.luminaireLoads, 1);
}

TEST_F(LuminaireCacheTest, MissingLuminaireShowsTheWarningOnlyWhenAsked) {
    // Record 0 means nothing was chosen. The call fails before reaching the loader, and the second
    // argument decides whether the user is told.
    CLampSystem none = SystemWith(0, 3);
    EXPECT_EQ(doc->GetSystemLuminaire(none, 0), 0);
    EXPECT_TRUE(recording.messages.shown.empty());
    EXPECT_EQ(doc->GetSystemLuminaire(none, 1), 0);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, LoadString(kIdsNoLuminaire));
    EXPECT_EQ(recording.messages.shown[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(doc->LuminaireCache.empty());
    EXPECT_EQ(loader.luminaireLoads, 0);

    // A record the workbook lacks: the loader reports, nothing is cached.
    CLampSystem unknown = SystemWith(99, 3);
    EXPECT_EQ(doc->GetSystemLuminaire(unknown, 1), 0);
    EXPECT_TRUE(doc->LuminaireCache.empty());
    // A failed load leaves the index at -1, so the system does not point at a cache element.
    EXPECT_EQ(unknown.LuminaireIndex, -1);

    CLampSystem noLamp = SystemWith(7, 0);
    EXPECT_EQ(doc->GetSystemLamp(noLamp, 1), 0);
    EXPECT_EQ(recording.messages.shown.back().text, LoadString(kIdsNoLamp));
}

TEST_F(LuminaireCacheTest, OwnFluxIsKeptOnlyWhenTheSystemAsksForIt) {
    loader.AddLamp(2, 3, 3350);
    CLampSystem own = SystemWith(7, 3);
    own.UseOwnFlux = 1;
    own.OwnFlux = 3000;
    CLampSystem lamps = SystemWith(7, 3);
    // UseOwnFlux is not set here, so the 1 is overwritten with the lamp's 3350, while the other
    // system keeps its 3000.
    lamps.OwnFlux = 1;
    ASSERT_EQ(doc->GetSystemLamp(own, 1), 1);
    ASSERT_EQ(doc->GetSystemLamp(lamps, 1), 1);
    EXPECT_EQ(own.OwnFlux, 3000);
    EXPECT_EQ(lamps.OwnFlux, 3350);
    EXPECT_EQ(loader.lampLoads, 1);
    EXPECT_EQ(lamps.LampIndex, 0);
    EXPECT_EQ(lamps.LampText, doc->LampCache[0].GetDescription(-1.0));
}

TEST_F(LuminaireCacheTest, LegendMarkFromTheFirstMatchingLegendLamp) {
    loader.AddLuminaire(1, 7).LegendMark = "loaded";
    loader.AddLuminaire(1, 8).LegendMark = "loaded";
    // Codes join workbook and record. Both entries match record 7 and the first gives the mark, A;
    // record 8 matches none and keeps the mark it was loaded with.
    loader.legendCodes = {"1-7", "1-7"};
    loader.legendNames = {"A", "B"};
    doc->LoadLegendLamps();
    // Without a prefix, a luminaire that has no block name keeps an empty one.
    doc->Settings.BlockPrefix = "";
    CLampSystem a = SystemWith(7, 3);
    CLampSystem b = SystemWith(8, 3);
    doc->GetSystemLuminaire(a, 0);
    doc->GetSystemLuminaire(b, 0);
    EXPECT_EQ(doc->LuminaireCache[0].LegendMark, "A");
    EXPECT_EQ(doc->LuminaireCache[1].LegendMark, "loaded");
    EXPECT_EQ(doc->LuminaireCache[1].Block, "");
}

TEST_F(LuminaireCacheTest, LuminaireWithoutBlockGetsNoPrefixedName) {
    // A name made of blanks counts as no name, so it is emptied and gets no prefix.
    loader.AddLuminaire(1, 7).Block = "  ";
    CLampSystem a = SystemWith(7, 3);
    ASSERT_EQ(doc->GetSystemLuminaire(a, 0), 1);
    EXPECT_EQ(doc->LuminaireCache[0].Block, "") << "not \"PKN\", a block no drawing defines";
}

TEST_F(LuminaireCacheTest, CalcServicesHandOutTheCacheElements) {
    loader.AddLuminaire(1, 7);
    loader.AddLamp(2, 3, 1000);
    doc->NewDocument(model::kProjectInterior);
    DocumentCalcServices services(*doc);
    CLampSystem s = SystemWith(7, 3);
    const luminaires::CLuminaire* luminaire = services.GetSystemLuminaire(s, 1);
    const luminaires::CLamp* lamp = services.GetSystemLamp(s, 1);
    // Addresses are compared, not contents: the services must hand out the cache element itself,
    // not a copy.
    EXPECT_EQ(luminaire, &doc->LuminaireCache.at(0));
    EXPECT_EQ(lamp, &doc->LampCache.at(0));
    CLampSystem missing = SystemWith(0, 0);
    // Where the document's own method returns 0, the services return a null pointer, which callers
    // have to check.
    EXPECT_EQ(services.GetSystemLuminaire(missing, 1), nullptr);
    EXPECT_EQ(services.ProjectType(), model::kProjectInterior);
    EXPECT_EQ(services.SaveBeforeCalc(), 1);
    // A project without a file asks the window for one.
    EXPECT_FALSE(services.SaveProject());
    EXPECT_EQ(docHost.calls.back(), "SaveProjectAs");
    // The change mark is passed through to the document itself.
    services.SetModified();
    EXPECT_EQ(doc->IsModified(), 1);
}

}  // namespace
}  // namespace orvia::document::test
