/*
 * Checks how a Status reports success and failure, and which text Message() gives for a text, an
 * id or both.
 */
#include "platform/status.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(StatusTest, OkAndFailuresCarryTheirMessage) {
    EXPECT_TRUE(Status::Ok().ok());
    EXPECT_EQ(Status::Ok().Message(), "");

    Status byText = Status::Error("Soubor nelze otevřít");
    EXPECT_FALSE(byText);
    EXPECT_EQ(byText.MessageId(), 0);
    EXPECT_EQ(byText.Message(), "Soubor nelze otevřít");

    Status withBoth = Status::Error(61711, "hotový text");
    EXPECT_EQ(withBoth.MessageId(), 61711);
    EXPECT_EQ(withBoth.Message(), "hotový text");  // the finished text wins

    // Without this check, an unknown id could give the same placeholder on both sides below and
    // the comparison would still pass.
    ASSERT_TRUE(HasString(61711));
    EXPECT_EQ(Status::Error(61711).Message(), LoadString(61711));
}

}  // namespace
}  // namespace orvia
