#pragma once
// One shape's undo history: strokes and stamps added (object steps) and parts filled (colour
// steps), with a pointer to the newest step in effect.

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui/button.h"

namespace Quillon::Pictura::Logic {

class History : public engine::Component {
public:
    class Element {
    public:
        enum class EType : int { Object = 0, Color = 1 };

        EType type = EType::Object;
        engine::Ref<engine::Transform> transform;
        engine::Color color;
        int sortingOrder = 0;
    };

    int pointer = -1;
    std::vector<std::shared_ptr<Element>> pool;
    engine::Ref<engine::Button> undoBtn;

    void AddToPool(std::shared_ptr<Element> element);
    void RemoveLastElement();
    std::shared_ptr<Element> GetLastElement() const;
    // The newest step in effect (at `pointer`), or null when none is.
    std::shared_ptr<Element> GetElementInForce() const;
    void UnDo();
    void Redo();
    void CleanPool();
    void CheckUnDoRedoButtonsStatus();
    int GetPoolSize() const;
    std::shared_ptr<Element> getPreviousElementOf(const Element& element, int index) const;
    void SetSortingOrder(engine::Transform* target, int sortingOrder);
    void EnableButton(engine::Button* button);
    void DisableButton(engine::Button* button);
};

}  // namespace Quillon::Pictura::Logic
