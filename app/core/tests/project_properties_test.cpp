// The project-properties command and the folder dialog's settings.
#include "app/core/project_properties.h"

#include "app/core/tests/project_fixture.h"
#include "document/doc_globals.h"

namespace orvia::shell::test {
namespace {

// Gives the tests a document, a tree, a settings store and a scripted dialog, which the command
// reaches through ctx.
class ProjectPropertiesCommand : public ProjectFixture {};

// The scripted dialog edits its data and then returns false, so equal copies before and after
// prove that edits stay in the dialog data until it is confirmed. The type is changed along with
// the name because a type change would also touch the room.
TEST_F(ProjectPropertiesCommand, CancelChangesNothing) {
    Select(0, ItemKind::Room, 0);
    doc->Header().ProjectName = "Hala";
    // Copies by value, so the checks after the command compare with the old state and not with the
    // live objects.
    const model::CRoom room = Room();
    const model::ProjectHeader header = doc->Header();
    ui.editProject = [](document::ProjectDialogData& d) {
        d.ProjectName = "Jiný";
        d.ProjectType = model::kProjectOutdoor;
        return false;
    };
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kProjectProperties), CommandResult::Cancelled);
    // This is what the dialog was given, before the lambda put its own name in.
    EXPECT_EQ(ui.shownProject.ProjectName, "Hala");
    EXPECT_EQ(Room(), room);
    EXPECT_EQ(doc->Header(), header);
    EXPECT_EQ(doc->IsModified(), 0);
}

TEST_F(ProjectPropertiesCommand, OkTakesEveryValueWritesTheSettingsAndMarksModified) {
    Select(0, ItemKind::Room, 0);
    // One report field is filled and the other empty, so a single OK covers both ways of merging
    // the dialog's company and designer.
    doc->Header().ProjectCompany = "Firma v projektu";
    doc->Header().ProjectDesigner.clear();
    ui.editProject = [](document::ProjectDialogData& d) {
        d.BuildingName = "Budova A";
        d.ProjectName = "Kanceláře";
        d.Company = "Světlo s.r.o.";
        d.Projektant = "Ing. Nováková";
        d.ProjectDate = "5.3.2009";
        d.DwgFile = "/tmp/plan.dwg";
        d.bAcadPrefere = 0;
        d.bAcadUnicode = 1;
        d.Export0 = 1;
        d.IcadKey = "Other.Application";
        return true;
    };
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kProjectProperties), CommandResult::Done);
    const model::ProjectHeader& h = doc->Header();
    EXPECT_EQ(h.BuildingName, "Budova A");
    EXPECT_EQ(h.ProjectName, "Kanceláře");
    EXPECT_EQ(h.ProjectDate, "5.3.2009");
    EXPECT_EQ(h.DwgFile, "/tmp/plan.dwg");
    // The report's firm keeps its own value; the empty designer takes the dialog's.
    EXPECT_EQ(h.ProjectCompany, "Firma v projektu");
    EXPECT_EQ(h.ProjectDesigner, "Ing. Nováková");
    // The confirmed values go to the document's settings, to a global and to the settings store,
    // so each destination is checked.
    EXPECT_EQ(doc->Settings.Export0, 1);
    EXPECT_EQ(doc->Settings.bAcadPrefere, 0);
    EXPECT_EQ(document::g_bAcadUnicode, 1);
    // The default is empty, so a key that was not written would fail here.
    EXPECT_EQ(store.GetString("Main", "IcadKey", ""), "Other.Application");
    EXPECT_EQ(store.GetString("Main", "Projektant", ""), "Ing. Nováková");
    EXPECT_EQ(store.GetString("Main", "Company", ""), "Světlo s.r.o.");
    EXPECT_EQ(doc->IsModified(), 1);
    // The same type: the room is untouched.
    EXPECT_EQ(Room().CalcO, 1);
    // These globals outlive the fixture, so without the reset a later test in the same process
    // would start with the values set here.
    document::g_bAcadUnicode = 0;
    document::g_bstrIcadKey = document::kDefaultIcadKey;
}

// Leaving interior clears CalcO, the indirect calculation and both print flags. Outdoor also
// renames the room to "Prostor", while roads sets CalcJ to 1 and keeps "Kancelář".
TEST_F(ProjectPropertiesCommand, ATypeChangeResetsTheCurrentRoomsSwitches) {
    struct Case {
        int type;
        int calcO, calcJ, indirect, printStream;
        const char* name;  // nullptr: unchanged
    } cases[] = {
        {model::kProjectOutdoor, 0, 0, 0, 0, "Prostor"},
        {model::kProjectRoads, 0, 1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Every pass starts from interior again; otherwise the roads case would begin with the
        // type and switches the outdoor case left behind.
        doc->Header().ProjectType = model::kProjectInterior;
        doc->Header().PrintStream = 1;
        doc->Header().PrintStreamTotal = 1;
        Room().Name = "Kancelář";
        Room().RoomNumber = "V.01";
        Room().CalcO = 1;
        Room().IndirectCalculation = 1;
        Room().CalcJ = 0;
        // The selection is a folder below the room, so the command has to find the room from the
        // item it belongs to.
        Select(0, ItemKind::LampSystemsFolder, 0);
        ui.editProject = [&c](document::ProjectDialogData& d) {
            d.ProjectType = c.type;
            return true;
        };
        EXPECT_EQ(RunProjectCommand(*ctx, cmd::kProjectProperties), CommandResult::Done);
        EXPECT_EQ(doc->Header().ProjectType, c.type);
        EXPECT_EQ(Room().CalcE, 1);
        EXPECT_EQ(Room().CalcO, c.calcO) << c.type;
        EXPECT_EQ(Room().CalcJ, c.calcJ) << c.type;
        EXPECT_EQ(Room().IndirectCalculation, c.indirect) << c.type;
        EXPECT_EQ(doc->Header().PrintStream, c.printStream) << c.type;
        EXPECT_EQ(doc->Header().PrintStreamTotal, c.printStream) << c.type;
        EXPECT_EQ(Room().Name, c.name ? c.name : "Kancelář") << c.type;
        // The tree shows the room's label as it now stands.
        EXPECT_EQ(tree.Item(tree.RoomItem(0))->text, std::string("V.01 : ") + (c.name ? c.name : "Kancelář")) << c.type;
    }
    // Back to interior: UGR and inter-reflections on, road luminance off.
    ui.editProject = [](document::ProjectDialogData& d) {
        d.ProjectType = model::kProjectInterior;
        return true;
    };
    // Starts from what the roads case left, CalcO 0, CalcJ 1 and indirect 0, so all three switches
    // have to flip.
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kProjectProperties), CommandResult::Done);
    EXPECT_EQ(Room().CalcO, 1);
    EXPECT_EQ(Room().CalcJ, 0);
    EXPECT_EQ(Room().IndirectCalculation, 1);
}

// Showing a folder strips every trailing separator, so "Pict//" becomes "Pict", but a lone "/"
// stays because stripping it would leave the text for "not set".
TEST(FolderTexts, ShownWithoutTrailingSeparatorStoredAsTypedUsedWithOne) {
    AppSettings settings;
    settings.PathData = "/srv/orvia/Data/";
    settings.PathPict = "/srv/orvia/Pict//";
    settings.PathDoc = "/";
    EXPECT_EQ(FolderTextsOf(settings), (FolderTexts{"/srv/orvia/Data", "/srv/orvia/Pict", "/"}));

    MemorySettingsStore store;
    // The store gets the typed text, while the settings in memory get one closing separator:
    // "/home/u/data" becomes "/home/u/data/", and "/home/u/calc/" is not doubled.
    ApplyFolderTexts({"/home/u/data", "", "/home/u/calc/"}, store, settings);
    EXPECT_EQ(store.GetString(kSectionMain, "PathData", "?"), "/home/u/data");
    // The default "?" tells a stored empty text from a missing key.
    EXPECT_EQ(store.GetString(kSectionMain, "PathPict", "?"), "");
    EXPECT_EQ(store.GetString(kSectionMain, "PathDoc", "?"), "/home/u/calc/");
    EXPECT_EQ(settings.PathData, "/home/u/data/");
    EXPECT_EQ(settings.PathPict, "");  // an empty folder stays "not set"
    EXPECT_EQ(settings.PathDoc, "/home/u/calc/");
}

}  // namespace
}  // namespace orvia::shell::test
