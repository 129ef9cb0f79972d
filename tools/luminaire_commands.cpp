// orvia-tool commands of the luminaire photometry: shows what the import
// would make of an EULUMDAT or IES file.
#include <iostream>

#include "luminaires/photometric_file.h"
#include "platform/format.h"
#include "tools/tool_command.h"

namespace orvia::tool {

static int RunLdtShow(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool ldt-show FILE.ldt|FILE.ies\n";
        return 2;
    }
    luminaires::CLuminaire lum;
    const auto result = luminaires::ReadLuminaireFile(args[0], lum, nullptr);
    if (!result.ok) {
        std::cerr << args[0] << ": " << result.error << "\n";
        return 1;
    }
    std::cout << "description: " << lum.GetDescription() << "\n"
              << "type: " << lum.Type << "\n"
              << "name: " << lum.Name << "\n"
              << Format("size: %1.3lf x %1.3lf x %1.3lf m (luminous %1.3lf x %1.3lf x %1.3lf m)\n", lum.Length,
                        lum.Width, lum.Height, lum.LumLength, lum.LumWidth, lum.LumHeight)
              << Format("symmetry: %d\n", lum.Symmetry)
              << Format("steps: C %1.1lf, gamma %1.1lf\n", lum.PlaneSpacing, lum.GammaStep)
              << Format("flux: %1.1lf %%\n", lum.ComputeFlux())
              << Format("max intensity: %d cd/klm\n", lum.MaxIntensity);
    std::cout << "intensity cd/klm (C \\ gamma): 0 30 60 90 120 150 180\n";
    for (int c : {0, 45, 90, 135, 180, 270}) {
        std::cout << Format("  C%3d:", c);
        for (int g = 0; g <= 180; g += 30) std::cout << Format(" %d", lum.Intensity[c][g]);
        std::cout << "\n";
    }
    return 0;
}

std::vector<ToolCommand> LuminaireCommands() {
    return {
        {"ldt-show", "ldt-show FILE.ldt|FILE.ies",
         "read an EULUMDAT or IES file as the import would and show the luminaire", RunLdtShow},
    };
}

}  // namespace orvia::tool
