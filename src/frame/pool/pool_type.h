/*
 * Lists the kinds of object that can be spawned by type, with their names as text for messages
 * such as PoolAsset's missing-template error.
 */
#pragma once

#include "frame/utility/enum_names.h"

/* The values have gaps (0, 50 to 51, 100 to 107), so they cannot serve as positions in a list. */
enum class PoolType : int {
    Piece = 0,
    Block = 50,
    MoneyBlock = 51,
    GoldCollect = 100,
    SmokeFx = 101,
    Explosion_2 = 102,
    Explosion_6 = 103,
    Cartouche = 104,
    CartoucheNormal = 105,
    CartoucheRpk = 106,
    CartoucheWrap = 107,
};

template <>
struct EnumNames<PoolType> {
    /* The size must equal the number of enumerators, 11, with one entry for each. */
    static constexpr std::array<std::pair<std::string_view, PoolType>, 11> members{{
        {"Piece", PoolType::Piece},
        {"Block", PoolType::Block},
        {"MoneyBlock", PoolType::MoneyBlock},
        {"GoldCollect", PoolType::GoldCollect},
        {"SmokeFx", PoolType::SmokeFx},
        {"Explosion_2", PoolType::Explosion_2},
        {"Explosion_6", PoolType::Explosion_6},
        {"Cartouche", PoolType::Cartouche},
        {"CartoucheNormal", PoolType::CartoucheNormal},
        {"CartoucheRpk", PoolType::CartoucheRpk},
        {"CartoucheWrap", PoolType::CartoucheWrap},
    }};
};
