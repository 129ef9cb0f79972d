#pragma once
// A document on fake services for the dialogs' core tests: settings in
// memory, the fake luminaire loader, a recording window and host, and a
// clock standing at 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "document/document_fakes.h"
#include "platform/host_fakes.h"

namespace orvia::dialogs {

class FakeDocumentTest : public ::testing::Test {
protected:
    FakeDocumentTest() {
        document::COrviaDoc::Services services;
        services.settings = &store_;
        services.loader = &loader_;
        services.host = host_.host();
        services.documentHost = &window_;
        services.clock = [] { return std::int64_t{0}; };
        doc_ = std::make_unique<document::COrviaDoc>(std::move(services));
    }

    MemorySettingsStore store_;
    document::FakeLuminaireLoader loader_;
    document::RecordingDocumentHost window_;
    RecordingHost host_;
    std::unique_ptr<document::COrviaDoc> doc_;
};

}  // namespace orvia::dialogs
