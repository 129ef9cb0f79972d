#pragma once
// What the main window asks of the project document: new, open, save and
// the start of the calculation. The document library plugs in here; until
// it does, the NullDocumentPort answers that nothing was done and the frame
// says the command is not available yet.
#include <string>

namespace orvia::shell {

class DocumentPort {
public:
    virtual ~DocumentPort() = default;
    // Each returns false when the document cannot do it (not wired, or
    // failed after reporting why).
    virtual bool NewDocument() = 0;
    virtual bool OpenDocument(const std::string& path) = 0;
    virtual bool SaveDocument() = 0;
    virtual bool SaveDocumentAs() = 0;
    virtual bool StartCalculation() = 0;
    // Asks to save a modified project before it is closed; false when the
    // user cancels (the window then stays open).
    virtual bool SaveModified() = 0;
    virtual bool IsModified() const = 0;
    // Path of the open project; empty for a new one.
    virtual std::string PathName() const = 0;
    // Whether the port reaches a real document at all.
    virtual bool Wired() const = 0;
};

class NullDocumentPort : public DocumentPort {
public:
    bool NewDocument() override { return false; }
    bool OpenDocument(const std::string&) override { return false; }
    bool SaveDocument() override { return false; }
    bool SaveDocumentAs() override { return false; }
    bool StartCalculation() override { return false; }
    bool SaveModified() override { return true; }
    bool IsModified() const override { return false; }
    std::string PathName() const override { return {}; }
    bool Wired() const override { return false; }
};

}  // namespace orvia::shell
