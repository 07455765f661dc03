#pragma once
// The engine as the app sees it: objects, components, scenes, routines, time, random, console.

#include "platform/console.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/layers.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/static_reset.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/math.h"
#include "platform/prefs.h"
