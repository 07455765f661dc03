#pragma once
// Keeps every picture's drawing across runs: builds the per-shape drawing contents once a run
// and draws into them what was kept, then writes a picture down when it changed, at most once
// a second while the child draws, at once when the picture on screen changes, the app pauses or
// it quits. A write that fails is said once and tried again every 30 seconds, on pause and on
// quit; what the child drew stays on screen meanwhile.

#include <limits>
#include <vector>

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class PictureKeeper : public engine::Component {
public:
    static constexpr float kSecondsBetweenWrites = 1;
    static constexpr float kSecondsBeforeRetry = 30;

    // Where the drawing contents are made (the kept drawing canvas's area).
    engine::Ref<engine::Transform> drawingArea;

    static inline engine::Ref<PictureKeeper> instance;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Writes every picture that changed since it was last written.
    void WriteChanged();

private:
    bool WritePicture(int index);

    std::vector<long> written_;
    float nextWriteAt_ = 0;
    int shownShape_ = -1;
    bool failing_ = false;
};

// Makes the drawing contents of every shape under `area`, once a run, and draws into each what
// was kept of it. Returns whether they were made now.
bool BuildDrawingContents(engine::Transform* area);

// The name a shape's picture is kept under.
std::string KeptNameOf(const std::string& shapeName);

}  // namespace Quillon::Pictura::Logic
