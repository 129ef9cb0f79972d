/*
 * Checks how the program's arguments are split into a file, a table name and a smoke test flag,
 * with those not used kept in a list.
 */
#include "tableeditor/core/command_line.h"

#include <gtest/gtest.h>

namespace tabulo {
namespace {

TEST(TabuloCommandLine, FileAndTable) {
    const CommandLine line = ParseCommandLine({"/data/Lamps.xls", "-tabulka:Lamps$"});
    EXPECT_EQ(line.file, "/data/Lamps.xls");  // a leading slash is a path here
    EXPECT_EQ(line.table, "Lamps$");

    const CommandLine capital = ParseCommandLine({"-Tabulka:Lamps$", "f.xls"});
    EXPECT_EQ(capital.table, "");  // the prefix is case-sensitive
    EXPECT_EQ(capital.file, "f.xls");
    EXPECT_EQ(capital.ignored, std::vector<std::string>{"-Tabulka:Lamps$"});

    // Two dashes work like one, the first plain argument is the file and the second is ignored,
    // and "%1%" is taken literally.
    const CommandLine more = ParseCommandLine({"a.xls", "b.xls", "--tabulka:%1%", "--smoke-test"});
    EXPECT_EQ(more.file, "a.xls");
    EXPECT_EQ(more.table, "%1%");
    EXPECT_TRUE(more.smokeTest);
    EXPECT_EQ(more.ignored, std::vector<std::string>{"b.xls"});
}

}  // namespace
}  // namespace tabulo
