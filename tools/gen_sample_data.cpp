// orvia-gen-sample-data DATA_DIR: writes the sample manufacturer databases
// shipped in data/ (see scripts/gen-sample-data.sh).
#include <iostream>

#include "tools/sample_data/sample_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvia-gen-sample-data DATA_DIR\n";
        return 2;
    }
    const orvia::sample::GenerateResult result = orvia::sample::GenerateSampleData(argv[1]);
    for (const std::string& file : result.written) std::cout << file << "\n";
    if (!result.ok) {
        std::cerr << "orvia-gen-sample-data: " << result.error << "\n";
        return 1;
    }
    return 0;
}
