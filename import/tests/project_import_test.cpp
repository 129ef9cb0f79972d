// The three imports into a document: one step that replaces the rooms (and
// the header's settings), or nothing changed and one message.
#include "import/project_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>

#include "document/tests/doc_fixture.h"
#include "import/tests/import_fixtures.h"
#include "import/tests/workbook_fixture.h"

namespace orvia::import::test {
namespace {

class ProjectImportTest : public document::test::DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        doc->NewDocument(model::kProjectInterior);
        // A project of two rooms, saved: whatever an import does shows.
        doc->Rooms().push_back(model::CRoom());
        doc->Rooms()[0].Name = "Stará 1";
        doc->Rooms()[1].Name = "Stará 2";
        doc->Rooms()[0].WorkSystems[0].ViewSettings.LimitE = 750;
        doc->SetModifiedFlag(0);
        WriteManufacturers(data.Path(), {{12, 1234}});
        WriteLuminaires(data.Path(), "KVX-0012.xls", {{5, 57, ""}});
    }

    // Everything an import may change, as bytes and values.
    struct Snapshot {
        std::vector<std::uint8_t> project;
        document::DocSettings settings;
        int modified;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const { return {doc->Project.Store(now), doc->Settings, doc->IsModified()}; }

    Status Import(ImportKind kind, const std::string& path) {
        const Host host = recording.host();
        switch (kind) {
            case ImportKind::Predecessor:
                return ImportPredecessorProject(path, *doc, host, {data.Path(), "KVX-"});
            case ImportKind::BelvanV3: return ImportBelvanV3Room(path, *doc, host);
            case ImportKind::BelvanV4: return ImportBelvanV4Project(path, *doc, host);
        }
        return Status::Error("?");
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : recording.messages.shown) texts.push_back(shown.text);
        return texts;
    }

    TempFolder data;
    TempFolder files;
};

TEST_F(ProjectImportTest, PredecessorProjectReplacesTheRooms) {
    auto lines = PredecessorLines();
    lines.push_back(lines[kPredecessorLampBlock]);  // a second system: 99 is not in the workbook
    lines.insert(lines.end(), lines.begin() + kPredecessorLampBlock + 1, lines.begin() + kPredecessorObstacleBlock);
    lines[kPredecessorLampBlock] = "Řada B";
    lines[kPredecessorObstacleBlock + 8 + 1] = "12340099 120 58 0";
    lines[12] = "2 1";
    // The obstacle block now sits between the two luminaire blocks: move it last.
    std::vector<std::string> ordered(lines.begin(), lines.begin() + kPredecessorObstacleBlock);
    ordered.insert(ordered.end(), lines.begin() + kPredecessorObstacleBlock + 8, lines.end());
    ordered.insert(ordered.end(), lines.begin() + kPredecessorObstacleBlock,
                   lines.begin() + kPredecessorObstacleBlock + 8);
    const std::string path = files.Write("projekt.inw", JoinLines(ordered));

    ASSERT_TRUE(Import(ImportKind::Predecessor, path).ok());
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(doc->Rooms().size(), 1u);
    const model::CRoom& room = doc->Rooms()[0];
    EXPECT_EQ(room.Name, "Kancelář 101");
    ASSERT_EQ(room.LampSystems.size(), 2u);
    EXPECT_EQ(room.LampSystems[0].LuminaireDatabase, 12);
    EXPECT_EQ(room.LampSystems[0].LuminaireRecord, 5);
    EXPECT_EQ(room.LampSystems[1].LuminaireRecord, 0);
    EXPECT_EQ(room.XSystems.size(), 1u);
    EXPECT_EQ(doc->IsModified(), 1);
    const std::string missing = "Nenalezeno [ČísloKvx] = 99 v " + data.Path() + "/KVX-0012.xls";
    EXPECT_NE(std::find(recording.log.lines.begin(), recording.log.lines.end(), missing),
              recording.log.lines.end());
}

TEST_F(ProjectImportTest, FailuresChangeNothingAndSayItOnce) {
    TempFolder noData;
    const std::string inw = files.Write("ok.inw", JoinLines(PredecessorLines()));
    auto lower = PredecessorLines();
    lower[0] = "@kvx";
    const std::string lowerPath = files.Write("lower.inw", JoinLines(lower));
    struct Case {
        ImportKind kind;
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {ImportKind::Predecessor, lowerPath, "Soubor " + lowerPath + " není souborem Orvia 5.x !"},
        {ImportKind::Predecessor, files.Path() + "/none.inw",
         "Nelze otevřít soubor " + files.Path() + "/none.inw ! (existuje ?)"},
        {ImportKind::BelvanV3, inw, "Soubor nevypadá jako Belvan 3.x vstupní !"},
        {ImportKind::BelvanV4, inw, "Chyba při čtení ze souboru " + inw + " !"},
    };
    const Snapshot before = Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        recording.messages.shown.clear();
        EXPECT_FALSE(Import(c.kind, c.path).ok());
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Take() == before);
    }
    // Without the manufacturers' workbook the geometry is not taken either.
    recording.messages.shown.clear();
    const Status status = ImportPredecessorProject(inw, *doc, recording.host(), {noData.Path(), "KVX-"});
    EXPECT_EQ(status.Message(), "Nelze otevřít soubor " + noData.Path() + "/KVX-VYROBCI.xls ! (existuje ?)");
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Take() == before);
}

TEST_F(ProjectImportTest, BelvanV3RoomReplacesTheRooms) {
    ASSERT_TRUE(Import(ImportKind::BelvanV3, files.Write("b.inw", JoinLines(BelvanV3Lines()))).ok());
    ASSERT_EQ(doc->Rooms().size(), 1u);
    EXPECT_EQ(doc->Rooms()[0].Name, "Učebna 12");
    EXPECT_EQ(doc->IsModified(), 1);
}

TEST_F(ProjectImportTest, BelvanV4ProjectSetsTheHeaderAndTheRooms) {
    BelvanProjectDesc desc;
    BelvanRoomDesc room;
    room.planes = {BelvanPlaneDesc{}};
    desc.buildings = {{room, room}};
    desc.unitmm = 0;
    ASSERT_TRUE(Import(ImportKind::BelvanV4, files.Write("p.blv", WriteBelvanProject(desc))).ok());
    EXPECT_EQ(doc->Rooms().size(), 2u);
    // The task areas start from the first task area of the old first room.
    EXPECT_DOUBLE_EQ(doc->Rooms()[1].WorkSystems.at(0).ViewSettings.LimitE, 750);
    const model::ProjectHeader& h = doc->Header();
    EXPECT_EQ(h.DxfScale, 75);
    EXPECT_EQ(h.LeftMargin, 11);
    EXPECT_EQ(h.OutScale, 200);
    EXPECT_EQ(h.ProjectDesigner, "Ing. Jan Novák");
    EXPECT_EQ(h.ProjectCompany, "Světlo s.r.o.");
    EXPECT_EQ(h.BuildingName, "Škola");
    EXPECT_EQ(h.ProjectName, "Přístavba");
    EXPECT_EQ(h.PrintHeadpage, 0);
    EXPECT_EQ(doc->Settings.Unitmm, 0);
    EXPECT_EQ(doc->Settings.SaveBeforeCalc, 0);
    EXPECT_EQ(doc->IsModified(), 1);

    // A project of no buildings leaves no rooms.
    desc.buildings.clear();
    ASSERT_TRUE(Import(ImportKind::BelvanV4, files.Write("none.blv", WriteBelvanProject(desc))).ok());
    EXPECT_TRUE(doc->Rooms().empty());
}

// Every prefix of every fixture: no crash, one message, nothing changed. A
// text file cut inside its last line may still be complete (its last
// values are optional); then it is imported.
TEST_F(ProjectImportTest, TruncationAtEveryByte) {
    BelvanProjectDesc desc;
    BelvanRoomDesc room;
    BelvanPlaneDesc plane;
    plane.count1 = 1;
    plane.count2 = 2;
    plane.points = {{1, 2}, {3, 4}};
    room.planes = {plane};
    room.obstacles = {BelvanObstacleDesc{}};
    room.windows = 1;
    desc.buildings = {{room}};
    const std::string predecessor = JoinLines(PredecessorLines());
    const std::string belvan3 = JoinLines(BelvanV3Lines());
    const auto belvan4 = WriteBelvanProject(desc);
    const struct {
        ImportKind kind;
        std::string bytes;
        std::size_t lastLine;  // where the last line begins; the whole file for an archive
    } fixtures[] = {
        {ImportKind::Predecessor, predecessor, predecessor.rfind("0.4 1")},
        {ImportKind::BelvanV3, belvan3, belvan3.rfind("0 0 1")},
        {ImportKind::BelvanV4, std::string(belvan4.begin(), belvan4.end()), belvan4.size()},
    };
    for (const auto& f : fixtures) {
        const Snapshot before = Take();
        for (std::size_t size = 0; size < f.bytes.size(); ++size) {
            SCOPED_TRACE(size);
            recording.messages.shown.clear();
            const std::string path = files.Write("cut", f.bytes.substr(0, size));
            const bool ok = Import(f.kind, path).ok();
            if (size <= f.lastLine) {
                ASSERT_FALSE(ok);
                ASSERT_EQ(recording.messages.shown.size(), 1u);
                ASSERT_TRUE(Take() == before);
            } else if (!ok) {
                ASSERT_EQ(recording.messages.shown.size(), 1u);
            }
        }
    }
}

// The largest resident size of this process so far, in megabytes.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

// Files of a few kilobytes that ask for more than the import's gigabyte,
// made here line by line: each is refused within 2 s and without 256 MB
// more memory, the message names the limit, and the project stays as it
// was.
TEST_F(ProjectImportTest, SmallFilesAskingForGigabytesAreRefusedNamingTheLimit) {
    // Planes of 1023 x 1023 points that store none: 276 MB each.
    BelvanProjectDesc planes;
    BelvanRoomDesc bigRoom;
    BelvanPlaneDesc big;
    big.count1 = big.count2 = 1023;
    bigRoom.planes.assign(16, big);
    planes.buildings = {{bigRoom}};
    // 3500 blocks of 16 bytes, each a system of 100 x 100 luminaires.
    auto manySystems = PredecessorLines();
    manySystems.resize(kPredecessorLampBlock);
    manySystems[12] = "3500 0";
    for (int i = 0; i < 3500; ++i) manySystems.insert(manySystems.end(), {"", "", "", "", "100 100", "1", "", ""});
    // A room of 1e305 m.
    auto hugeRoom = PredecessorLines();
    hugeRoom[7] = "1e308 6000 3000";

    const std::string budget = "nelze importovat: popisuje víc dat, než import dovoluje (v paměti by zabral přes 1024 MB)";
    const struct {
        const char* what;
        ImportKind kind;
        std::string bytes;
        std::string named;  // the part of the message that names the limit
    } cases[] = {
        {"planes without points", ImportKind::BelvanV4,
         [&] { const auto b = WriteBelvanProject(planes); return std::string(b.begin(), b.end()); }(), budget},
        {"3500 systems of 100 x 100", ImportKind::Predecessor, JoinLines(manySystems, "\n"), budget},
        {"a room of 1e305 m", ImportKind::Predecessor, JoinLines(hugeRoom),
         "délka místnosti \"Kancelář 101\" je 1e+305 m, program dovoluje víc než 0 a nejvýše 100000 m."},
    };
    const Snapshot before = Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(c.bytes.size(), 64u * 1024);
        recording.messages.shown.clear();
        const std::string path = files.Write("hostile", c.bytes);
        const long peakBefore = PeakMegabytes();
        const auto start = std::chrono::steady_clock::now();
        const Status status = Import(c.kind, path);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(status.ok());
        EXPECT_LT(seconds, 2.0);
        EXPECT_LT(PeakMegabytes() - peakBefore, 256);
        EXPECT_NE(status.Message().find(c.named), std::string::npos) << status.Message();
        EXPECT_EQ(Messages(), std::vector<std::string>{status.Message()});
        EXPECT_TRUE(Take() == before);
    }
}

// Grids the editor allows import from files of any size: the budget does
// not follow the file's size. A version-3 file of 154 bytes with one task
// area of 360 x 360 points that was never calculated, a version-4 plane of
// 400 x 400 points without stored values, a predecessor task area of
// 1023 x 600 points.
TEST_F(ProjectImportTest, SmallFilesWithLargeGridsTheEditorAllowsImport) {
    const std::vector<std::string> belvan3 = {
        "@BLV 3.10", "@ vstup", "Projekt", "Popis", "Aula 12", "30000 30000 4000", "okna", "0 0 0 0",
        "0.7 0.2 0.5 0.5 0.5 0.5", "---", "Plocha", "0 0 750", "80 80", "360 360", "x", "y", "0 0 1",
    };
    BelvanProjectDesc project;
    BelvanRoomDesc room;
    BelvanPlaneDesc plane;
    plane.count1 = plane.count2 = 400;
    plane.edge1 = {0.01, 0, 0};
    plane.edge2 = {0, 0.01, 0};
    room.planes = {plane};
    project.buildings = {{room}};
    const auto belvan4 = WriteBelvanProject(project);
    auto predecessor = PredecessorLines();
    predecessor[15] = "1023 600 0";  // the task area's counts

    const struct {
        const char* what;
        ImportKind kind;
        std::string bytes;
        std::size_t points;
    } cases[] = {
        {"version 3, 360 x 360", ImportKind::BelvanV3, JoinLines(belvan3), 360u * 360},
        {"version 4, 400 x 400", ImportKind::BelvanV4, std::string(belvan4.begin(), belvan4.end()), 400u * 400},
        {"predecessor, 1023 x 600", ImportKind::Predecessor, JoinLines(predecessor), 1023u * 600},
    };
    EXPECT_EQ(cases[0].bytes.size(), 154u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Status status = Import(c.kind, files.Write("large", c.bytes));
        ASSERT_TRUE(status.ok()) << status.Message();
        ASSERT_FALSE(doc->Rooms().empty());
        ASSERT_FALSE(doc->Rooms()[0].WorkSystems.empty());
        EXPECT_EQ(doc->Rooms()[0].WorkSystems[0].Points.size(), c.points);
    }
}

// The sample archive of the fuzz corpus holds a plane of 0 x 0 points with
// two stored values: the rooms are imported, the values left out and logged.
TEST_F(ProjectImportTest, SampleArchiveWithValuesOffItsGridImportsBothRooms) {
    const std::string sample = std::string(ORVIA_SOURCE_DIR) + "/import/fuzz/corpus/belvan4_fuzz/two-rooms-4002.bin";
    ASSERT_TRUE(Import(ImportKind::BelvanV4, sample).ok());
    ASSERT_EQ(doc->Rooms().size(), 2u);
    EXPECT_EQ(doc->Rooms()[0].WorkSystems.size(), 1u);
    EXPECT_TRUE(doc->Rooms()[0].WorkSystems[0].Points.empty());
    EXPECT_EQ(recording.log.lines, std::vector<std::string>{"Rovina \"Rovina\" místnosti \"Místnost\": 2 uložených "
                                                            "hodnot neodpovídá síti 0 x 0 bodů, hodnoty vynechány."});
}

// Names lose the NUL bytes an old file may carry.
TEST_F(ProjectImportTest, NulBytesLeaveImportedNames) {
    auto lines = PredecessorLines();
    lines[6] = std::string("Kance\0lář", 11);
    lines[kPredecessorLampBlock] = std::string("\0Řada", 6);
    ASSERT_TRUE(Import(ImportKind::Predecessor, files.Write("nul.inw", JoinLines(lines))).ok());
    EXPECT_EQ(doc->Rooms().at(0).Name, "Kancelář");
    EXPECT_EQ(doc->Rooms().at(0).LampSystems.at(0).Name, "Řada");
}

}  // namespace
}  // namespace orvia::import::test
