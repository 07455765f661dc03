#pragma once
// The album's builder: cuts the catalogue into pages of thumbnails, one page dot per page, and
// keeps the catalogue's current shape on the page the child turns to.

#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"

namespace Quillon::Pictura::Logic {

class TableShape;

class ShapesTable : public engine::Component {
public:
    bool createGroupsPointers = true;
    bool saveLastSelectedGroup = true;
    engine::Ref<engine::Transform> groupsParent;
    engine::Ref<engine::Transform> pointersParent;
    engine::Ref<engine::Transform> shapeBright;
    engine::Ref<engine::Transform> shapeTemplate;
    engine::Ref<engine::Transform> shapesGroupTemplate;
    engine::Ref<engine::Transform> pointerTemplate;
    int shapesPerGroup = 12;
    int columnsPerGroup = 3;
    float contentScaleRatio = 0.5f;
    bool EnableGroupGridLayout = true;
    engine::Ref<engine::Transform> lastShape;
    engine::Ref<engine::Button> btnDraw;

    static inline std::vector<engine::Ref<TableShape>> shapes;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CreateShapes();
    void OnChangeGroup(int currentGroup);

private:
    int PageCount() const;
    // The stored page, brought inside the pages: the drawing screen moves the same index by shape.
    int StoredPage() const;
    // One listener, however many thumbnails: a press opens the current page's picture once.
    void BindDrawButton();
    void OpenCurrentPage() const;

    engine::ListenerList<>::Id drawListener_ = 0;
};

}  // namespace Quillon::Pictura::Logic
