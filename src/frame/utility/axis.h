/*
 * Defines three axes numbered from 0, with the name table that EnumName and EnumFromName read.
 */
#pragma once

#include "frame/utility/enum_names.h"

enum class Axis : int { X = 0, Y = 1, Z = 2 };

template <>
struct EnumNames<Axis> {
    static constexpr std::array<std::pair<std::string_view, Axis>, 3> members{{
        {"X", Axis::X},
        {"Y", Axis::Y},
        {"Z", Axis::Z},
    }};
};
