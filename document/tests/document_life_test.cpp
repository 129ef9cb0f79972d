/*
 * Runs a document through its life: new, opened, saved, saved under another name and destroyed.
 * The fixture supplies a settings store, a loader, a clock and a host whose log shows which window
 * calls were made and in what order, while files go to a temporary folder. A new project fills its
 * rooms by type and then the tree. Saving refreshes the list of luminaire types and the editing
 * time. A failed open or save must leave the project and its path as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/doc_globals.h"
#include "document/document_strings.h"
#include "document/tests/doc_fixture.h"
#include "platform/archive.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"
#include "platform/tests/temp_folder.h"

namespace orvia::document::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so the tests do not see each other's
// files.
class DocumentLife : public DocFixture {
protected:
    std::string PathOf(const char* name) const { return (dir / name).string(); }
    // Uses EXPECT because ASSERT may not be used in a function that returns a value. On a failed
    // read the test is marked failed and the caller gets whatever data holds.
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::vector<std::uint8_t> data;
        EXPECT_TRUE(ReadFileBytes(path, data));
        return data;
    }

    // Must stay declared before dir: members are initialised in declaration order, and dir is
    // built from this folder's path.
    const orvia::testing::TempFolder temp;
    const std::filesystem::path dir{temp.Path()};
};

// One row of expected results for a project type; wall is the reflectance expected on each of the
// four walls.
struct TypeCase {
    int type;
    const char* roomName;
    int calcO, calcGR, indirect, wallsCalc;
    double ceiling, wall, floor;
    int printStream;
};

TEST_F(DocumentLife, NewOfEachProjectType) {
    // Both values are stored as 1 to show what the type overrides: an outdoor project still gets
    // PrintStream 0, and CalcJ is 0 in the new room for both types.
    store.SetInt(kMainSection, "PrintStream", 1);
    store.SetInt(kMainSection, "CalcJ", 1);
    for (const TypeCase& c : {TypeCase{model::kProjectInterior, "Místnost", 1, 0, 1, 1, 0.7, 0.5, 0.3, 1},
                              TypeCase{model::kProjectOutdoor, "Prostor", 0, 1, 0, 0, 0.01, 0.01, 0.3, 0}}) {
        SCOPED_TRACE(c.type);
        // Both passes use the same document, so finding exactly one room in the second also shows
        // that the first project's room was removed.
        docHost.calls.clear();
        ASSERT_EQ(doc->NewDocument(c.type), 1);
        // The old tree items have to go before the tree is filled from the new project.
        EXPECT_EQ(docHost.calls, (std::vector<std::string>{"DeleteAllTreeItems", "FillProjectTree"}));
        ASSERT_EQ(doc->Rooms().size(), 1u);
        const CRoom& room = doc->Rooms()[0];
        EXPECT_EQ(room.Name, c.roomName);
        EXPECT_EQ(room.CalcE, 1);
        EXPECT_EQ(room.CalcJ, 0);
        EXPECT_EQ(room.CalcO, c.calcO);
        EXPECT_EQ(room.CalcGR, c.calcGR);
        EXPECT_EQ(room.IndirectCalculation, c.indirect);
        EXPECT_EQ(room.WallsCalc, c.wallsCalc);
        EXPECT_EQ(room.CeilingReflectance, c.ceiling);
        for (double w : {room.WallReflectance1, room.WallReflectance2, room.WallReflectance3,
                         room.WallReflectance4}) {
            EXPECT_EQ(w, c.wall);
        }
        EXPECT_EQ(room.FloorReflectance, c.floor);
        EXPECT_EQ(doc->Header().PrintStream, c.printStream);
        EXPECT_EQ(doc->Header().ProjectType, c.type);
    }
    // After the loop the document holds the last case, so these two lines check the outdoor room.
    EXPECT_EQ(doc->Rooms()[0].EnvironmentClass, 3);
    EXPECT_EQ(doc->Rooms()[0].LampSystems.at(0).Origin.z, 0);
}

TEST_F(DocumentLife, RoadProjectGetsOnlyWhatTheRoadGeneratorAdds) {
    // Starts at -1, a value the flag does not take here, so the check for 0 also fails if the
    // generator is never run.
    int addToTreeDuringGenerator = -1;
    // Reads the flag from inside the generator: it must be 0 while the generator runs and 1 again
    // afterwards. The tree is filled once, after the generator returns.
    docHost.roadGenerator = [&] { addToTreeDuringGenerator = doc->AddRoadToTree; };
    ASSERT_EQ(doc->NewDocument(model::kProjectRoads), 1);
    EXPECT_TRUE(doc->Rooms().empty());
    EXPECT_EQ(addToTreeDuringGenerator, 0);
    EXPECT_EQ(doc->AddRoadToTree, 1);
    EXPECT_EQ(docHost.calls, (std::vector<std::string>{"DeleteAllTreeItems", "RunRoadGenerator",
                                                       "FillProjectTree"}));

    // The generator adds its road straight to the document, and that room must still be there
    // after NewDocument returns.
    docHost.roadGenerator = [&] {
        CRoom road;
        road.Name = "Silnice";
        doc->Rooms().push_back(road);
    };
    doc->NewDocument(model::kProjectRoads);
    ASSERT_EQ(doc->Rooms().size(), 1u);
    EXPECT_EQ(doc->Rooms()[0].Name, "Silnice");
}

TEST_F(DocumentLife, NewKeepsTheHeaderTextsButStartsANewEditingSession) {
    store.SetString(kMainSection, "Projektant", "Ing. Dvořák");
    doc->Header().ProjectName = "Hala";
    doc->Header().ProjectDate = "1.2.2024";
    doc->Header().BuildingName = "Sklad";
    doc->Header().DwgFile = "hala.dwg";
    doc->Header().ProjectDesigner = "někdo";
    // Old editing time and an open session of 3600 seconds are set up so that a total carried over
    // would show. The new project must start from 0.
    doc->Header().EditingTime = 5000;
    doc->Project.OpenTime = now - 3600;
    // Moves the clock on, so the opening time has to come from this call and not from an earlier
    // one.
    now += 100;
    doc->NewDocument(model::kProjectInterior);
    EXPECT_EQ(doc->Header().ProjectName, "Hala");
    EXPECT_EQ(doc->Header().ProjectDate, "1.2.2024");
    EXPECT_EQ(doc->Header().BuildingName, "Sklad");
    EXPECT_EQ(doc->Header().DwgFile, "hala.dwg");
    // Unlike the texts above, the designer is replaced by the stored user name.
    EXPECT_EQ(doc->Header().ProjectDesigner, "Ing. Dvořák");
    EXPECT_EQ(doc->Header().EditingTime, 0u);
    EXPECT_EQ(doc->Project.OpenTime, now);
}

TEST_F(DocumentLife, ProjectDialogOnlyOnceTheMainWindowExists) {
    // The dialog would be accepted from the start, so the first call leaves the name empty only
    // because no main window exists yet.
    docHost.dialogOk = true;
    docHost.editDialog = [](ProjectDialogData& d) {
        d.ProjectName = "Nový projekt";
        d.ProjectType = model::kProjectOutdoor;
        d.Company = "Firma";
        d.Projektant = "Projektant";
        d.IcadKey = "Icad.Other";
        d.Export0 = 1;
        d.BuildingName = "Stavba A";
        d.DwgFile = "stavba-a.dwg";
    };
    doc->NewDocument(model::kProjectInterior);  // during start-up
    EXPECT_EQ(doc->Header().ProjectName, "");

    docHost.mainWindow = true;
    // Emptied along with the still empty company, so names from the dialog have room to move into
    // the header.
    doc->Header().ProjectDesigner = "";
    doc->NewDocument(model::kProjectInterior);
    EXPECT_EQ(doc->Header().ProjectName, "Nový projekt");
    EXPECT_EQ(doc->Header().ProjectType, model::kProjectOutdoor);
    // The type chosen in the dialog beats the argument: the call asks for an interior, yet the
    // room has the outdoor name.
    EXPECT_EQ(doc->Rooms().at(0).Name, "Prostor");
    EXPECT_EQ(doc->Settings.Company, "Firma");
    EXPECT_EQ(doc->Header().ProjectCompany, "Firma");  // was empty
    EXPECT_EQ(g_bstrIcadKey, "Icad.Other");
    EXPECT_EQ(store.GetString(kMainSection, "IcadKey", ""), "Icad.Other");
    EXPECT_EQ(store.GetInt(kMainSection, "Export0", 0), 1);
    // The names typed are the user's, as the properties command keeps them:
    // the first Save As stamps these, not empty ones.
    EXPECT_EQ(store.GetString(kMainSection, "Company", ""), "Firma");
    EXPECT_EQ(store.GetString(kMainSection, "Projektant", ""), "Projektant");
    // Values accepted in the dialog belong to the starting state of the project and do not count
    // as a change to it.
    EXPECT_EQ(doc->IsModified(), 0);
    // The building typed into the new project's dialog is kept, as the
    // properties command keeps it.
    EXPECT_EQ(doc->Header().BuildingName, "Stavba A");
    EXPECT_EQ(doc->Header().DwgFile, "stavba-a.dwg");
}

// A project with a loaded luminaire type, saved, opened and saved again at
// the same moment, gives the same bytes.
TEST_F(DocumentLife, SaveOpenSaveIsByteIdentical) {
    // The luminaire is record 7 of workbook 1 and the lamp record 3 of workbook 2, the pair
    // SystemWith(7, 3) refers to.
    loader.AddLuminaire(1, 7).Protection = "54";
    loader.AddLamp(2, 3, 3350);
    doc->NewDocument(model::kProjectInterior);
    CRoom& room = doc->Rooms()[0];
    room.LampSystems[0] = SystemWith(7, 3);
    // Two pieces set 2 apart expand to two luminaires, which is the LuminaireTotal expected after
    // opening.
    room.LampSystems[0].Count1 = 2;
    room.LampSystems[0].Spacing1 = {2, 0, 0};
    room.LampSystems[0].ExpandToLuminaires();
    doc->Header().ProjectName = "Kancelář";
    // Saving adds the open session to the total: 120 + 60 = 180. Opening sets OpenTime to now, so
    // the second save at the same moment adds 0 and the bytes can match.
    doc->Header().EditingTime = 120;
    doc->Project.OpenTime = now - 60;
    doc->RebuildLuminaireLampList();
    ASSERT_EQ(doc->LuminaireLamps().size(), 1u);

    const std::string first = PathOf("a.orv");
    const std::string second = PathOf("b.orv");
    ASSERT_EQ(doc->OnSaveDocument(first), 1);
    EXPECT_EQ(doc->PathName(), first);
    EXPECT_EQ(doc->IsModified(), 0);

    // A fresh document makes sure the second file is written from what was read, not from objects
    // left in memory.
    MakeDoc();
    ASSERT_EQ(doc->OnOpenDocument(first), 1);
    EXPECT_EQ(doc->Header().EditingTime, 180u);
    EXPECT_EQ(doc->Project.OpenTime, now);
    EXPECT_EQ(doc->LuminaireLamps()[0].LuminaireTotal, 2);
    ASSERT_EQ(doc->OnSaveDocument(second), 1);
    EXPECT_EQ(Bytes(first), Bytes(second));
}

// A new road project after an office: its list of luminaire types holds
// the road's luminaire only, as saved and as opened again.
TEST_F(DocumentLife, NewProjectListsTheLuminaireTypesItUses) {
    loader.AddLuminaire(1, 7);
    loader.AddLuminaire(1, 8);
    loader.AddLamp(2, 3, 3350);
    doc->NewDocument(model::kProjectInterior);
    doc->Rooms()[0].LampSystems[0] = SystemWith(7, 3);
    doc->Rooms()[0].LampSystems[0].ExpandToLuminaires();
    doc->RebuildLuminaireLampList();
    ASSERT_EQ(doc->LuminaireLamps().size(), 1u);

    docHost.roadGenerator = [&] {
        CRoom road;
        road.LampSystems[0] = SystemWith(8, 3);
        road.LampSystems[0].Count1 = 6;
        road.LampSystems[0].ExpandToLuminaires();
        doc->Rooms().push_back(road);
    };
    doc->NewDocument(model::kProjectRoads);
    // Starting a project only empties the list. The road's type, record 8, enters it when the
    // project is saved.
    EXPECT_TRUE(doc->LuminaireLamps().empty()) << "none of the office's types";
    const std::string path = PathOf("road.orv");
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    ASSERT_EQ(doc->LuminaireLamps().size(), 1u);
    EXPECT_EQ(doc->LuminaireLamps()[0].LuminaireRecord, 8);

    // A type no system names any more leaves the list on saving; one whose
    // luminaire cannot be loaded here stays.
    doc->Rooms()[0].LampSystems.push_back(SystemWith(9, 3));
    // Record 9 was never added to the loader, but a system names it, so this hand-made entry has
    // to survive the save.
    CLuminaireLamp unloadable;
    unloadable.LuminaireDatabase = 1;
    unloadable.LuminaireRecord = 9;
    unloadable.LampDatabase = 2;
    unloadable.LampRecord = 3;
    doc->LuminaireLamps().push_back(unloadable);
    doc->LuminaireLamps()[0].Marking = "U";
    // The first system moves from record 8 to 7. The list goes from 8, 9 to 9, 7: the unused 8 is
    // dropped, 9 keeps its place and 7 is added at the end.
    doc->Rooms()[0].LampSystems[0] = SystemWith(7, 3);
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    MakeDoc();
    ASSERT_EQ(doc->OnOpenDocument(path), 1);
    std::vector<int> records;
    for (const CLuminaireLamp& type : doc->LuminaireLamps()) records.push_back(type.LuminaireRecord);
    EXPECT_EQ(records, (std::vector<int>{9, 7}));
}

TEST_F(DocumentLife, HostileFileOnOpenKeepsTheOpenProject) {
    doc->NewDocument(model::kProjectInterior);
    doc->Header().ProjectName = "Otevřený";
    const std::string good = PathOf("good.orv");
    ASSERT_EQ(doc->OnSaveDocument(good), 1);
    // A copy of the whole project, compared by value after each failed open.
    const auto before = doc->Project;

    const std::vector<std::uint8_t> bytes = Bytes(good);
    // Three unreadable contents: a valid file cut in half, seven bytes that form no project, and
    // an empty file.
    const std::vector<std::vector<std::uint8_t>> hostile = {
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},
        {}};
    for (const auto& data : hostile) {
        const std::string bad = PathOf("bad.orv");
        ASSERT_TRUE(WriteFileAtomic(bad, data));
        // Both logs are cleared in each pass, so the checks below count what this one file caused:
        // a single error message and no window calls.
        docHost.calls.clear();
        recording.messages.shown.clear();
        // Opening has to finish reading before it touches the project, the path or the tree;
        // replacing them step by step would lose the open project here.
        EXPECT_EQ(doc->OnOpenDocument(bad), 0);
        EXPECT_EQ(doc->Project, before);
        EXPECT_EQ(doc->PathName(), good);
        EXPECT_TRUE(docHost.calls.empty());  // the tree still shows the open project
        ASSERT_EQ(recording.messages.shown.size(), 1u);
        EXPECT_EQ(recording.messages.shown[0].icon, MsgIcon::Error);
        EXPECT_NE(recording.messages.shown[0].text.find("bad.orv"), std::string::npos);
    }
    EXPECT_EQ(doc->OnOpenDocument(PathOf("missing.orv")), 0);
    EXPECT_EQ(doc->Project, before);
}

TEST_F(DocumentLife, FailedSaveReportsAndKeepsThePath) {
    doc->NewDocument(model::kProjectInterior);
    // The folder does not exist, so writing fails. The path may be taken over only after a
    // successful write, hence it stays empty.
    EXPECT_EQ(doc->OnSaveDocument(PathOf("no/such/folder/p.orv")), 0);
    EXPECT_EQ(doc->PathName(), "");
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].icon, MsgIcon::Error);
}

TEST_F(DocumentLife, SaveAsStampsTheUserButSavingInPlaceDoesNot) {
    doc->NewDocument(model::kProjectInterior);
    store.SetString(kMainSection, "Projektant", "Nový uživatel");
    store.SetString(kMainSection, "Company", "Nová firma");
    const std::string path = PathOf("p.orv");
    // The document has no path yet, so its first save counts as saving under a new name and takes
    // the user's names.
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    EXPECT_EQ(doc->Header().ProjectDesigner, "Nový uživatel");
    doc->Header().ProjectDesigner = "Autor";
    // Same path as before, so the designer typed into the header stays.
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    EXPECT_EQ(doc->Header().ProjectDesigner, "Autor");
    ASSERT_EQ(doc->OnSaveDocument(PathOf("q.orv")), 1);
    EXPECT_EQ(doc->Header().ProjectDesigner, "Nový uživatel");
    EXPECT_EQ(doc->Header().ProjectCompany, "Nová firma");
    // A user without a name (empty in the settings, or none at all) never
    // empties the project's.
    store.SetString(kMainSection, "Projektant", "");
    store.Remove(kMainSection, "Company");
    // Cleared as well, so neither the store nor the settings in memory offer a company name.
    doc->Settings.Company.clear();
    ASSERT_EQ(doc->OnSaveDocument(PathOf("r.orv")), 1);
    EXPECT_EQ(doc->Header().ProjectDesigner, "Nový uživatel");
    EXPECT_EQ(doc->Header().ProjectCompany, "Nová firma");
    // Each name is judged on its own: the company is replaced while the empty designer leaves the
    // old one in place.
    store.SetString(kMainSection, "Company", "Jiná firma");
    ASSERT_EQ(doc->OnSaveDocument(PathOf("s.orv")), 1);
    EXPECT_EQ(doc->Header().ProjectDesigner, "Nový uživatel");
    EXPECT_EQ(doc->Header().ProjectCompany, "Jiná firma");
}

TEST_F(DocumentLife, OpenTakesTheUsersFontAndDoesNotWarnOfSystemsWithoutALuminaire) {
    doc->NewDocument(model::kProjectInterior);
    doc->Header().BaseFont = "Times";
    CRoom& room = doc->Rooms()[0];
    room.LampSystems = {SystemWith(0, 1), SystemWith(0, 1)};  // no luminaire chosen
    const std::string path = PathOf("p.orv");
    ASSERT_EQ(doc->OnSaveDocument(path), 1);

    // The file was saved with Times, but the font in the user's settings wins when it is opened.
    store.SetString(kMainSection, "BaseFont", "Verdana");
    // The user's names, as a start on a project (no new project first) finds them.
    store.SetString(kMainSection, "Projektant", "Ing. Dvořák");
    store.SetString(kMainSection, "Company", "Světlo s.r.o.");
    // With the names in memory gone, the dialog values below can only be right if opening reads
    // them from the store.
    doc->Settings.Projektant.clear();
    doc->Settings.Company.clear();
    recording.messages.shown.clear();
    docHost.calls.clear();
    ASSERT_EQ(doc->OnOpenDocument(path), 1);
    EXPECT_EQ(doc->Header().BaseFont, "Verdana");
    EXPECT_EQ(doc->ProjectDialogValues().Projektant, "Ing. Dvořák");
    EXPECT_EQ(doc->ProjectDialogValues().Company, "Světlo s.r.o.");
    // Nothing was chosen, so nothing is missing: a new project reopens
    // without a message.
    EXPECT_TRUE(recording.messages.shown.empty());
    // The room is shown last, after the tree has been filled.
    EXPECT_EQ(docHost.calls,
              (std::vector<std::string>{"DeleteAllTreeItems", "FillProjectTree", "SetRoomShown"}));
    EXPECT_EQ(model::g_nFileVersion, model::kCurrentFileVersion);
}

TEST_F(DocumentLife, DestructionWritesTheFontSettings) {
    doc->Header().BaseFont = "Tahoma";
    // Leaves just the writes made by the destructor. They happen without OnCloseDocument and take
    // the face name from the header.
    store.writes.clear();
    doc.reset();
    EXPECT_EQ(store.writes, (std::vector<std::string>{"mainLogFont", "BaseFont", "HeightFont"}));
    EXPECT_EQ(store.GetString(kMainSection, "BaseFont", ""), "Tahoma");
}

}  // namespace
}  // namespace orvia::document::test
