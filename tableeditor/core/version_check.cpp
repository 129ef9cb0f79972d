/*
 * Fetches a small tagged text from the configured server and turns it into news for the user.
 * CheckVersion tests the address before any request, separates transport errors from unusable
 * answers, and compares versions only when all five values are there. The same address test serves
 * the server and the page named in the answer, so neither is fetched or offered unless it is http
 * or https.
 */
#include "tableeditor/core/version_check.h"

#include <cctype>
#include <charconv>

#include "platform/text.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

// The fields are filled while the checks still run, so they mean something only after true.
bool ParseUrl(const std::string& url, ParsedUrl& parsed) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    parsed.scheme = url.substr(0, colon);
    for (char& c : parsed.scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
        // Written back through the reference, so "HTTPS" passes the lower-case comparison in
        // IsWebUrl.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = url.find_first_of(":/?#", hostStart);
    parsed.host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    parsed.rest = hostEnd == std::string::npos ? std::string() : url.substr(hostEnd);
    if (parsed.host.empty() || parsed.host.find_first_of(" \t\r\n@") != std::string::npos) return false;
    return true;
}

bool IsWebUrl(const std::string& url) {
    ParsedUrl parsed;
    return ParseUrl(url, parsed) && (parsed.scheme == "http" || parsed.scheme == "https");
}

std::string VersionObject(const std::string& appName, const std::string& language) {
    return "versionInfo/" + appName + "100" + language + ".txt";
}

bool GetTagValue(const std::string& text, const std::string& name, std::string& value) {
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const std::size_t a = text.find(open);
    const std::size_t b = text.find(close);
    // The closing tag must lie behind the opening one, or the length below would wrap around. In
    // "<version>1.7</version>" a is 0, the opening tag is 9 long and b is 12, which leaves 3
    // characters.
    if (a == std::string::npos || b == std::string::npos || b < a + open.size()) return false;
    value = text.substr(a + open.size(), b - a - open.size());
    return !value.empty();
}

namespace {

// The version with "." as its decimal separator, whatever the locale.
bool ParseVersion(const std::string& text, double& version) {
    const std::string_view t = orvia::Trim(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), version);
    // The whole text must be used up, so "1.7b" and "1,7" both fail.
    return ec == std::errc() && end == t.data() + t.size();
}

VersionNews News(int id, const std::vector<std::string>& args) {
    VersionNews news;
    news.messageId = id;
    news.message = Text(id, args);
    return news;
}

}  // namespace

orvia::Status CheckVersion(HttpFetcher& fetcher, const std::string& server, const std::string& appName,
                           const std::string& language, VersionNews& news, double running) {
    // Cleared first, so that every early return leaves messageId 0 and no news of an earlier
    // check.
    news = {};
    if (orvia::Trim(server).empty()) return Failure(1246);
    if (!IsWebUrl(server)) return Failure(1248, {server});
    std::string base(orvia::Trim(server));
    // The object name has no leading slash, so the base must end in one. It cannot be empty here,
    // since a blank server was refused above.
    if (base.back() != '/') base += '/';
    const std::string object = VersionObject(appName, language);
    const FetchResult got = fetcher.Get(base + object);
    // This comes before the status test because a failed transport has no HTTP answer to judge.
    if (got.transportError) {
        std::string text = Text(1252, {server, object});
        if (!got.errorText.empty()) text += "\n" + got.errorText;
        return orvia::Status::Error(1252, std::move(text));
    }
    if (got.status != 200 || got.body.empty()) return Failure(1251, {server, object});

    std::string version;
    std::string versionText;
    std::string versionInfo;
    std::string url;
    std::string urlText;
    double newest = 0;
    if (!GetTagValue(got.body, "version", version) || !GetTagValue(got.body, "versionText", versionText) ||
        !GetTagValue(got.body, "versionInfo", versionInfo) || !GetTagValue(got.body, "versionURL", url) ||
        !GetTagValue(got.body, "versionURLText", urlText) || !ParseVersion(version, newest)) {
        return orvia::Status::Ok();  // an incomplete text shows nothing
    }
    // An equal version counts as current: 1.6 against a running 1.6 gives 1254.
    news = newest > running ? News(1253, {versionText, versionInfo, urlText}) : News(1254, {urlText});
    news.askToOpen = true;
    if (IsWebUrl(url)) {
        news.pageUrl = url;
    } else {
        // The page is not opened; the user reads why instead of a question.
        news.askToOpen = false;
        // The news about the version still stands, so the reason is added below it and pageUrl
        // stays empty.
        news.message += "\n\n" + Text(1248, {url});
    }
    return orvia::Status::Ok();
}

}  // namespace tabulo
