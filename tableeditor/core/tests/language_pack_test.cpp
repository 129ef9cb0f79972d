/*
 * Loads language packs, finds them beside the program and formats their texts. The shipped Czech
 * and English packs are compared by their ids, menu commands and table sizes, so an entry added to
 * one pack has to be added to the other. Small packs written into a temporary folder cover refused
 * files and the search by file name. FindLanguagePacks supplies the list from which ChooseLanguage
 * picks a code.
 */
#include "tableeditor/core/language_pack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "platform/tests/temp_folder.h"

namespace tabulo {
namespace {

const std::string kLangDir = std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang";

// Binary mode writes the text byte for byte, without line end conversion. The temporary stream is
// closed at the end of the statement, so the file is complete when the caller reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Collects the commands of a menu with all its submenus. The result is a set, so two packs may
// order or group their items differently and still compare equal. walk is a std::function because
// a lambda cannot call itself by name.
std::set<int> MenuCommands(const std::vector<MenuItem>& items) {
    std::set<int> ids;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& list) {
        for (const MenuItem& m : list) {
            if (m.kind == MenuItem::Item) ids.insert(m.command);
            walk(m.children);
        }
    };
    walk(items);
    return ids;
}

TEST(LanguagePack, ShippedPacksAreCompleteAndAlike) {
    LanguagePack cs;
    LanguagePack en;
    ASSERT_TRUE(LanguagePack::Load(kLangDir + "/tabulo-cs.lang", cs).ok());
    ASSERT_TRUE(LanguagePack::Load(kLangDir + "/tabulo-en.lang", en).ok());
    EXPECT_EQ(cs.code, "cs");
    EXPECT_EQ(en.code, "en");
    EXPECT_EQ(cs.Text(1266), "cs");  // the pack's own code string
    EXPECT_EQ(en.Text(1266), "en");
    std::set<int> csIds;
    std::set<int> enIds;
    // Only the ids are compared, since the texts naturally differ between the languages.
    for (const auto& [id, text] : cs.strings) csIds.insert(id);
    for (const auto& [id, text] : en.strings) enIds.insert(id);
    EXPECT_EQ(csIds, enIds);
    EXPECT_EQ(cs.Text(1148), " (otevřena)");  // quotes keep the leading blank
    EXPECT_EQ(cs.Text(1135).find('\n') != std::string::npos, true);
    for (int menu : {1057, 1059, 1061, 1063}) {
        // Two missing menus would compare equal, so each one must first be shown to have items.
        EXPECT_FALSE(cs.menus[menu].empty()) << menu;
        EXPECT_EQ(MenuCommands(cs.menus[menu]), MenuCommands(en.menus[menu])) << menu;
    }
    EXPECT_EQ(cs.accelerators[1061].size(), en.accelerators[1061].size());
    EXPECT_EQ(cs.toolbars[1061].size(), en.toolbars[1061].size());
    EXPECT_EQ(cs.toolbars[1064].size(), en.toolbars[1064].size());
    // Both sizes are the rows plus the colours plus three: 16+3+3 = 22 and 32+4+3 = 39. at()
    // throws when a bitmap is missing, which fails the test too.
    for (const LanguagePack* pack : {&cs, &en}) {
        EXPECT_EQ(pack->bitmaps.at(kFlagBitmap).size(), 22u);        // 24 x 16, 3 colours
        EXPECT_EQ(pack->bitmaps.at(kEmptyViewBitmap).size(), 39u);   // 48 x 32, 4 colours
    }
}

TEST(LanguagePack, BadFilesAreRefusedWithTheirLine) {
    orvia::testing::TempFolder dir;
    Write(dir / "a.lang", "[pack]\ncode = xx\n[strings]\nabc = 1\n");
    LanguagePack pack;
    orvia::Status s = LanguagePack::Load(dir / "a.lang", pack);
    EXPECT_NE(s.Text().find("line 4"), std::string::npos) << s.Text();
    EXPECT_TRUE(pack.code.empty());

    Write(dir / "b.lang", "[pack]\ncode = xx\n[menu 5]\npopup &A\nitem 1 x\n");
    EXPECT_FALSE(LanguagePack::Load(dir / "b.lang", pack).ok());  // popup never ended
    Write(dir / "c.lang", "[strings]\n1 = x\n");
    EXPECT_FALSE(LanguagePack::Load(dir / "c.lang", pack).ok());  // no code
    EXPECT_FALSE(LanguagePack::Load(dir / "missing.lang", pack).ok());
}

TEST(LanguagePack, FoundBesideTheProgramByItsName) {
    orvia::testing::TempFolder dir;
    // A pack is named after the program, then "-", the code and ".lang". "tabulo-x.lang" has no
    // code after the program name, and the others fail by their program name or ending. The files
    // are empty, so the search goes by the name alone.
    for (const char* name : {"tabulo-x-de.lang", "tabulo-x-en.lang", "tabulo-x.lang", "other-fr.lang",
                             "tabulo-x-it.txt"}) {
        Write(dir / name, "");
    }
    const auto found = FindLanguagePacks(dir / "tabulo-x");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].code, "de");  // the code is after the last "-"
    EXPECT_EQ(found[1].code, "en");
    EXPECT_EQ(FindLanguagePacks(dir / "tabulo-x.exe").size(), 2u);  // cut at the last "."

    EXPECT_EQ(ChooseLanguage(found, ""), "de");
    EXPECT_EQ(ChooseLanguage(found, "en"), "en");
    EXPECT_EQ(ChooseLanguage(found, "cs"), "de");  // a pack that is gone: the first found
    // Without any pack the code is empty, and a caller has to be ready for that.
    EXPECT_EQ(ChooseLanguage({}, "cs"), "");
}

TEST(LanguagePack, FormatTextTakesArgumentsVerbatim) {
    // The inserted "%s.xls" is not scanned again; its %s stays in the result.
    EXPECT_EQ(FormatText("Tabulka %s ze souboru %s", {"A$", "%s.xls"}), "Tabulka A$ ze souboru %s.xls");
    // %d takes its argument as text just like %s, a placeholder without an argument becomes empty,
    // and %% gives one percent sign.
    EXPECT_EQ(FormatText("%d %s, 100%%", {"3"}), "3 , 100%");
    LanguagePack pack;
    // An unknown id shows its number, which makes a missing text easy to trace.
    EXPECT_EQ(pack.Text(77), "#77");
}

}  // namespace
}  // namespace tabulo
