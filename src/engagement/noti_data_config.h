#pragma once
// One notification of a day's plan: the hour it fires at and its kind.

#include "engagement/noti_type.h"

struct NotiDataConfig {
    NotiDataConfig(NotiType type_, int time_) : time(time_), type(type_) {}

    int time;  // hour of the day, 0-23
    NotiType type;
};
