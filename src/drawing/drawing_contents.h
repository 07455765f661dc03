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

    // Counts every change of the drawing, so its keeper knows what to write.
    void MarkChanged() { ++revision_; }
    long revision() const { return revision_; }
    // The numbering of a drawing kept from an earlier run; the first showing keeps it.
    void KeepNumbering(int current, int lastPart);

private:
    bool started_ = false;
    long revision_ = 0;
};

}  // namespace Quillon::Pictura::Logic
