#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Ovrant::Darts::GameLogic::Core {

// One dart skin. The picture and the texture are named by their resource
// paths; the content layer generates the images behind them.
struct DartType {
    int32_t id = 0;
    std::string dartIcon;
    std::string dartTexture;
};

struct DartConfiguration {
    DartType defaultDart;
    std::vector<DartType> allDartList;
};

}  // namespace Ovrant::Darts::GameLogic::Core
