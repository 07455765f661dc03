/*
 * Moves the album from page to page: a page index is chosen, the content position that centres
 * that page is measured, and Update glides the content there frame by frame. Arrow keys, flicks
 * and slow drags all end in GoToCurrentGroup, which sets the target from currentGroupIndex and
 * restarts the glide. isLerping decides who moves the content: a drag clears it, GoToCurrentGroup
 * sets it. Dots are found by currentGroupIndex as well, so the old dot must be dimmed before the
 * index changes.
 */
#include "drawing/scroll_slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "drawing/group.h"
#include "drawing/utility/common_util.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"

namespace Quillon::Pictura::Logic {

using namespace engine;
using Utility::CommonUtil;

namespace {

// A flick faster than this (canvas units per second) turns the page whatever the distance.
constexpr float kFlickSpeed = 350;
// The glide ends once the content is this close to its target.
constexpr float kArrivedDistance = 5;
// The first glide to the opening page completes within a frame or two.
constexpr float kOpeningLerpSpeed = 256;

// Without a main camera this gives 0, so the camera's later appearance counts as a change of
// aspect in Update and lays the grids out again.
float MainCameraAspect() {
    const Camera* camera = Camera::main();
    return camera ? camera->aspect() : 0;
}

// The number after the last '-' of a page or dot name ("Group-07" is 7), if there is one.
std::optional<long> NumberInName(const std::string& name) {
    const auto dash = name.rfind('-');
    if (dash == std::string::npos || dash + 1 >= name.size()) return std::nullopt;
    long value = 0;
    const char* first = name.data() + dash + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole tail must be a number: "Group-7b" stops at the b and a value too large for long
    // reports an error, and both then count as unnumbered.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Pages past 99 get three digits, so names alone would put "Group-100" before "Group-11":
// numbered names go by their number, anything else by name.
bool InPageOrder(const GameObject* a, const GameObject* b) {
    const auto first = NumberInName(a->name);
    const auto second = NumberInName(b->name);
    if (first && second && *first != *second) return *first < *second;
    return CommonUtil::CompareObjects(a, b) < 0;
}

// The pages and dots the pager works with: the active ones carrying `tag`, in page order.
std::vector<Ref<GameObject>> TaggedInPageOrder(const std::string& tag) {
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(tag);
    std::stable_sort(found.begin(), found.end(), InPageOrder);
    return {found.begin(), found.end()};
}

void SetInteractable(Transform* holder, bool interactable) {
    if (!holder) return;
    if (auto* button = holder->GetComponent<Button>()) button->interactable = interactable;
}

// A page that is missing or has no Group counts as index 0.
int GroupIndexOf(const GameObject* page) {
    const Group* group = page ? page->GetComponent<Group>() : nullptr;
    return group ? group->Index : 0;
}

}  // namespace

void ScrollSlider::Start() { Init(); }

void ScrollSlider::Init() {
    // Both lists are sorted by the same rule, because one index is used to pick a page and its
    // dot.
    pointers = TaggedInPageOrder("Pointer");
    groups = TaggedInPageOrder("Group");

    scrollRect = GetComponent<ScrollRect>();
    rectTransform = transform()->asRect();
    initialAspectRatio = MainCameraAspect();

    CalculateGridLayoutsValues();

    isLerping = true;
    if (groups.empty()) Debug::LogWarning("No groups found");

    // Called here for its forced layout: GoToCurrentGroup measures page positions, which must
    // already reflect the cell sizes set above.
    SnapToGroup();
    GoToCurrentGroup();
    // Has to follow GoToCurrentGroup, which resets the speed to lerpSpeed. At 256 and a 0.02 s
    // frame the share is 5.12, clamped to 1, so the content jumps the whole way.
    tempLerpSpeed = kOpeningLerpSpeed;
}

void ScrollSlider::CalculateGridLayoutsValues() {
    if (!rectTransform) return;
    const Rect own = rectTransform->rect();
    if (groupsGridLayout) {
        // With the default ratios, a pager 1000 wide gets cells 1000 wide and gaps of 300, so
        // neighbouring pages stand 1300 apart.
        groupsGridLayout->spacing = {own.width * groupSpacingRatio, 0};
        groupsGridLayout->cellSize = {own.width * groupWidthRatio, own.height * groupHeightRatio};
    }
    // A strip of dots keeps its cells the size a finger needs; a row that fits scales them.
    if (pointersGridLayout && !pointersStrip) {
        const RectTransform* dots = pointersGridLayout->transform()->asRect();
        if (!dots) return;
        const Rect row = dots->rect();
        pointersGridLayout->spacing = {row.width * pointersSpacingRatio, 0};
        pointersGridLayout->cellSize = {row.width * pointersWidthRatio, row.height * pointersHeightRatio};
    }
}

void ScrollSlider::Update() {
    const float aspect = MainCameraAspect();
    if (aspect != initialAspectRatio) {
        CalculateGridLayoutsValues();
        initialAspectRatio = aspect;
    }
    if (isLerping) SnapToGroup();
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        NextGroup();
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        PreviousGroup();
    }
}

void ScrollSlider::SnapToGroup() {
    if (groups.empty() || !scrollContent) return;
    if (Canvas* canvas = GetComponentInParent<Canvas>()) {
        canvas->FitToScreen();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    }
    // Each frame covers a share of what is left, so the glide slows as it nears the target. At
    // speed 8 and a 0.02 s frame the share is 0.16: from 0 towards -1300 the first step reaches
    // -208. The clamp keeps a long frame from overshooting.
    const float t = Mathf::Clamp01(tempLerpSpeed * Time::smoothDeltaTime());
    tempAnchoredPostion.x = tempAnchoredPostion.x + (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
    tempAnchoredPostion.y = 0;
    scrollContent->SetAnchoredPosition({tempAnchoredPostion.x, 0});
    const Vector2 at{tempAnchoredPostion.x, tempAnchoredPostion.y};
    const Vector2 target{groupAnchoredPosition.x, groupAnchoredPosition.y};
    if (Vector2::Distance(at, target) <= kArrivedDistance) isLerping = false;
}

void ScrollSlider::CalcualteGroupAnchoredPosition(GameObject* group) {
    if (!group || !scrollContent || !rectTransform) return;
    // Both points are taken in the pager's own space, and their difference does not depend on how
    // far the content is scrolled. With a width of 1000, the content at -500 and the page at 1300,
    // the target is -500 - 1300 + 500 = -1300.
    const Vector3 c = transform()->InverseTransformPoint(scrollContent->position());
    const Vector3 g = transform()->InverseTransformPoint(group->transform()->position());
    const float width = rectTransform->rect().width;
    groupAnchoredPosition = {c.x - g.x + 0.5f * width, c.y - g.y, 0};
}

void ScrollSlider::GoToCurrentGroup() {
    if (groups.empty()) return;
    // Puts back the normal speed after the fast opening glide.
    tempLerpSpeed = lerpSpeed;
    DisableFarGroups(currentGroupIndex);

    const int count = static_cast<int>(groups.size());
    const bool onFirst = currentGroupIndex <= 0;
    const bool onLast = currentGroupIndex >= count - 1;
    // The buttons stop at the two ends even when loop is set; wrapping is reached through the
    // arrow keys and flicks.
    SetInteractable(nextButton, count > 1 && !onLast);
    SetInteractable(previousButton, count > 1 && !onFirst);

    if (currentGroupText)
        currentGroupText->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(count);

    // Inertia left over from a drag would otherwise go on moving the content against the glide.
    if (scrollRect) scrollRect->StopMovement();

    if (currentGroupIndex >= 0 && currentGroupIndex < count)
        CalcualteGroupAnchoredPosition(groups[currentGroupIndex]);
    if (scrollContent) {
        // The glide starts from where the content really is, since a drag may have moved it since
        // the last step.
        const Vector2 anchored = scrollContent->anchoredPosition();
        tempAnchoredPostion = {anchored.x, anchored.y, 0};
    }

    EnableCurrentPointer();
    isLerping = true;

    // Sent last, when index, dot and target are already set. It goes out on each call, also when
    // the page stays the same, so a receiver must bear repeats.
    if (callBackHolder && !changeGroupCallBack.empty()) {
        callBackHolder->gameObject()->SendMessage(changeGroupCallBack, std::any(currentGroupIndex));
    }
}

void ScrollSlider::NextGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex + 1 < static_cast<int>(groups.size())) {
        DisableCurrentPointer();
        ++currentGroupIndex;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = 0;
    }
    // Runs even when the index did not change: on the last page without loop, it brings a content
    // dragged past the end back into place.
    GoToCurrentGroup();
}

void ScrollSlider::PreviousGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex >= 1) {
        DisableCurrentPointer();
        --currentGroupIndex;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = static_cast<int>(groups.size()) - 1;
    }
    GoToCurrentGroup();
}

// Stops the glide so that SnapToGroup does not pull the content away from the finger.
void ScrollSlider::OnDragBegin() { isLerping = false; }

void ScrollSlider::OnDragEnd() {
    if (groups.empty()) return;
    const float velocity = scrollRect ? scrollRect->velocity.x : 0;
    // Content moving left has a negative velocity and uncovers the next page: -400 goes forward,
    // 400 goes back, and 200 falls through to the nearest page.
    if (velocity < -kFlickSpeed) {
        NextGroup();
        return;
    }
    if (velocity > kFlickSpeed) {
        PreviousGroup();
        return;
    }
    const float centre = transform()->position().x;
    GameObject* nearest = nullptr;
    float best = 0;
    for (const auto& page : groups) {
        if (!page) continue;
        const float distance = std::abs(page->transform()->position().x - centre);
        if (!nearest || distance < best) {
            nearest = page;
            best = distance;
        }
    }
    if (!nearest) return;
    DisableCurrentPointer();
    // The index comes from the page's Group, not from its place in the list, so Index has to match
    // the sorted order of groups.
    currentGroupIndex = GroupIndexOf(nearest);
    GoToCurrentGroup();
}

void ScrollSlider::DisableFarGroups(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return;
    for (const auto& page : groups) {
        if (!page) continue;
        const int index = GroupIndexOf(page);
        // The current page and its direct neighbours stay filled, so a swipe shows a page at once:
        // for index 4 these are 3, 4 and 5.
        if (std::abs(index - groupIndex) <= 1) {
            CommonUtil::EnableChildern(page->transform());
        } else {
            CommonUtil::DisableChildern(page->transform());
        }
    }
}

namespace {
void MarkPointer(GameObject* dot, float alpha, const std::shared_ptr<Sprite>& sprite) {
    if (!dot) return;
    auto* image = dot->GetComponent<Image>();
    if (!image) return;
    image->color.a = alpha;
    image->sprite = sprite;
}
}  // namespace

void ScrollSlider::EnableCurrentPointer() {
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
    MarkPointer(pointers[currentGroupIndex], 1.0f, pointerEnabled);
    // With a single dot the division below would be by zero. With 11 dots, index 5 scrolls the
    // strip to 5 / 10 = 0.5.
    if (pointersStrip && pointers.size() > 1) {
        pointersStrip->StopMovement();
        pointersStrip->SetHorizontalNormalizedPosition(static_cast<float>(currentGroupIndex) /
                                                       static_cast<float>(pointers.size() - 1));
    }
}

void ScrollSlider::DisableCurrentPointer() {
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
    // Reads currentGroupIndex, so callers dim the old dot first and change the index afterwards.
    MarkPointer(pointers[currentGroupIndex], 0.3f, pointerDisabled);
}

void ScrollSlider::EnableLerping() { isLerping = true; }

void ScrollSlider::DisableLerping() { isLerping = false; }

}  // namespace Quillon::Pictura::Logic
