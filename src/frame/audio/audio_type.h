/*
 * Names the clip types; a new one needs its pair in members and a larger array size.
 */
#pragma once

#include "frame/utility/enum_names.h"

enum class AudioType : int { BG_MUSIC = 1, Click = 2 };

template <>
struct EnumNames<AudioType> {
    static constexpr std::array<std::pair<std::string_view, AudioType>, 2> members{{
        {"BG_MUSIC", AudioType::BG_MUSIC},
        {"Click", AudioType::Click},
    }};
};
