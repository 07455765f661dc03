#pragma once
// Scrolls the list or strip an element sits in until the element is whole in view, as a person
// would before pressing it. A pager (a view whose content rests where its owner puts it) is left
// alone. The script driver and the test world both press controls this way.

#include "platform/engine.h"

namespace engine {

void BringIntoView(GameObject* object);

}  // namespace engine
