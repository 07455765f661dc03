#pragma once
// What the child drew on one shape: strokes and stamps are children of this object, the part
// tables keep each part's newest fill.

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace Quillon::Pictura::Logic {

class DrawingContents : public engine::Component {
public:
    std::map<std::string, engine::Color> shapePartsColors;
    std::map<std::string, int> shapePartsSortingOrder;
    int currentSortingOrder = 0;
    int lastPartSortingOrder = 0;

    void OnEnable() override;

private:
    bool started_ = false;
};

}  // namespace Quillon::Pictura::Logic
