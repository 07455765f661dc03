#pragma once
// How a story entry presents its clip titles.

#include <array>
#include <string_view>
#include <utility>

#include "frame/utility/enum_names.h"

enum class GameMode : int { abc_vantu = 0, words = 1 };

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::pair<std::string_view, GameMode>, 2> members{{
        {"abc_vantu", GameMode::abc_vantu},
        {"words", GameMode::words},
    }};
};
