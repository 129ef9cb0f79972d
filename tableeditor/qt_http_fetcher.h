#pragma once
// The version check's download through QtNetwork: a GET that bypasses the
// cache, reads the whole response and reports transport errors apart from
// HTTP status codes.
#include "tableeditor/core/version_check.h"

class QtHttpFetcher : public tabulo::HttpFetcher {
public:
    explicit QtHttpFetcher(int timeoutMs = 15000) : timeoutMs_(timeoutMs) {}
    tabulo::FetchResult Get(const std::string& url) override;

private:
    int timeoutMs_;
};
