#pragma once
// The drawing screen's persistent canvas, under whose drawing area every shape's drawing lives.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class DrawCanvas : public engine::Component {
public:
    static inline engine::Ref<DrawCanvas> instance;

    void Awake() override;
};

}  // namespace Quillon::Pictura::Logic
