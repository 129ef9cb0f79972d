#pragma once
// A document on fake services, for tests: settings in memory, the fake
// luminaire loader, a recording window and host, and a clock standing at
// the time given. A fixture derives from it (besides ::testing::Test) and
// so has the parts as members of its own; `Window` is a recording window
// with more to it, for a test that needs one.
#include <cstdint>
#include <memory>

#include "document/document.h"
#include "document/document_fakes.h"
#include "platform/host_fakes.h"

namespace orvia::document {

template <class Window = RecordingDocumentHost>
class BasicFakeDocument {
protected:
    explicit BasicFakeDocument(std::int64_t now = 0)
        : doc_(std::make_unique<COrviaDoc>(store_, loader_, host_.host(), window_, [now] { return now; })) {}

    MemorySettingsStore store_;
    FakeLuminaireLoader loader_;
    Window window_;
    RecordingHost host_;
    std::unique_ptr<COrviaDoc> doc_;
};

using FakeDocument = BasicFakeDocument<>;

}  // namespace orvia::document
