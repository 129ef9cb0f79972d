#pragma once
// The version check: the editor asks its web server for a small text with
// five tagged values and tells the user whether a newer version exists.
// The request, the tags and the comparison live here; the download goes
// through an HttpFetcher that the Qt layer provides. The server address
// is a setting, empty by default (the check then says it is not set up).
#include <string>

#include "platform/status.h"

namespace tabulo {

inline constexpr double kRunningVersion = 1.6;

struct FetchResult {
    bool transportError = false;  // no connection, refused, time-out ...
    std::string errorText;        // the transport's own description
    int status = 0;               // HTTP status
    std::string body;             // the whole response body
};

class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;
    virtual FetchResult Get(const std::string& url) = 0;
};

struct ParsedUrl {
    std::string scheme;  // lower case
    std::string host;
    std::string rest;    // port and path, from the first ":" or "/" after the host
};
// Parses "scheme://host[:port][/path]"; false for anything else.
bool ParseUrl(const std::string& url, ParsedUrl& parsed);
// Only http and https addresses are fetched or opened.
bool IsWebUrl(const std::string& url);

// "versionInfo/<app>100<language>.txt"
std::string VersionObject(const std::string& appName, const std::string& language);

// The value between "<name>" and "</name>"; false when missing or empty.
bool GetTagValue(const std::string& text, const std::string& name, std::string& value);

// What a check that reached the server found.
struct VersionNews {
    int messageId = 0;          // 1253 newer, 1254 current; 0: an incomplete text, show nothing
    std::string message;        // formatted from the language pack
    bool askToOpen = false;     // a Yes/No question: open `pageUrl` on Yes
    std::string pageUrl;        // versionURL, only when it is a web address
};

// Runs the check against `server` (a base address such as
// "https://example.org/tabulo/"). Fails with 1246 (no server set up), 1248
// (not a web address), 1251 (no such text) or 1252 (no connection; the
// transport's description on a line of its own); `news` is filled when ok.
orvia::Status CheckVersion(HttpFetcher& fetcher, const std::string& server, const std::string& appName,
                           const std::string& language, VersionNews& news, double running = kRunningVersion);

}  // namespace tabulo
