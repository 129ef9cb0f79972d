/*
 * Sends messages and log text to stderr and builds a document on an otherwise silent host.
 */
#include "tools/tool_document.h"

#include <iostream>

namespace orvia::tool {

MsgAnswer StderrMessages::ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) {
    std::cerr << text << "\n";
    return FirstButtonAnswer(buttons);
}

void StderrLog::AddLine(const std::string& text) { std::cerr << text << "\n"; }
void StderrLog::AddText(const std::string& text) { std::cerr << text; }

namespace {

// The silent host with its messages on stderr.
Host WithMessages(MessageHost& messages) {
    Host host = SilentHost();
    // Only the address is stored, so messages must outlive the host.
    host.messages = &messages;
    return host;
}

}  // namespace

// doc_ is declared last, so its services are constructed before it and destroyed after it.
ToolDocument::ToolDocument(std::int64_t now)
    : doc_(settings_, loader_, WithMessages(messages_), window_, [now] { return now; }) {}

}  // namespace orvia::tool
