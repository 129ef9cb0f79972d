/*
 * Checks the settings stores, which keep integers, reals, texts and byte blocks under a section
 * and a name. Shared helpers run against the in-memory store and against a reloaded ini file, so
 * both must agree on formats and defaults. The ini tests mostly follow one path: set values, save
 * through Flush or the destructor, then open another store on the same file and read. The others
 * show what loading and saving must withstand, from malformed lines to a path that cannot be
 * written.
 */
#include "platform/settings_store.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/tests/temp_folder.h"

namespace orvia {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so line ends show up as they are stored. A file that cannot be opened
// gives an empty text.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folder must exist, because a stream creates none; tests that prepare a file below
// path_ create its folder first.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Holds each byte value once, including zero, CR, LF and '=', which a text file cannot take as
// they are. The counter is an int, as an 8-bit one would wrap before reaching 256.
const std::vector<std::uint8_t> kAllBytes = [] {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}();

// Stores one value of every kind; ExpectValues checks them, so a test can
// run the pair on a store and on its reloaded copy.
void StoreValues(SettingsStore& store) {
    store.SetInt("Main", "HeightFont", 9);
    store.SetInt("Main", "lxLampDialog", -1);
    store.SetString("Main", "BaseFont", "Arial");
    store.SetReal("Main", "AngIncrement", 15);
    // The pattern decides the stored text: 30 is kept as "30", while 15 above, stored without a
    // pattern, becomes "15.000".
    store.SetReal("Main", "CylIncrement", 30, "%1.0lf");
    store.SetBinary("Settings", "Bar", kAllBytes);
    store.SetBinary("Settings", "Empty", {});
}

void ExpectValues(const SettingsStore& store) {
    EXPECT_EQ(store.GetInt("Main", "HeightFont", 0), 9);
    EXPECT_EQ(store.GetInt("Main", "lxLampDialog", 0), -1);
    EXPECT_EQ(store.GetString("Main", "BaseFont", ""), "Arial");
    EXPECT_EQ(store.GetString("Main", "AngIncrement", ""), "15.000");
    EXPECT_EQ(store.GetString("Main", "CylIncrement", ""), "30");
    EXPECT_DOUBLE_EQ(store.GetReal("Main", "AngIncrement", 0), 15.0);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(store.GetBinary("Settings", "Bar", bytes));
    EXPECT_EQ(bytes, kAllBytes);
    // An empty block is present, unlike a missing one, so the call succeeds. It must also clear
    // the 256 bytes left from the read above.
    EXPECT_TRUE(store.GetBinary("Settings", "Empty", bytes));
    EXPECT_TRUE(bytes.empty());
}

// The names used here must not be among those StoreValues sets, so that each read has to fall back
// to its default.
void ExpectDefaults(const SettingsStore& store) {
    EXPECT_EQ(store.GetInt("Main", "DxfScale", 50), 50);
    EXPECT_EQ(store.GetString("Main", "BlockPrefix", "PKN"), "PKN");
    EXPECT_DOUBLE_EQ(store.GetReal("Main", "DimIncrement", 0.05), 0.05);
    // Starts with one byte to show that a failed read leaves the caller's vector alone.
    std::vector<std::uint8_t> bytes{1};
    EXPECT_FALSE(store.GetBinary("Main", "mainLogFont", bytes));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{1});
    EXPECT_FALSE(store.Has("Main", "DxfScale"));
}

TEST(MemorySettingsStore, RoundTripAndDefaults) {
    MemorySettingsStore store;
    ExpectDefaults(store);
    StoreValues(store);
    ExpectValues(store);

    store.Remove("Main", "HeightFont");
    EXPECT_FALSE(store.Has("Main", "HeightFont"));
    EXPECT_EQ(store.GetInt("Main", "HeightFont", 12), 12);
    // Removing a value that was never set is allowed and does nothing.
    store.Remove("Nowhere", "Nothing");
}

TEST(MemorySettingsStore, TextThatIsNotANumber) {
    MemorySettingsStore store;
    // An integer counts only if the whole text is one and it fits: "12abc" and "1.5" are not cut
    // to 12 and 1, and 99999999999 exceeds a 32-bit int.
    for (const char* text : {"", "abc", "12abc", "1.5", "99999999999", "--1"}) {
        store.SetString("Main", "Value", text);
        EXPECT_EQ(store.GetInt("Main", "Value", 77), 77) << '"' << text << '"';
    }
    store.SetString("Main", "Value", " 42 ");
    EXPECT_EQ(store.GetInt("Main", "Value", 77), 42);

    // A real that is present but not a number reads as 0, not the default.
    store.SetString("Main", "Real", "abc");
    EXPECT_EQ(store.GetReal("Main", "Real", 5.0), 0.0);
    // Text is not binary.
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(store.GetBinary("Main", "Real", bytes));
    // Three hex digits do not make whole bytes, so the block is refused as a whole.
    store.SetString("Main", "Odd", "hex:abc");
    EXPECT_FALSE(store.GetBinary("Main", "Odd", bytes));
}

TEST(MemorySettingsStore, RealsReadWithPointOrComma) {
    MemorySettingsStore store;
    store.SetReal("Main", "WallWidth", 0.05);
    EXPECT_EQ(store.GetString("Main", "WallWidth", ""), "0.050");
    store.SetString("Main", "DimIncrement", "0,25");
    EXPECT_DOUBLE_EQ(store.GetReal("Main", "DimIncrement", 0), 0.25);
    store.SetReal("Main", "Maxdel", -1234.5678);
    // Three decimals are kept, so -1234.5678 is rounded to -1234.568 and the fourth decimal is
    // lost.
    EXPECT_EQ(store.GetString("Main", "Maxdel", ""), "-1234.568");
}

class IniSettingsStoreTest : public ::testing::Test {
protected:
    // Must stay declared before path_, whose initialiser uses it; members are initialised in the
    // order of declaration.
    testing::TempFolder folder_;
    // Two folder levels that do not exist yet: Flush creates them.
    std::string path_ = folder_ / "Korvel/Orvia/settings.ini";
};

TEST_F(IniSettingsStoreTest, MissingFileGivesDefaultsAndNoFile) {
    {
        IniSettingsStore store(path_);
        ExpectDefaults(store);
        // With nothing to save, Flush counts as a success.
        EXPECT_TRUE(store.Flush());
    }
    // Nothing changed, nothing written.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniSettingsStoreTest, ValuesSurviveAReload) {
    {
        IniSettingsStore store(path_);
        StoreValues(store);
    }  // the destructor saves
    ASSERT_TRUE(fs::exists(path_));
    IniSettingsStore reloaded(path_);
    ExpectValues(reloaded);
    EXPECT_NE(FileText(path_).find("[Main]\n"), std::string::npos);
    // The line break in front pins the name to the start of a line, so a longer name with the same
    // ending would not match.
    EXPECT_NE(FileText(path_).find("\nAngIncrement=15.000\n"), std::string::npos);
}

TEST_F(IniSettingsStoreTest, AwkwardTextsSurviveAReload) {
    // Each text would be damaged if written as it is: blanks at the ends are trimmed on loading, a
    // line break would split the entry, and ";comment" or "[Main]" would be misread as a name. A
    // backslash followed by n must come back as two characters, not as a line break.
    const std::vector<std::string> texts = {
        "",          " leading",   "trailing ",  "  ",         "a=b=c",        "line 1\nline 2",
        "cr\r\nlf",  "back\\slash", "\\n",        "\\",         "\\x41",        "[Main]",
        ";comment",  "#hash",      "\ttabs\t",   "ctl\x01\x7f", "Režim 1 ěščř", "x\\s",
    };
    {
        IniSettingsStore store(path_);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString("Main", "Text" + std::to_string(i), texts[i]);
            // Names and sections are escaped too.
            store.SetString(texts[i].empty() ? "Empty" : texts[i], "Name", "v" + std::to_string(i));
            if (!texts[i].empty()) store.SetString("Names", texts[i], "n" + std::to_string(i));
        }
        ASSERT_TRUE(store.Flush());
    }
    IniSettingsStore reloaded(path_);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The default "?" is none of the stored values, so a lost entry cannot pass for a good
        // one.
        EXPECT_EQ(reloaded.GetString("Main", "Text" + std::to_string(i), "?"), texts[i]);
        EXPECT_EQ(reloaded.GetString(texts[i].empty() ? "Empty" : texts[i], "Name", "?"), "v" + std::to_string(i));
        if (!texts[i].empty()) {
            EXPECT_EQ(reloaded.GetString("Names", texts[i], "?"), "n" + std::to_string(i));
        }
    }
}

TEST_F(IniSettingsStoreTest, MalformedLinesAreIgnored) {
    fs::create_directories(fs::path(path_).parent_path());
    // A header with no closing bracket, or with words after it, opens no section, and the lines
    // below it are dropped until the next good header. A comment after the bracket is allowed. The
    // second [Main] continues the first, which is how Good goes from 1 to 2.
    WriteText(path_,
              "Orphan=before any section\n"
              "[Main]\r\n"
              "Good=1\r\n"
              "no equals sign\n"
              "=no name\n"
              "; Commented=1\n"
              "[Broken\n"
              "Lost=1\n"
              "[Other] trailing words\n"
              "Lost=2\n"
              "[Third] ; a note after the header\n"
              "Kept=3\n"
              "[Main]\n"
              "   Spaced   =   value with blanks   \n"
              "DimIncrement=0,05\n"
              "Good=2\n"
              "\x01\xff garbage \n"
              "Last=no newline at the end");
    IniSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("Main", "Good", 0), 2);  // the later line wins
    EXPECT_EQ(store.GetString("Main", "Spaced", ""), "value with blanks");
    EXPECT_DOUBLE_EQ(store.GetReal("Main", "DimIncrement", 0), 0.05);
    EXPECT_EQ(store.GetString("Main", "Last", ""), "no newline at the end");
    // Lines under a bad header must not fall into the section that was open before it.
    EXPECT_FALSE(store.Has("Main", "Lost"));
    EXPECT_FALSE(store.Has("Main", "Orphan"));
    EXPECT_FALSE(store.Has("Main", "; Commented"));
    EXPECT_FALSE(store.Has("Broken", "Lost"));
    EXPECT_FALSE(store.Has("Other", "Lost"));
    EXPECT_EQ(store.GetInt("Third", "Kept", 0), 3);
}

// A settings file that is there but cannot be read is never replaced by
// the few values one run sets.
TEST_F(IniSettingsStoreTest, AnUnreadableFileIsNotOverwritten) {
    fs::create_directories(fs::path(path_).parent_path());
    // A named pipe exists but is no regular file, and this holds even for root, whom missing read
    // permission would not stop. A plain blocking open for reading would hang here, as nobody
    // writes to the pipe.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    IniSettingsStore store(path_);
    store.SetInt("Main", "Value", 1);
    EXPECT_FALSE(store.Flush());
    // Still a pipe, so the save did not put a regular file in its place.
    EXPECT_EQ(fs::status(path_).type(), fs::file_type::fifo);
}

TEST_F(IniSettingsStoreTest, BinaryFileLoadsWithoutHarm) {
    fs::create_directories(fs::path(path_).parent_path());
    std::string junk;
    // The factor is odd, so the low byte runs through all 256 values before it repeats, starting
    // 0, 239, 222. The junk thus holds each byte 16 times, line breaks and brackets included, and
    // is the same on every run.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
    WriteText(path_, junk);
    IniSettingsStore store(path_);
    store.SetInt("Main", "After", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(IniSettingsStore(path_).GetInt("Main", "After", 0), 1);
}

TEST_F(IniSettingsStoreTest, RemoveIsSaved) {
    {
        IniSettingsStore store(path_);
        store.SetInt("Main", "Keep", 1);
        store.SetInt("Main", "Drop", 2);
    }
    {
        IniSettingsStore store(path_);
        // Removing is the only change in this block, so it alone must mark the store as changed;
        // otherwise the destructor would write nothing and Drop would still be in the file.
        store.Remove("Main", "Drop");
    }
    IniSettingsStore reloaded(path_);
    EXPECT_TRUE(reloaded.Has("Main", "Keep"));
    EXPECT_FALSE(reloaded.Has("Main", "Drop"));
}

TEST_F(IniSettingsStoreTest, FailedFlushKeepsChangesPending) {
    // A file where the folder should be: the save cannot succeed.
    WriteText(folder_ / "blocker", "x");
    const std::string path = folder_ / "blocker/settings.ini";
    IniSettingsStore store(path);
    store.SetInt("Main", "Value", 1);
    // The failure must not mark the changes as saved, or the Flush after the blocker is gone would
    // succeed without writing the value.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());  // still pending, still failing
    fs::remove(folder_ / "blocker");
    EXPECT_TRUE(store.Flush());
    // A new store reads the file itself, so the value cannot come from the memory of the first
    // one.
    EXPECT_EQ(IniSettingsStore(path).GetInt("Main", "Value", 0), 1);
}

TEST(IniSettingsStorePath, UnderTheConfigFolderWithSafeNames) {
    testing::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(IniSettingsStore::PathFor("Korvel", "Brisko Orvia 6.3"), "/cfg/Korvel/Brisko Orvia 6.3.ini");
    // Each character unfit for a file name becomes one underscore, so the seven after the d give
    // seven. The name ".." is replaced as a whole, since it would lead out of the config folder.
    EXPECT_EQ(IniSettingsStore::PathFor("..", "a/b\\c:d*?\"<>|\n"), "/cfg/_/a_b_c_d_______.ini");
    EXPECT_EQ(IniSettingsStore::PathFor("", "."), "/cfg/_/_.ini");
}

}  // namespace
}  // namespace orvia
