#pragma once
// Test support: a scratch data folder per test, and the shipped data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace orvia::calc::testing {

// The data/ folder of the source tree, where the generated files live.
std::string SourceDataFolder();

// Bytes of a file, or an empty text when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// CR LF line ends turned into LF.
std::string ToLf(std::string bytes);

// A scratch folder of its own for each test, removed afterwards, with a
// recording message host for the readers' messages.
class DataFolderTest : public ::testing::Test {
protected:
    // Writes a file into the scratch folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes);
    // Copies a shipped data file into the scratch folder, with LF line ends
    // when asked; returns the copied bytes.
    std::string CopyShipped(const std::string& name, bool lf = false);

    const std::string& Folder() const { return folder_; }
    // Texts of the message boxes shown so far.
    std::vector<std::string> Messages() const;
    // The one message shown; fails the test when there is not exactly one.
    std::string OnlyMessage() const;

    RecordingMessageHost messages_;

private:
    const orvia::testing::TempFolder temp_;
    const std::string folder_{temp_.Path()};
};

}  // namespace orvia::calc::testing
