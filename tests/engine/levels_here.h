#pragma once
// The processor levels of the vector loops that this machine can run.
#include <vector>

#include "engine/sum_kernels.h"

inline std::vector<engine::Level> levelsHere() {
    using engine::Level;
    std::vector<Level> out;
    switch (engine::level()) {
    case Level::V4: out.push_back(Level::V4); [[fallthrough]];
    case Level::V3: out.push_back(Level::V3); [[fallthrough]];
    default: out.push_back(Level::Base);
    }
    return out;
}

inline const char* nameOf(engine::Level l) {
    return l == engine::Level::V4 ? "v4" : l == engine::Level::V3 ? "v3" : "base";
}
