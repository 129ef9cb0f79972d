/*
 * Loads and saves the options through an in-memory settings store and checks what comes back.
 * Missing values fall back to defaults partly supplied by the caller, and stored values outside
 * their range are corrected while loading. Header and footer templates are kept under a key that
 * carries the language code, joined by line feeds. The last test expands environment variables in
 * the temporary folder's path.
 */
#include "tableeditor/core/options.h"

#include <gtest/gtest.h>

#include "platform/tests/temp_folder.h"

namespace tabulo {
namespace {

// The values that depend on locale and language, passed to Load by the tests here. The decimals
// differ (3 and 2) so that a mix-up of the two would show.
OptionDefaults Defaults() {
    OptionDefaults d;
    d.localeDecimals = 3;
    d.localeMoneyDecimals = 2;
    d.footerText = "Strana %PAGE%";
    return d;
}

TEST(Options, MissingSectionGivesTheDefaults) {
    orvia::MemorySettingsStore store;
    COptions o;
    o.Load(store, "cs", Defaults());
    EXPECT_EQ(o.backup, 1);
    EXPECT_EQ(o.oneInstance, 1);
    EXPECT_EQ(o.printZoom, 100);
    EXPECT_EQ(o.decimals, 3);
    EXPECT_EQ(o.moneyDecimals, 2);
    EXPECT_EQ(o.dataGuessRows, 8);
    EXPECT_EQ(o.searchColor, 0x98FF98);
    EXPECT_EQ(o.indexColName, "Věta");
    ASSERT_EQ(o.headerFooter.size(), 1u);
    // Six fields separated by tabs, three for the header and three for the footer. The caller's
    // footerText lands in the fourth, the footer's left field.
    EXPECT_EQ(o.headerFooter[0], "\t%TITLE%\tTabulo\tStrana %PAGE%\t\t%DATE%");
    o.ClampMarginsToPrinter(5, 20, 15, 0);
    EXPECT_EQ(o.printMarginLeft, 15);
    EXPECT_EQ(o.printMarginTop, 20);
}

TEST(Options, StoredValuesAreClampedToTheirRanges) {
    orvia::MemorySettingsStore store;
    store.SetInt("Options", "printZoom", 0);
    store.SetInt("Options", "decimals", 15);
    store.SetInt("Options", "breakTextWidth", -4);
    store.SetInt("Options", "backup", 7);
    store.SetInt("Options", "printAutoZoomPagesHoriz", 0);
    store.SetInt("Options", "colorBack", -1);
    store.SetInt("Options", "dataGuessRows", 0);
    COptions o;
    o.Load(store, "cs", Defaults());
    // Numbers outside the range move to the nearer limit: 0 becomes 10 here, and 15 decimals
    // become 9. The zero in dataGuessRows is a permitted value and stays.
    EXPECT_EQ(o.printZoom, 10);
    EXPECT_EQ(o.decimals, 9);
    EXPECT_EQ(o.breakTextWidth, 10);
    EXPECT_EQ(o.backup, 1);
    EXPECT_EQ(o.printAutoZoomPagesHoriz, 1);
    EXPECT_EQ(o.colorBack, 0);
    EXPECT_EQ(o.dataGuessRows, 0);
}

TEST(Options, TemplatesSplitAtLineFeedsAndRoundTrip) {
    orvia::MemorySettingsStore store;
    store.SetString("Options", "headerFooter-cs", "a\n\nb");
    store.SetInt("Options", "dataGuessRows", 3);
    store.SetString("Options", "tempPath", "/var/tmp");
    COptions o;
    o.Load(store, "cs", Defaults());
    EXPECT_EQ(o.headerFooter, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(o.dataGuessRows, 3);

    // A second, empty store is used so that a key found in it can only have come from Save. The
    // Has checks below rely on this, since the first store already holds dataGuessRows and
    // tempPath.
    orvia::MemorySettingsStore written;
    o.printZoom = 150;
    o.versionServer = "https://example.org/tabulo/";
    o.Save(written, "cs");
    EXPECT_EQ(written.GetInt("Options", "printZoom", 0), 150);
    COptions again;
    again.Load(written, "cs", Defaults());
    EXPECT_EQ(again.versionServer, "https://example.org/tabulo/");
    EXPECT_EQ(written.GetString("Options", "headerFooter-cs", ""), "a\n\nb");
    EXPECT_FALSE(written.Has("Options", "dataGuessRows"));
    EXPECT_FALSE(written.Has("Options", "tempPath"));
    EXPECT_FALSE(written.Has("Options", "lang"));

    // No template at all: the stored value of a previous run stays.
    written.SetString("Options", "headerFooter-en", "kept");
    o.headerFooter.clear();
    o.Save(written, "en");
    EXPECT_EQ(written.GetString("Options", "headerFooter-en", ""), "kept");
}

TEST(Options, TempFolderExpandsTheEnvironment) {
    orvia::testing::ScopedEnv temp("TEMP", "/srv/scratch");
    COptions o;
    o.tempPath = "%TEMP%";
    // Both ways of writing a variable are expanded, and the result ends in one slash: it is added
    // here and not doubled in the next case.
    EXPECT_EQ(GetTempFolder(o), "/srv/scratch/");
    o.tempPath = "${TEMP}/tabulo/";
    EXPECT_EQ(GetTempFolder(o), "/srv/scratch/tabulo/");
    o.tempPath.clear();
    // The fallback folder depends on the machine, so just its closing slash is checked.
    EXPECT_EQ(GetTempFolder(o).back(), '/');
}

}  // namespace
}  // namespace tabulo
