// The main window's document commands over a real document, with the
// window, the file dialog and the luminaire workbooks replaced by fakes.
#include "app/core/orvia_document_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/tests/example_luminaires.h"
#include "document/fake_document.h"
#include "platform/string_table.h"
#include "platform/tests/temp_folder.h"

namespace orvia::shell {
namespace {

namespace fs = std::filesystem;

// Stands in for the file dialog: it answers with a path set beforehand, and an empty one counts as
// cancelled. It notes the path it was offered, so the length of asked is the number of times the
// dialog came up.
class ScriptedChooser : public ProjectFileChooser {
public:
    std::string ChooseSavePath(const std::string& current) override {
        asked.push_back(current);
        return answer;
    }
    std::string answer;
    std::vector<std::string> asked;
};

// Tracks the document's current room as the project tree would: the
// first room after every rebuild.
class TreeLikeHost : public document::RecordingDocumentHost {
public:
    void FillProjectTree() override {
        RecordingDocumentHost::FillProjectTree();
        currentRoom = 0;
    }
};

// GoogleTest makes a new fixture for each test, so document, folder and counters start afresh. The
// document, window and loader live in the base class, so they are built before the port and
// outlive it.
class DocumentPortTest : public ::testing::Test, protected document::BasicFakeDocument<TreeLikeHost> {
protected:
    DocumentPortTest() {
        test::AddExampleLuminaires(loader_);
        DocumentPortServices port;
        port.doc = doc_.get();
        port.chooser = &chooser_;
        port.host = host_.host();
        port.dataFolder = test::ShippedDataFolder();
        port.threads = 2;
        port.documentChanged = [this] { ++changes_; };
        port_ = std::make_unique<OrviaDocumentPort>(std::move(port));
    }

    // A copy of the example project: saving before the calculation must not
    // touch the committed file.
    std::string ExampleCopy() {
        // copy_file throws when the target exists, so a test may call this once.
        const fs::path copy = folder_ / "example.orv";
        fs::copy_file(test::ExampleProjectPath(), copy);
        return copy.string();
    }

    // Declaration order matters: folder_ is set from temp_, and port_ comes after chooser_, so it
    // is destroyed while the chooser it points to still lives.
    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    ScriptedChooser chooser_;
    std::unique_ptr<OrviaDocumentPort> port_;
    int changes_ = 0;
};

TEST_F(DocumentPortTest, NewProjectFillsTheTreeAndRenamesTheWindow) {
    ASSERT_TRUE(port_->NewDocument());
    EXPECT_EQ(doc_->Rooms().size(), 1u);
    EXPECT_NE(std::find(window_.calls.begin(), window_.calls.end(), "FillProjectTree"), window_.calls.end());
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(port_->PathName().empty());
    EXPECT_EQ(ProjectDisplayName(port_->PathName()), "Nový");
}

TEST_F(DocumentPortTest, SaveOfANewProjectAsksForTheFileOnceAndAddsTheExtension) {
    ASSERT_TRUE(port_->NewDocument());
    doc_->SetModifiedFlag(1);
    chooser_.answer = "";  // cancelled
    EXPECT_FALSE(port_->SaveDocument());
    EXPECT_TRUE(port_->IsModified());

    chooser_.answer = (folder_ / "projekt").string();
    ASSERT_TRUE(port_->SaveDocument());
    EXPECT_EQ(port_->PathName(), (folder_ / "projekt.orv").string());
    EXPECT_TRUE(fs::exists(folder_ / "projekt.orv"));
    EXPECT_FALSE(port_->IsModified());
    EXPECT_EQ(ProjectDisplayName(port_->PathName()), "projekt.orv");

    // The project has its file now: Save writes it without asking.
    doc_->SetModifiedFlag(1);
    ASSERT_TRUE(port_->SaveDocument());
    // The two questions are the cancelled save and the one that gave the name; the third save adds
    // none.
    EXPECT_EQ(chooser_.asked.size(), 2u);
    // Save As offers the present file.
    chooser_.answer = (folder_ / "kopie.orv").string();
    ASSERT_TRUE(port_->SaveDocumentAs());
    EXPECT_EQ(chooser_.asked.back(), (folder_ / "projekt.orv").string());
    EXPECT_EQ(port_->PathName(), chooser_.answer);
}

TEST_F(DocumentPortTest, SaveModifiedAsksOnlyForAChangedProject) {
    ASSERT_TRUE(port_->NewDocument());
    EXPECT_TRUE(port_->SaveModified());
    EXPECT_TRUE(host_.messages.shown.empty());

    struct Case {
        MsgAnswer answer;
        bool mayClose;
        bool saved;
    };
    // Yes must come last: it writes ulozeny.orv and gives the project that name, after which
    // neither the check that no file exists nor the "Nový" in the question would hold for another
    // case.
    for (const Case& c : {Case{MsgAnswer::No, true, false}, Case{MsgAnswer::Cancel, false, false},
                          Case{MsgAnswer::Yes, true, true}}) {
        doc_->SetModifiedFlag(1);
        host_.messages.answers = {c.answer};
        chooser_.answer = (folder_ / "ulozeny.orv").string();
        EXPECT_EQ(port_->SaveModified(), c.mayClose);
        ASSERT_FALSE(host_.messages.shown.empty());
        EXPECT_EQ(host_.messages.shown.back().text, "Uložit změny v projektu Nový?");
        EXPECT_EQ(host_.messages.shown.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(fs::exists(folder_ / "ulozeny.orv"), c.saved);
    }
}

TEST_F(DocumentPortTest, ADamagedFileLeavesTheOpenProject) {
    ASSERT_TRUE(port_->OpenDocument(ExampleCopy()));
    const std::string before = port_->PathName();
    const fs::path damaged = folder_ / "poskozeny.orv";
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the port opens it.
    std::ofstream(damaged, std::ios::binary) << "not a project";
    EXPECT_FALSE(port_->OpenDocument(damaged.string()));
    EXPECT_EQ(port_->PathName(), before);
    // The example has two rooms and a new project one, so 2 shows that the port kept the old rooms
    // and did not fall back to an empty project.
    EXPECT_EQ(doc_->Rooms().size(), 2u);
    EXPECT_FALSE(host_.messages.shown.empty());
}

TEST_F(DocumentPortTest, WithoutACurrentRoomTheCalculationDoesNothing) {
    ASSERT_TRUE(port_->NewDocument());
    // Set after NewDocument, because filling the tree puts currentRoom back to 0.
    window_.currentRoom = -1;
    EXPECT_TRUE(port_->StartCalculation());
    EXPECT_TRUE(host_.log.log.empty());
    // LastRun reads Busy here although no calculation has run, so this outcome alone does not
    // prove that one is under way.
    EXPECT_EQ(port_->LastRun().outcome, calc::CalcOutcome::Busy);
}

class ExampleCalculationTest : public DocumentPortTest {
protected:
    // A skip or a failed assertion in SetUp keeps the test body from running, so the tests below
    // can count on an open example project.
    void SetUp() override {
        if (!fs::exists(test::ExampleProjectPath())) GTEST_SKIP() << "no example project in examples/";
        if (!fs::exists(fs::path(test::ShippedDataFolder()) / "KVX_Z.dat")) GTEST_SKIP() << "no data files in data/";
        ASSERT_TRUE(port_->OpenDocument(ExampleCopy()));
        // Opening the project adds calls too; emptied here, the list holds just what the
        // calculation does.
        window_.calls.clear();
    }
};

TEST_F(ExampleCalculationTest, TheOfficeCalculatesToOk) {
    window_.currentRoom = 0;
    ASSERT_TRUE(port_->StartCalculation());
    EXPECT_EQ(port_->LastRun().outcome, calc::CalcOutcome::Completed);
    const std::vector<std::string>& lines = host_.log.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), LoadString(61724));  // "Výpočet ... "
    EXPECT_EQ(lines.back(), "O.K.");
    const model::CRoom& office = doc_->Rooms()[0];
    EXPECT_EQ(office.ResultsValid, 1);
    EXPECT_GT(office.WorkSystems[0].Points[0].EnDirect, 0);
    // The save comes before the run and the results after it, so the project ends up modified
    // again.
    EXPECT_TRUE(port_->IsModified());
    EXPECT_EQ(doc_->Busy, 0);
    // Saved before the run (the setting is on by default), then locked and unlocked.
    const std::vector<std::string> lockCalls = {"UpdateToolbarsState(1)", "UpdateToolbarsState(0)"};
    std::vector<std::string> seen;
    for (const std::string& call : window_.calls)
        if (call.rfind("UpdateToolbarsState", 0) == 0) seen.push_back(call);
    EXPECT_EQ(seen, lockCalls);
}

TEST_F(ExampleCalculationTest, TheCarParkCalculatesToo) {
    window_.currentRoom = 1;
    ASSERT_TRUE(port_->StartCalculation());
    EXPECT_EQ(port_->LastRun().outcome, calc::CalcOutcome::Completed);
    EXPECT_EQ(host_.log.lines.back(), "O.K.");
    EXPECT_EQ(doc_->Rooms()[1].ResultsValid, 1);
}

TEST_F(ExampleCalculationTest, StopEndsTheRunWithoutMarkingTheProject) {
    window_.currentRoom = 0;
    doc_->SetModifiedFlag(0);
    // Without the save before the run, a flag still at 0 afterwards shows that the stopped run
    // itself did not set it.
    doc_->Settings.SaveBeforeCalc = 0;
    host_.busy.abortAtPump = 1;
    ASSERT_TRUE(port_->StartCalculation());
    EXPECT_EQ(port_->LastRun().outcome, calc::CalcOutcome::Stopped);
    const std::string& log = host_.log.log;
    const std::string stopped = LoadString(61734);  // " Výpočet přerušen !"
    // Guards the substr below: with a log shorter than the message the unsigned difference would
    // wrap round and substr would throw.
    ASSERT_GE(log.size(), stopped.size());
    EXPECT_EQ(log.substr(log.size() - stopped.size()), stopped);
    EXPECT_FALSE(port_->IsModified());
    EXPECT_EQ(doc_->Busy, 0);
    EXPECT_EQ(doc_->Rooms()[0].ResultsValid, 0);
}

}  // namespace
}  // namespace orvia::shell
