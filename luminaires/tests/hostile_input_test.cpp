// Damaged and hostile photometric input is refused without a crash, a hang
// or an unbounded allocation.
#include <gtest/gtest.h>

#include "luminaires/eulumdat_reader.h"
#include "luminaires/ies_reader.h"
#include "luminaires/import_record.h"
#include "luminaires/read_failures.h"
#include "luminaires/tests/ldt_builder.h"

namespace orvia::luminaires {
namespace {

using test::LdtDesc;
using test::MakeIes;
using test::MakeLdt;

// A refusal's reason has a text a window can show.
bool Refused(const ReadResult& read) {
    if (read.ok) return false;
    // Getting the reason code back unchanged counts as having no text. The check is not fatal, so
    // the caller still learns of the refusal.
    EXPECT_NE(ReadFailureText(read.error), read.error) << "no text for the reason: " << read.error;
    return true;
}

// Takes the text through reading, building the record and loading it. False can come from the
// reader or from the load, so the tests below accept a refusal at either stage.
bool ReadsLdt(const std::string& text) {
    CLuminaire working;
    PhotometryLists lists;
    if (Refused(ReadEulumdat(text, working, lists))) return false;
    CLuminaire lum;
    return LoadImportRecord(lum, BuildImportRecord(working, lists, 1, "x.ldt", true), 1, "f").ok;
}

bool ReadsIes(const std::string& text) {
    CLuminaire working;
    PhotometryLists lists;
    if (Refused(ReadIes(text, working, lists, nullptr))) return false;
    CLuminaire lum;
    return LoadImportRecord(lum, BuildImportRecord(working, lists, 1, "x.ies", false), 1, "f").ok;
}

TEST(HostileEulumdat, EveryTruncationFails) {
    LdtDesc desc;
    desc.symmetry = 2;
    desc.storedPlanes = 13;
    const std::string whole = MakeLdt(desc);
    // The whole file has to read, or the failures of its shortened forms would prove nothing.
    ASSERT_TRUE(ReadsLdt(whole));
    // Cut before the last intensity line: the file ends too early.
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2);
    // The search for lastLine skips a newline that ends the text, so even the longest cut lacks
    // the last intensity.
    for (std::size_t cut = 0; cut <= lastLine; cut += 7) EXPECT_FALSE(ReadsLdt(whole.substr(0, cut))) << cut;
}

TEST(HostileEulumdat, HugeCountsAndBadStepsAreRefused) {
    // Each variant starts from a fresh default description, so the change passed in is the sole
    // reason for its refusal.
    const auto variant = [](auto change) {
        LdtDesc desc;
        change(desc);
        return MakeLdt(desc);
    };
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.mc = 2000000000; s.cAngles = {"0", "15"}; })));
    // A spacing of 0.002 degrees would mean 360 / 0.002 = 180000 planes.
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.deltaC = "0.002"; s.symmetry = 0; })));
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.symmetry = 9; })));
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.symmetry = 0; s.storedPlanes = 24; s.cAngles.assign(24, "0"); })));
    // A grid with steps of 1e-9 over 90 degrees would need 9e10 values.
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.gammaAngles = {"0", "1e-9", "90"}; })));
    // Comparisons with nan are false, so a test that looks for falling angles alone would let it
    // through.
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.gammaAngles = {"0", "nan", "90"}; })));
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.gammaAngles = {"0", "90", "1e300"}; })));
    // Absolute photometry divides by the flux, and here both the flux and the values are zero.
    EXPECT_FALSE(ReadsLdt(variant([](LdtDesc& s) { s.lampCount = -1; s.lampFlux = "0"; s.values.assign(19, "0"); })));
    // Lamp sets and intensities far beyond the file just run into its end.
    std::string sets = MakeLdt(LdtDesc{});
    const std::size_t line26 = [&] {
        std::size_t pos = 0;
        for (int i = 0; i < 25; ++i) pos = sets.find('\n', pos) + 1;
        return pos;
    }();
    // Replaces the one-digit number of lamp sets; the default file has a single set.
    sets.replace(line26, 1, "2000000000");
    EXPECT_FALSE(ReadsLdt(sets));
}

TEST(HostileEulumdat, ExtremeValuesStayInRange) {
    LdtDesc desc;
    // 1e300 times the factor 1e300 exceeds the largest double, about 1.8e308, yet the read must
    // succeed and leave a positive maximum.
    desc.values.assign(19, "1e300");
    desc.values[1] = "-1e300";
    desc.conversion = "1e300";
    CLuminaire working;
    PhotometryLists lists;
    ASSERT_TRUE(ReadEulumdat(MakeLdt(desc), working, lists).ok);
    CLuminaire lum;
    ASSERT_TRUE(LoadImportRecord(lum, BuildImportRecord(working, lists, 1, "x.ldt", true), 1, "f").ok);
    EXPECT_GT(lum.MaxIntensity, 0);

    // The lowest int as a lamp count (absolute photometry) cannot be negated as an int.
    desc = LdtDesc();
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant. The positive count must stop at 2147483647.
    desc.lampCount = -2147483647 - 1;
    lists = PhotometryLists();
    ASSERT_TRUE(ReadEulumdat(MakeLdt(desc), working, lists).ok);
    EXPECT_EQ(lists.LampSets.at(0).count, 2147483647);
}

TEST(HostileIes, BadCountsStepsAndTruncationsAreRefused) {
    const std::string header = "IESNA:LM-63-2002\nTILT=NONE\n";
    // Three vertical and two horizontal angles call for 3 * 2 = 6 values.
    const std::string good = MakeIes(header, "1 1000 1 3 2 1 2 0 0 0", "0 45 90", "0 90", "1 2 3 4 5 6");
    ASSERT_TRUE(ReadsIes(good));
    for (std::size_t cut = 0; cut + 2 < good.size(); cut += 3) EXPECT_FALSE(ReadsIes(good.substr(0, cut))) << cut;
    // These counts multiply to 1e18 values, so they must be refused before space is set aside for
    // them.
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 1e9 1e9 1 2 0 0 0", "0 45 90", "0 90", "1 2 3 4 5 6")));
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 -3 2 1 2 0 0 0", "0 45 90", "0 90", "1 2 3 4 5 6")));
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 3 2 1 2 0 0 0", "0 0 90", "0 90", "1 2 3 4 5 6")));
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 3 2 1 2 0 0 0", "0 45 90", "90 90", "1 2 3 4 5 6")));
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 3 2 1 2 0 0 0", "0 45 90", "0 1e9", "1 2 3 4 5 6")));
    // The horizontal angles start at 45, which fits none of the symmetries.
    EXPECT_FALSE(ReadsIes(MakeIes(header, "1 1000 1 3 2 1 2 0 0 0", "0 45 90", "45 90", "1 2 3 4 5 6")));
    // The tilt block announces two billion entries and the text ends after two.
    EXPECT_FALSE(ReadsIes("IESNA:LM-63-2002\nTILT=INCLUDE\n1\n2000000000\n1 2\n"));
    EXPECT_FALSE(ReadsIes("[TEST] only keywords\n"));
    EXPECT_FALSE(ReadsIes(""));
}

}  // namespace
}  // namespace orvia::luminaires
