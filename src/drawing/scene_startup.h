#pragma once
// A hook for the colouring screens' start; it requests no ad (the ad service decides those).

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class SceneStartup : public engine::Component {
public:
    void ShowAd();
};

}  // namespace Quillon::Pictura::Logic
