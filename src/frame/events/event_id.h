/*
 * Defines the ids that key the event hub's listener map, together with a table giving each id's
 * name as text. The enum and the table are separate lists, so an added or renamed id has to be
 * changed in both.
 */
#pragma once

#include "frame/utility/enum_names.h"

/* The values run without gaps from 0 to 22, which makes 23 ids with None included. */
enum class EventID : int {
    None = 0,
    FullIngrediens = 1,
    OnSpill = 2,
    FullGlass = 3,
    StartDrop = 4,
    StartBlend = 5,
    StopBlend = 6,
    LoadDrinkInfo = 7,
    AddDecor = 8,
    AddTopping = 9,
    ChangeGlass = 10,
    ChangeBlender = 11,
    FinishDecorGlass = 12,
    OnShake = 13,
    OnTilt = 14,
    EmptyGlass = 15,
    UnlockDrink = 16,
    FullTopping = 17,
    FullFloatTopping = 18,
    StopTilt = 19,
    ReachToLimt = 20,
    DestroyIngredient = 21,
    OnRefill = 22,
};

template <>
struct EnumNames<EventID> {
    /* The size is written by hand. A 24th entry does not compile until it is raised; a size larger
       than the list leaves trailing pairs with an empty name and value 0, which equals None. */
    static constexpr std::array<std::pair<std::string_view, EventID>, 23> members{{
        {"None", EventID::None},
        {"FullIngrediens", EventID::FullIngrediens},
        {"OnSpill", EventID::OnSpill},
        {"FullGlass", EventID::FullGlass},
        {"StartDrop", EventID::StartDrop},
        {"StartBlend", EventID::StartBlend},
        {"StopBlend", EventID::StopBlend},
        {"LoadDrinkInfo", EventID::LoadDrinkInfo},
        {"AddDecor", EventID::AddDecor},
        {"AddTopping", EventID::AddTopping},
        {"ChangeGlass", EventID::ChangeGlass},
        {"ChangeBlender", EventID::ChangeBlender},
        {"FinishDecorGlass", EventID::FinishDecorGlass},
        {"OnShake", EventID::OnShake},
        {"OnTilt", EventID::OnTilt},
        {"EmptyGlass", EventID::EmptyGlass},
        {"UnlockDrink", EventID::UnlockDrink},
        {"FullTopping", EventID::FullTopping},
        {"FullFloatTopping", EventID::FullFloatTopping},
        {"StopTilt", EventID::StopTilt},
        {"ReachToLimt", EventID::ReachToLimt},
        {"DestroyIngredient", EventID::DestroyIngredient},
        {"OnRefill", EventID::OnRefill},
    }};
};
