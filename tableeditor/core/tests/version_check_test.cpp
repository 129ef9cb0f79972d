#include "tableeditor/core/version_check.h"

#include <gtest/gtest.h>

#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

class CannedFetcher : public HttpFetcher {
public:
    FetchResult reply;
    std::vector<std::string> asked;
    FetchResult Get(const std::string& url) override {
        asked.push_back(url);
        return reply;
    }
};

std::string VersionText(const std::string& version, const std::string& url = "https://example.org/tabulo") {
    return "<version>" + version + "</version><versionText>" + version +
           "</versionText><versionInfo>Opravy.</versionInfo><versionURL>" + url +
           "</versionURL><versionURLText>stránka Tabula</versionURLText>";
}

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override { testing::UseCzechPack(); }
    CannedFetcher fetcher;
};

TEST_F(VersionCheckTest, ComparesTheVersionFound) {
    fetcher.reply = {false, "", 200, VersionText("1.61")};
    VersionOutcome out = CheckVersion(fetcher, "http://127.0.0.1:8080/tabulo", "Tabulo", "en");
    EXPECT_EQ(fetcher.asked.at(0), "http://127.0.0.1:8080/tabulo/versionInfo/Tabulo100en.txt");
    EXPECT_EQ(out.messageId, 1253);
    EXPECT_EQ(out.message, "Je k dispozici nová verze 1.61.\nOpravy.\n\nOtevřít stránku stránka Tabula?");
    EXPECT_TRUE(out.askToOpen);
    EXPECT_EQ(out.pageUrl, "https://example.org/tabulo");

    fetcher.reply.body = VersionText("1.6");
    EXPECT_EQ(CheckVersion(fetcher, "https://h/", "Tabulo", "cs").messageId, 1254);
    fetcher.reply.body = "  " + VersionText("1,7");  // no decimal comma, whatever the locale
    EXPECT_EQ(CheckVersion(fetcher, "https://h/", "Tabulo", "cs").messageId, 0);
}

TEST_F(VersionCheckTest, FailuresAndIncompleteTexts) {
    fetcher.reply = {false, "", 404, "Not found"};
    EXPECT_EQ(CheckVersion(fetcher, "http://h", "Tabulo", "cs").messageId, 1251);
    fetcher.reply = {false, "", 200, ""};
    EXPECT_EQ(CheckVersion(fetcher, "http://h", "Tabulo", "cs").messageId, 1251);
    fetcher.reply = {true, "Connection refused", 0, ""};
    const VersionOutcome refused = CheckVersion(fetcher, "http://h", "Tabulo", "cs");
    EXPECT_EQ(refused.messageId, 1252);
    EXPECT_NE(refused.message.find("Connection refused"), std::string::npos);
    fetcher.reply = {false, "", 200, VersionText("2.0", "")};  // empty versionURL
    const VersionOutcome nothing = CheckVersion(fetcher, "http://h", "Tabulo", "cs");
    EXPECT_EQ(nothing.messageId, 0);
    EXPECT_TRUE(nothing.message.empty());
}

TEST_F(VersionCheckTest, OnlyWebAddressesAreFetchedOrOpened) {
    fetcher.reply = {false, "", 200, VersionText("2.0", "file:///etc/passwd")};
    const VersionOutcome file = CheckVersion(fetcher, "http://h", "Tabulo", "cs");
    EXPECT_EQ(file.messageId, 1253);
    EXPECT_FALSE(file.askToOpen);
    EXPECT_TRUE(file.pageUrl.empty());

    fetcher.asked.clear();
    EXPECT_EQ(CheckVersion(fetcher, "", "Tabulo", "cs").messageId, 1246);  // not set up
    EXPECT_EQ(CheckVersion(fetcher, "file:///srv/v", "Tabulo", "cs").messageId, 1248);
    EXPECT_EQ(CheckVersion(fetcher, "ftp://h/", "Tabulo", "cs").messageId, 1248);
    EXPECT_TRUE(fetcher.asked.empty());

    ParsedUrl u;
    ASSERT_TRUE(ParseUrl("HTTPS://server.example:8443/a/b", u));
    EXPECT_EQ(u.scheme, "https");
    EXPECT_EQ(u.host, "server.example");
    EXPECT_EQ(u.rest, ":8443/a/b");
    EXPECT_FALSE(ParseUrl("http://", u));
    EXPECT_FALSE(ParseUrl("server.example/a", u));
    EXPECT_FALSE(IsWebUrl("javascript://x"));
}

TEST(TagValue, FirstOpeningAndClosingTags) {
    std::string v;
    EXPECT_TRUE(GetTagValue("x<a>1</a><a>2</a>", "a", v));
    EXPECT_EQ(v, "1");
    EXPECT_FALSE(GetTagValue("</a>1<a>", "a", v));
    EXPECT_FALSE(GetTagValue("<a></a>", "a", v));
    EXPECT_FALSE(GetTagValue("<a>1", "a", v));
}

}  // namespace
}  // namespace tabulo
