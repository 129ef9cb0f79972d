// libFuzzer target: the calculation's data files (road tables, the
// maintenance table, the utilisation table and the position-index table)
// must load or be refused with a message for any bytes, without a crash, a
// hang or an outsized allocation. The input is written as each of the files
// in turn into a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/data/maintenance_table.h"
#include "calc/data/position_index_table.h"
#include "calc/data/road_table.h"
#include "calc/data/utilisation_table.h"
#include "platform/host.h"

namespace {

class QuietMessages : public orvia::MessageHost {
public:
    orvia::MsgAnswer ShowMessage(const std::string&, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        return orvia::FirstButtonAnswer(buttons);
    }
};

const std::string& Folder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("calc-data-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvia::calc;
    QuietMessages messages;
    Write(RoadTableFileName(1), data, size);
    (void)LoadRoadTable(Folder(), 1, messages);
    Write("KVX_Z.dat", data, size);
    (void)LoadMaintenanceData(Folder(), 3, messages);
    Write("kvx_str.dat", data, size);
    (void)LoadUtilisationTable(Folder(), messages);
    Write("KVX-PI.dat", data, size);
    (void)LoadPositionIndexTable(Folder(), messages);
    return 0;
}
