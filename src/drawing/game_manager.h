#pragma once
// The drawing screen's controller: the selected tool, content and thickness, the shape on
// screen, the cursor, and the hand-off of presses to the current tool's feature.
//
// Its operations live in several files: game_manager.cpp (lifecycle, pointer, cursor, shapes,
// cleaning), game_manager_tools.cpp (tool and content selection), game_manager_line_feature.cpp
// (strokes) and game_manager_stamp_fill.cpp (stamps and fills).

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

class Line;
class UIEvents;
class Tool;
class ToolContent;
class ThicknessSize;

class GameManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> cursor;
    engine::Ref<engine::Transform> lineTemplate;
    engine::Ref<engine::Transform> stampTemplate;
    engine::Ref<Line> currentLine;
    engine::Ref<engine::Transform> drawingArea;
    engine::Ref<engine::Transform> toolContentsParent;
    engine::Vector3 cursorDefaultSize = engine::Vector3::one();
    engine::Vector3 cursorClickSize = engine::Vector3::one();
    std::shared_ptr<engine::Sprite> arrowSprite;
    std::shared_ptr<engine::Sprite> currentCursorSprite;
    engine::Ref<Tool> currentTool;
    std::vector<engine::Ref<Tool>> tools;
    engine::Ref<ToolContent> currentToolContent;
    engine::Ref<ThicknessSize> currentThickness;
    std::vector<engine::Ref<engine::Image>> thicknessSizeImages;
    engine::Ref<engine::Camera> drawCamera;
    engine::Ref<engine::Button> brushSizeBtn;
    engine::Ref<engine::RectTransform> tfBrushSizeBanner;

    static inline engine::Ref<GameManager> Instance;
    static inline engine::Ref<UIEvents> uiEvents;
    static inline bool interactable = false;
    static inline bool pointerInDrawArea = false;
    static inline bool clickDownOnDrawArea = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Vector3 GetCurrentPlatformClickPosition(const engine::Camera* camera) const;

    void NextShape();
    void PreviousShape();
    void LoadCurrentShape();
    void SetCursorClickSize();
    void SetCursorDefaultSize();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    void SetCursorSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetShapeOrder();
    void SetShapeOrderColor();
    void CleanCurrentShapeScreen();
    void CleanShapes();

    void InstantiateToolsContents();
    void LoadCurrentToolContents();
    void SelectToolContent(ToolContent* content);
    void ChangeThicknessSizeColor();
    void HideToolContents(Tool* tool);
    void ShowToolContents(Tool* tool);
    void OpenCloseBrushSizeBanner();

    void UseLineFeature();
    void LineFeatureOnClickBegan();
    void LineFeatureOnClickReleased();

    void UseStampFeature();
    void StampFeatureOnClickBegan();
    void StampFeatureOnClickReleased();
    void UseFillFeature();
    void FillFeatureOnClickBegan();
    void FillFeatureOnClickReleased();

private:
    void InstantiateDrawingContents();
    // Every content's picture by tool and content, for strokes and stamps kept across runs.
    void RegisterToolPictures();
    void CleanShape(int index);
    // Brings the shared content index into the current tool's contents.
    void ClampSelectedContentIndex();
    // Every tool with a content at `index` (and no picture of its own as cursor) shows it.
    void ShowContentIconsAt(int index);
};

}  // namespace Quillon::Pictura::Logic
