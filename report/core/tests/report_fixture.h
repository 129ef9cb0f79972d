#pragma once
// A small project for the report tests: three rooms (the third excluded),
// an irregular luminaire system, a task area of 25 x 10 points with
// normal-luminance results, two lighting modes, and a recording canvas
// with fixed text metrics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_fakes.h"
#include "platform/host_fakes.h"
#include "report/core/report_context.h"
#include "view/core/recording_canvas.h"

namespace orvia::report::testing {

// One written text of a recording.
struct Written {
    double x = 0;
    double y = 0;
    std::string text;
    bool bold = false;
    bool italic = false;
};
std::vector<Written> WrittenTexts(const view::RecordingCanvas& canvas);
std::vector<std::string> Texts(const view::RecordingCanvas& canvas);
int CountLines(const view::RecordingCanvas& canvas, const std::string& prefix);

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // The fixture project (the rooms Kancelář, Sklad and the excluded Chodba).
    void BuildProject();
    // A context on the recording canvas; the page is 2000 x 2870 (0.1 mm)
    // and the normal font `fontHeight` high.
    std::unique_ptr<ReportContext> Context(int fontHeight = 28, int width = 2000, int height = 2870);

    document::FakeLuminaireLoader loader;
    MemorySettingsStore store;
    RecordingHost recording;
    document::RecordingDocumentHost docHost;
    std::unique_ptr<document::COrviaDoc> doc;
    view::RecordingCanvas canvas;
    ReportContents contents;
    ReportServices services;
};

}  // namespace orvia::report::testing
