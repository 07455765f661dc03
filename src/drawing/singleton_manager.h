#pragma once
// Creates the run-long manager objects from their templates, once: a manager whose object
// already exists is not created again.

#include <vector>

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class SingletonManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> values;

    void Awake() override;
};

}  // namespace Quillon::Pictura::Logic
