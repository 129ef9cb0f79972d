#include "tools/tool_document.h"

#include <iostream>

namespace orvia::tool {

MsgAnswer StderrMessages::ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) {
    std::cerr << text << "\n";
    return FirstButtonAnswer(buttons);
}

void StderrLog::AddLine(const std::string& text) { std::cerr << text << "\n"; }
void StderrLog::AddText(const std::string& text) { std::cerr << text; }

ToolDocument::ToolDocument(std::int64_t now) {
    document::COrviaDoc::Services services;
    services.settings = &settings_;
    services.loader = &loader_;
    services.host = SilentHost();
    services.host.messages = &messages_;
    services.documentHost = &window_;
    services.clock = [now] { return now; };
    doc_ = std::make_unique<document::COrviaDoc>(std::move(services));
}

}  // namespace orvia::tool
