/*
 * Runs TabuloApp from Start to Exit against in-memory settings and a temporary folder tree, and
 * checks both the step Start returns and what Exit leaves in the store. Two apps in one test share
 * the fixture's places, so they meet as first and later instance, while each keeps its own
 * settings store.
 */
#include "tableeditor/core/tabulo_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

class TabuloAppTest : public ::testing::Test {
protected:
    // Both language packs are copied so that a test can pick one or delete them. The bin folder
    // has to exist first, because copy_file creates no directories. All the places lie under dir_,
    // so the instance and writing-list state of one test can't reach another.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "bin");
        for (const char* lang : {"cs", "en"}) {
            fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang/tabulo-" + lang + ".lang",
                          dir_ / ("bin/tabulo-" + std::string(lang) + ".lang"));
        }
        places_.programPath = dir_ / "bin/tabulo";
        places_.instanceBase = dir_.Path();
        places_.writingList = dir_ / "writing.ini";
        places_.userFolder = dir_ / "config";
    }
    orvia::testing::TempFolder dir_;
    AppPlaces places_;
};

TEST_F(TabuloAppTest, StartChoosesTheLanguageAndReadsTheCommandLine) {
    orvia::MemorySettingsStore store;
    // The stored 0 is expected back as 10 below: Start lifts a zoom that is too small instead of
    // keeping it.
    store.SetInt("Options", "printZoom", 0);
    TabuloApp app(places_, store);
    ASSERT_EQ(app.Start({"f.xls", "-tabulka:Lamps$"}), StartStep::Run);
    EXPECT_EQ(app.Language(), "cs");  // the first pack found, written back
    EXPECT_EQ(store.GetString("Options", "lang", ""), "cs");
    EXPECT_EQ(CurrentPack().code, "cs");
    EXPECT_EQ(app.PendingTable(), "Lamps$");
    EXPECT_EQ(app.Options().printZoom, 10);
    EXPECT_EQ(app.Options().headerFooter.at(0), "\t%TITLE%\tTabulo\tStrana %PAGE% z %PAGES%\t\t%DATE%");
    EXPECT_TRUE(app.IsFirstInstance());

    orvia::MemorySettingsStore english;
    english.SetString("Options", "lang", "en");
    TabuloApp second(places_, english);
    // The first app is still alive here. With oneInstance at 0 the second Start runs beside it
    // instead of handing over.
    english.SetInt("Options", "oneInstance", 0);  // a normal second instance
    EXPECT_EQ(second.Start({}), StartStep::Run);
    EXPECT_EQ(second.Language(), "en");
    EXPECT_FALSE(second.IsFirstInstance());
    EXPECT_TRUE(second.Exit().ok());
    EXPECT_EQ(english.GetInt("Options", "printZoom", 0), 100);  // options written at exit
    EXPECT_TRUE(app.Exit().ok());
}

TEST_F(TabuloAppTest, NoLanguagePackEndsWithoutSaving) {
    std::filesystem::remove(dir_ / "bin/tabulo-cs.lang");
    std::filesystem::remove(dir_ / "bin/tabulo-en.lang");
    orvia::MemorySettingsStore store;
    TabuloApp app(places_, store);
    EXPECT_EQ(app.Start({}), StartStep::NoLanguage);
    EXPECT_TRUE(app.Exit().ok());
    // Exit succeeds after a failed start, and the absent key shows that it wrote no default
    // options.
    EXPECT_FALSE(store.Has("Options", "backup"));
}

TEST_F(TabuloAppTest, ALaterStartHandsItsFileOverAndSavesNothing) {
    orvia::MemorySettingsStore firstStore;
    TabuloApp first(places_, firstStore);
    ASSERT_EQ(first.Start({}), StartStep::Run);
    // The first instance has to be listening before the later one starts, or there is nobody to
    // hand the file to.
    const int fd = first.Channel().Listen();
    ASSERT_GE(fd, 0);

    orvia::MemorySettingsStore laterStore;
    TabuloApp later(places_, laterStore);
    // Start runs on its own thread because this one has to accept the message meanwhile.
    auto step = std::async(std::launch::async, [&] { return later.Start({"rel/f.xls", "-tabulka:Lamps$"}); });
    std::string received;
    // Polls up to 50 times with 50 ms sleeps, about 2.5 s, and stops as soon as a text has
    // arrived.
    for (int i = 0; i < 50 && received.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first.Channel().AcceptOne([&](const std::string& text) { received = text; });
    }
    EXPECT_EQ(step.get(), StartStep::HandedOver);
    HandOver h;
    ASSERT_TRUE(ParseHandOver(received, h));
    EXPECT_EQ(h.path, (std::filesystem::current_path() / "rel/f.xls").string());  // made absolute
    EXPECT_EQ(h.table, "Lamps$");
    EXPECT_TRUE(later.Exit().ok());
    EXPECT_FALSE(laterStore.Has("Options", "backup"));
    EXPECT_TRUE(first.Exit().ok());
}

TEST_F(TabuloAppTest, StaleLocksAreLiftedBeforeAnyFileOpens) {
    const std::string stale = dir_ / "stale.xls";
    WriteFile(stale, "x");
    SetReadOnlyAttribute(stale, true);
    // Leaves the file listed and read-only, as a run that ended in the middle of writing would.
    // The content is written before the attribute is set, since a read-only file could refuse it.
    WritingFiles(places_.writingList).Add(stale);
    orvia::MemorySettingsStore store;
    TabuloApp app(places_, store);
    ASSERT_EQ(app.Start({stale}), StartStep::Run);
    EXPECT_TRUE(OwnerWritable(stale));
    EXPECT_TRUE(app.Writing().List().empty());
    EXPECT_TRUE(app.Exit().ok());
}

}  // namespace
}  // namespace tabulo
