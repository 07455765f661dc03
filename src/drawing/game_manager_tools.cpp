// The drawing controller's tool, content and thickness selection.

#include "drawing/game_manager.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/ui_events.h"
#include "frame/ad_gate.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"

using namespace engine;

namespace Quillon::Pictura::Logic {

namespace {
// Null for an index out of range, an empty entry or one without a ToolContent, so callers can pass
// the shared index to a tool with fewer contents.
ToolContent* ContentAt(const Tool& tool, int index) {
    if (index < 0 || index >= static_cast<int>(tool.contents.size())) return nullptr;
    const auto& entry = tool.contents[static_cast<std::size_t>(index)];
    return entry ? entry->GetComponent<ToolContent>() : nullptr;
}

std::shared_ptr<Sprite> PictureOf(const Component& holder) {
    auto* image = holder.GetComponent<Image>();
    return image ? image->sprite : nullptr;
}

void SetShadow(GameObject& button, bool enabled) {
    if (auto* shadow = button.GetComponent<Shadow>()) shadow->SetEnabled(enabled);
}
}  // namespace

// With 6 contents a shared index of 9 becomes 5. A tool without contents leaves the index alone,
// as there is no valid value to give it.
void GameManager::ClampSelectedContentIndex() {
    if (!currentTool || currentTool->contents.empty()) return;
    const int last = static_cast<int>(currentTool->contents.size()) - 1;
    Tool::selectedContentIndex = Mathf::Clamp(Tool::selectedContentIndex, 0, last);
}

// A tool with no content at this index keeps the icon it has.
void GameManager::ShowContentIconsAt(int index) {
    for (const auto& tool : tools) {
        if (!tool || tool->useAsCursor || !tool->toolImage) continue;
        ToolContent* content = ContentAt(*tool, index);
        if (!content) continue;
        tool->toolImage->sprite = PictureOf(*content);
    }
}

// Fills the contents panel with a copy of each tool's contents and makes the tools point at those
// copies, so later selecting, hiding and showing act on the buttons on screen.
void GameManager::InstantiateToolsContents() {
    if (!toolContentsParent) {
        Debug::Log("toolContentsParent is undefined");
        return;
    }
    for (int i = toolContentsParent->childCount() - 1; i >= 0; --i) {
        GameObject* placeholder = toolContentsParent->GetChild(i)->gameObject();
        // Switched off first, so a placeholder is out of sight even if its removal comes later.
        placeholder->SetActive(false);
        Object::Destroy(placeholder);
    }
    for (const auto& tool : tools) {
        if (!tool) continue;
        for (auto& entry : tool->contents) {
            if (!entry || !entry->GetComponent<ToolContent>()) continue;
            auto* copy = Instantiate(entry->gameObject(), Vector3::zero(), Quaternion::identity());
            if (!copy) continue;
            // The copy keeps its source's name because SelectToolContent finds entries by name and
            // the picture keys are built from it.
            copy->name = entry->gameObject()->name;
            copy->transform()->SetParent(toolContentsParent.get());
            // Set after the parenting, so the copy ends at a local scale of one whatever the
            // parent's scale did to it.
            copy->transform()->SetLocalScale(Vector3::one());
            copy->transform()->SetEulerAngles({0, 0, tool->contentRotation});
            auto* content = copy->GetComponent<ToolContent>();
            if (auto* button = copy->GetComponent<Button>()) {
                // The handler holds a Ref and tests it on each click, instead of relying on a raw
                // pointer captured when the button was made.
                Ref<ToolContent> clicked = content;
                button->onClick.AddListener([clicked] {
                    if (GameManager::uiEvents && clicked)
                        GameManager::uiEvents->ToolContentClickEvent(clicked.get());
                });
            }
            copy->SetActive(false);
            if (currentTool) {
                // Every copy takes the current tool's shadow setting for now;
                // LoadCurrentToolContents sets it again for the tool it loads.
                SetShadow(*copy, currentTool->enableContentsShadow);
                if (tool == currentTool) copy->SetActive(true);
            }
            // The entry is a reference into the tool's list, so this replaces the original with
            // the copy.
            entry = copy->transform();
        }
    }
}

// Shows the current tool's contents and selects the one at the shared index. If no content is
// found there, currentToolContent keeps its former value.
void GameManager::LoadCurrentToolContents() {
    if (!currentTool) {
        Debug::Log("Current tool is undefined");
        return;
    }
    if (!toolContentsParent) return;
    if (auto* grid = toolContentsParent->GetComponent<GridLayoutGroup>()) {
        grid->cellSize = currentTool->sliderContentsCellSize;
        grid->spacing = currentTool->sliderContentsSpacing;
    }
    Debug::Log("Current tool " + currentTool->gameObject()->name);
    for (int i = 0; i < static_cast<int>(currentTool->contents.size()); ++i) {
        ToolContent* content = ContentAt(*currentTool, i);
        if (!content) continue;
        content->gameObject()->SetActive(true);
        SetShadow(*content->gameObject(), currentTool->enableContentsShadow);
        if (i != Tool::selectedContentIndex) {
            // A button left highlighted from an earlier visit of this tool would make two.
            content->DisableSelection();
            continue;
        }
        // The previous selection may belong to another tool, which this loop does not visit, so
        // its highlight is removed here.
        if (currentToolContent && currentToolContent != content) currentToolContent->DisableSelection();
        content->EnableSelection();
        currentToolContent = content;
        // A tool that serves as its own cursor keeps its picture; otherwise the cursor shows the
        // chosen content.
        if (!currentTool->useAsCursor) currentCursorSprite = PictureOf(*content);
    }
    ChangeThicknessSizeColor();
}

// The old highlight goes first and the new one comes last, so picking the content already selected
// leaves it highlighted.
void GameManager::SelectToolContent(ToolContent* content) {
    if (!content) return;
    if (currentToolContent) currentToolContent->DisableSelection();
    currentToolContent = content;
    if (currentTool && !currentTool->useAsCursor) currentCursorSprite = PictureOf(*content);
    if (currentTool) {
        const auto& entries = currentTool->contents;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const auto& entry = entries[static_cast<std::size_t>(i)];
            // The first entry with the same name gives the index. If none matches, the content is
            // still selected but the shared index and the tool icons stay as they were.
            if (!entry || entry->gameObject()->name != content->gameObject()->name) continue;
            Tool::selectedContentIndex = i;
            ShowContentIconsAt(i);
            break;
        }
    }
    // Both calls read currentToolContent, so they must come after it is set.
    SetShapeOrderColor();
    ChangeThicknessSizeColor();
    content->EnableSelection();
}

void GameManager::ChangeThicknessSizeColor() {
    if (!currentToolContent) {
        Debug::Log("currentToolContent is undefined");
        return;
    }
    if (thicknessSizeImages.empty()) return;
    const Color first = currentToolContent->FirstColor();
    for (const auto& image : thicknessSizeImages) {
        if (!image) continue;
        // Alpha is forced to 1, so a half-transparent content colour still gives solid swatches.
        image->color = Color(first.r, first.g, first.b, 1);
        // A tool row without a selected thickness (none authored) has no swatch to mark.
        if (currentThickness && image->gameObject() == currentThickness->gameObject())
            currentThickness->EnableSelection();
    }
}

// Only visibility changes; the selected content and the shared index stay as they are.
void GameManager::HideToolContents(Tool* tool) {
    if (!tool) return;
    for (const auto& entry : tool->contents) {
        if (entry) entry->gameObject()->SetActive(false);
    }
}

void GameManager::ShowToolContents(Tool* tool) {
    if (!tool) return;
    for (const auto& entry : tool->contents) {
        if (entry) entry->gameObject()->SetActive(true);
    }
}

void GameManager::OpenCloseBrushSizeBanner() {
    MarkAdsEngaged();
    if (!tfBrushSizeBanner) return;
    GameObject* banner = tfBrushSizeBanner->gameObject();
    // A close still pending from CloseBrushSizeBannerSoon would otherwise shut a banner that was
    // just opened again.
    CancelInvoke("CloseBrushSizeBanner");
    banner->SetActive(!banner->activeSelf());
}

// Calling this again restarts the delay, since the pending close is cancelled before a new one is
// scheduled. A banner already closed schedules nothing.
void GameManager::CloseBrushSizeBannerSoon() {
    if (!tfBrushSizeBanner || !tfBrushSizeBanner->gameObject()->activeSelf()) return;
    CancelInvoke("CloseBrushSizeBanner");
    Invoke("CloseBrushSizeBanner", kBannerCloseDelay);
}

}  // namespace Quillon::Pictura::Logic
