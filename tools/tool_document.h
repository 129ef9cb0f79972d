#pragma once
// What several orvia-tool commands share: messages printed to stderr, and a
// document made as the program makes a new one, from empty settings, with
// no luminaire loader and no window.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/document_host.h"
#include "luminaires/luminaire_loader.h"
#include "platform/host.h"
#include "platform/settings_store.h"

namespace orvia::tool {

// Message boxes of a command-line run: the text goes to stderr and the
// first button answers.
class StderrMessages : public MessageHost {
public:
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
};

// The log pane as lines on stderr.
class StderrLog : public LogHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string& text) override;
    void AddText(const std::string& text) override;
    void Clear() override {}
};

// A document with its services; the clock is fixed by the caller so that
// the tool's own runs add no editing time.
class ToolDocument {
public:
    explicit ToolDocument(std::int64_t now);
    document::COrviaDoc& Doc() { return doc_; }

private:
    MemorySettingsStore settings_;
    luminaires::NoLuminaireLoader loader_;
    document::NullDocumentHost window_;
    StderrMessages messages_;
    document::COrviaDoc doc_;
};

}  // namespace orvia::tool
