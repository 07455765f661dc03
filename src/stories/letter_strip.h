#pragma once
// The story screen's strip of the entry's clips (A to Z, or the words): the one playing stands
// out, the ones the child has gone past carry a mark, and the strip keeps the one playing in
// view. A tap on one plays it, through the ad gate as a pick in the level list does.
//
// Its cells are copies of `cellTemplate`, named "StripLetter-{index}": a button whose image is
// the cell's colour, a child "Letter" (a text) and a child "Done" (the mark).

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

class LetterStrip : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> cellTemplate;
    engine::Color nowColor = engine::Color::FromBytes(255, 120, 80);
    engine::Color otherColor = engine::Color::FromBytes(255, 240, 200);
    // Dark on the bright face too: white on it reads at 2.6:1, dark ink at 5.4:1.
    engine::Color nowInk = engine::Color::FromBytes(40, 40, 90);
    engine::Color otherInk = engine::Color::FromBytes(40, 40, 90);

    void Start() override;
    void LateUpdate() override;

    // The cells, in clip order.
    const std::vector<engine::Ref<engine::Button>>& cells() const { return cells_; }
    void Pick(int index);

private:
    void Show(int now, int reached);
    void KeepInView(int index);

    std::vector<engine::Ref<engine::Button>> cells_;
    int shownNow_ = -1;
    int shownReached_ = -1;
};
