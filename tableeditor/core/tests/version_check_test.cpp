/*
 * Runs CheckVersion and the helpers that take addresses and tags apart against a fake fetcher, so
 * no test touches the network. A test puts a canned reply into the fixture's fetcher and calls
 * Check, which folds both outcomes into one VersionNews: the news itself, or the failure's id and
 * text. The fetcher also records each address it is asked for, which lets a test prove that
 * nothing was requested. The Czech pack is loaded before each fixture test because a message is
 * compared word for word.
 */
#include "tableeditor/core/version_check.h"

#include <gtest/gtest.h>

#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

class CannedFetcher : public HttpFetcher {
public:
    // Stays in force until a test replaces it, so later checks may change just the body.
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
    // The news on success, the failure's id and text otherwise.
    VersionNews Check(const std::string& server, const std::string& language = "cs") {
        VersionNews news;
        const orvia::Status status = CheckVersion(fetcher, server, "Tabulo", language, news);
        if (status) return news;
        // A failure must leave the news without a message; its text travels in the status alone.
        EXPECT_TRUE(news.message.empty());
        return {status.MessageId(), status.Text(), false, {}};
    }
    CannedFetcher fetcher;
};

TEST_F(VersionCheckTest, ComparesTheVersionFound) {
    fetcher.reply = {false, "", 200, VersionText("1.61")};
    VersionNews out = Check("http://127.0.0.1:8080/tabulo", "en");
    // The language argument picks the file asked for, while the message below still comes from the
    // loaded Czech pack.
    EXPECT_EQ(fetcher.asked.at(0), "http://127.0.0.1:8080/tabulo/versionInfo/Tabulo100en.txt");
    EXPECT_EQ(out.messageId, 1253);
    EXPECT_EQ(out.message, "Je k dispozici nová verze 1.61.\nOpravy.\n\nOtevřít stránku stránka Tabula?");
    EXPECT_TRUE(out.askToOpen);
    EXPECT_EQ(out.pageUrl, "https://example.org/tabulo");

    // 1.61 counts as new and 1.6 does not, so the comparison has to take in the second decimal.
    fetcher.reply.body = VersionText("1.6");
    EXPECT_EQ(Check("https://h/").messageId, 1254);
    fetcher.reply.body = "  " + VersionText("1,7");  // no decimal comma, whatever the locale
    EXPECT_EQ(Check("https://h/").messageId, 0);
}

TEST_F(VersionCheckTest, FailuresAndIncompleteTexts) {
    // A 404 with a body and a 200 without one end in the same message: neither gives a text to
    // read.
    fetcher.reply = {false, "", 404, "Not found"};
    EXPECT_EQ(Check("http://h").messageId, 1251);
    fetcher.reply = {false, "", 200, ""};
    EXPECT_EQ(Check("http://h").messageId, 1251);
    fetcher.reply = {true, "Connection refused", 0, ""};
    const VersionNews refused = Check("http://h");
    EXPECT_EQ(refused.messageId, 1252);
    EXPECT_NE(refused.message.find("Connection refused"), std::string::npos);
    fetcher.reply = {false, "", 200, VersionText("2.0", "")};  // empty versionURL
    const VersionNews nothing = Check("http://h");
    EXPECT_EQ(nothing.messageId, 0);
    EXPECT_TRUE(nothing.message.empty());

    // Only the server's answer is news; the rest are failures, an incomplete text is not.
    VersionNews news;
    EXPECT_TRUE(CheckVersion(fetcher, "http://h", "Tabulo", "cs", news).ok());
    fetcher.reply = {false, "", 404, "Not found"};
    EXPECT_FALSE(CheckVersion(fetcher, "http://h", "Tabulo", "cs", news).ok());
    EXPECT_FALSE(CheckVersion(fetcher, "", "Tabulo", "cs", news).ok());
}

TEST_F(VersionCheckTest, OnlyWebAddressesAreFetchedOrOpened) {
    // The new version is still announced, but a page address that is not a web one is dropped and
    // the user is not asked to open it.
    fetcher.reply = {false, "", 200, VersionText("2.0", "file:///etc/passwd")};
    const VersionNews file = Check("http://h");
    EXPECT_EQ(file.messageId, 1253);
    EXPECT_FALSE(file.askToOpen);
    EXPECT_TRUE(file.pageUrl.empty());

    // Emptied so that the final check on it covers just the three refused servers.
    fetcher.asked.clear();
    EXPECT_EQ(Check("").messageId, 1246);  // not set up
    EXPECT_EQ(Check("file:///srv/v").messageId, 1248);
    EXPECT_EQ(Check("ftp://h/").messageId, 1248);
    EXPECT_TRUE(fetcher.asked.empty());

    ParsedUrl u;
    // The scheme comes back in lower case, and the port belongs to the rest, not to the host.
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
    // An empty value is reported like a missing tag.
    EXPECT_FALSE(GetTagValue("<a></a>", "a", v));
    EXPECT_FALSE(GetTagValue("<a>1", "a", v));
}

}  // namespace
}  // namespace tabulo
