/*
 * Keeps a linear list of drawing steps and an index to the newest one in effect; steps above the
 * index are undone but can be redone. Adding a step first cuts that undone tail, then makes the
 * new step current. Undo and redo reverse or apply the step at the index on its scene object and
 * move the index by one. The methods that change the list or the index end by marking the drawing
 * as changed and refreshing the undo button.
 */
#include "drawing/history.h"

#include <cstddef>

#include "drawing/drawing_contents.h"
#include "drawing/shape_part.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace Quillon::Pictura::Logic {

namespace {

void MarkChanged(const History& history) {
    if (auto* contents = history.GetComponent<DrawingContents>()) contents->MarkChanged();
}

engine::GameObject* ObjectOf(const History::Element& element) {
    return element.transform ? element.transform->gameObject() : nullptr;
}

}  // namespace

void History::AddToPool(std::shared_ptr<Element> element) {
    // A new step after some undos ends the undone steps for good.
    for (int i = GetPoolSize() - 1; i > pointer; --i) {
        // Runs from the back so that each erase leaves the lower indexes valid. An object step's
        // stroke or stamp is destroyed with it, while a colour step points at a part of the
        // picture, which has to stay. With 5 steps and pointer 2, steps 4 and 3 go.
        const Element& undone = *pool[static_cast<std::size_t>(i)];
        if (undone.type == Element::EType::Object) {
            if (auto* object = ObjectOf(undone)) engine::Destroy(object);
        }
        pool.erase(pool.begin() + i);
    }
    // Taken before the push, the size is the index the new step will get.
    pointer = GetPoolSize();
    pool.push_back(std::move(element));
    MarkChanged(*this);
    CheckUnDoRedoButtonsStatus();
}

void History::RemoveLastElement() {
    if (pool.empty()) return;
    pool.pop_back();
    pointer = pointer - 1;
    MarkChanged(*this);
    CheckUnDoRedoButtonsStatus();
}

std::shared_ptr<History::Element> History::GetLastElement() const {
    if (pool.empty()) return nullptr;
    return pool.back();
}

std::shared_ptr<History::Element> History::GetElementInForce() const {
    if (pointer < 0 || pointer >= GetPoolSize()) return nullptr;
    return pool[static_cast<std::size_t>(pointer)];
}

void History::UnDo() {
    if (pointer < 0) return;
    const Element& element = *pool[static_cast<std::size_t>(pointer)];
    if (element.type == Element::EType::Color) {
        // A colour step stores only its own colour, so the colour to go back to is searched for in
        // earlier steps on the same part. If a part was filled red at index 0 and blue at index 2,
        // undoing index 2 searches from 1 down and restores red; undoing index 0 finds nothing and
        // falls back to white.
        const auto previous = getPreviousElementOf(element, pointer - 1);
        auto* part = element.transform ? element.transform->GetComponent<ShapePart>() : nullptr;
        if (previous) {
            if (part) part->targetColor = previous->color;
            SetSortingOrder(element.transform, previous->sortingOrder);
        } else if (part) {
            part->targetColor = engine::Color(1, 1, 1, 1);
            SetSortingOrder(element.transform, part->initialSortingOrder);
        }
    } else if (element.type == Element::EType::Object) {
        auto* object = ObjectOf(element);
        if (object && object->activeSelf()) object->SetActive(false);
        SetSortingOrder(element.transform, element.sortingOrder);
    }
    pointer = pointer - 1;
    MarkChanged(*this);
    CheckUnDoRedoButtonsStatus();
}

void History::Redo() {
    if (!(pointer + 1 < GetPoolSize())) return;
    pointer = pointer + 1;
    const Element& element = *pool[static_cast<std::size_t>(pointer)];
    if (element.type == Element::EType::Color) {
        if (element.transform) {
            if (auto* part = element.transform->GetComponent<ShapePart>()) part->targetColor = element.color;
        }
        SetSortingOrder(element.transform, element.sortingOrder);
    } else if (element.type == Element::EType::Object) {
        // Undo hid the object without destroying it, so flipping its active flag brings it back.
        if (auto* object = ObjectOf(element)) object->SetActive(!object->activeSelf());
        SetSortingOrder(element.transform, element.sortingOrder);
    }
    MarkChanged(*this);
    CheckUnDoRedoButtonsStatus();
}

void History::CleanPool() {
    pool.clear();
    pointer = -1;
    MarkChanged(*this);
    CheckUnDoRedoButtonsStatus();
}

void History::CheckUnDoRedoButtonsStatus() {
    if (!undoBtn) {
        if (auto* object = engine::GameObject::Find("UndoButton"))
            undoBtn = object->GetComponent<engine::Button>();
    }
    // A pointer of -1 means every step is undone, even if the pool still holds steps to redo.
    if (GetPoolSize() == 0 || pointer == -1) {
        DisableButton(undoBtn);
        return;
    }
    EnableButton(undoBtn);
}

int History::GetPoolSize() const { return static_cast<int>(pool.size()); }

std::shared_ptr<History::Element> History::getPreviousElementOf(const Element& element, int index) const {
    if (index < 0 || index >= GetPoolSize()) return nullptr;
    for (int i = index; i >= 0; --i) {
        const auto& candidate = pool[static_cast<std::size_t>(i)];
        if (candidate->type == element.type && candidate->transform.get() == element.transform.get()) {
            return candidate;
        }
    }
    return nullptr;
}

void History::SetSortingOrder(engine::Transform* target, int sortingOrder) {
    if (!target) return;
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = sortingOrder;
        return;
    }
    if (auto* line = target->GetComponent<engine::LineRenderer>()) line->sortingOrder = sortingOrder;
}

void History::EnableButton(engine::Button* button) {
    if (button) button->interactable = true;
}

void History::DisableButton(engine::Button* button) {
    if (button) button->interactable = false;
}

}  // namespace Quillon::Pictura::Logic
