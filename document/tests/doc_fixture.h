#pragma once
// A document with recording collaborators and a pinned clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "document/doc_globals.h"
#include "document/document.h"
#include "document/document_fakes.h"
#include "platform/host_fakes.h"

namespace orvia::document::test {

class DocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_bstrIcadKey = kDefaultIcadKey;
        g_bAcadUnicode = 0;
        MakeDoc();
    }

    void MakeDoc() {
        doc.reset();
        doc = std::make_unique<COrviaDoc>(store, loader, recording.host(), docHost, [this] { return now; });
    }

    // A system that names luminaire (1, record) and light source (2, lampRecord).
    static CLampSystem SystemWith(int record, int lampRecord) {
        CLampSystem s;
        s.LuminaireDatabase = 1;
        s.LuminaireRecord = record;
        s.LampDatabase = 2;
        s.LampRecord = lampRecord;
        return s;
    }
    // The same with one luminaire at each position, its C0 axis along c0.
    static CLampSystem SystemWith(int record, int lampRecord, const std::vector<CVector>& positions, CVector c0) {
        CLampSystem s = SystemWith(record, lampRecord);
        s.Luminaires.clear();
        for (const CVector& p : positions) {
            COneLampSystem& one = s.Luminaires.emplace_back();
            one.Position = p;
            one.C0Axis = c0;
        }
        return s;
    }

    std::int64_t now = 1700000000;
    RecordingSettingsStore store;
    FakeLuminaireLoader loader;
    RecordingHost recording;
    RecordingDocumentHost docHost;
    std::unique_ptr<COrviaDoc> doc;
};

}  // namespace orvia::document::test
