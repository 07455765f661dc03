// The drawing screen's per-frame cost with the whole book loaded and one picture shown: the
// frame's app logic (controller, cameras, parts, selection looks) on its own, and the whole
// frame without drawing (the same plus layout and pointer routing). The pointer hovers over the
// picture with the pencil selected, as between strokes.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "desktop/render/sdl_draw_target.h"
#include "drawing/area.h"
#include "drawing/camera_drag.h"
#include "drawing/camera_zoom.h"
#include "drawing/escape_event.h"
#include "drawing/game_manager.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "scenes/build_list.h"
#include "scenes/game_scene_selection_look.h"

namespace {

// The pack the build made beside this binary, or the one LEXIBO_CONTENT names.
std::filesystem::path PackRoot() {
    if (const char* given = std::getenv("LEXIBO_CONTENT")) return given;
    std::error_code ignored;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return binary.parent_path().parent_path() / "content";
}

class OpenDrawingScreen {
public:
    OpenDrawingScreen() {
        desktop::InstallImageLoader();
        world_.SetBuildList(BuildList(PackRoot()));
        ok_ = world_.LoadSceneNow(world_.BuildIndexOf("Game"));
        engine::InputFeed::MoveMouse({360, 680});
        for (int i = 0; i < 10; ++i) world_.RunFrame();
    }

    // False, with the run marked skipped, when the pack has no colouring book.
    bool Usable(benchmark::State& state) const {
        if (ok_ && Quillon::Pictura::Logic::ShapesManager::instance) return true;
        state.SkipWithError(
            "the content pack has no colouring book; build lexibo_content or set LEXIBO_CONTENT");
        return false;
    }
    int pictures() const {
        return static_cast<int>(Quillon::Pictura::Logic::ShapesManager::instance->shapes.size());
    }
    engine::World& world() { return world_; }

private:
    engine::World world_;
    bool ok_ = false;
};

template <class T>
void Collect(std::vector<engine::Component*>& into) {
    for (T* component : engine::FindObjectsOfType<T>()) into.push_back(component);
}

void BM_DrawingScreenAppLogic(benchmark::State& state) {
    OpenDrawingScreen screen;
    if (!screen.Usable(state)) return;
    // The app's components that act once per frame on this screen.
    std::vector<engine::Component*> components;
    Collect<Quillon::Pictura::Logic::GameManager>(components);
    Collect<Quillon::Pictura::Logic::CameraZoom>(components);
    Collect<Quillon::Pictura::Logic::CameraDrag>(components);
    Collect<Quillon::Pictura::Logic::ShapePart>(components);
    Collect<Quillon::Pictura::Logic::EscapeEvent>(components);
    Collect<SelectionLook>(components);
    for (auto _ : state) {
        for (auto* component : components) component->Update();
        for (auto* component : components) component->LateUpdate();
    }
    state.counters["pictures"] = screen.pictures();
    state.counters["components"] = static_cast<double>(components.size());
}
BENCHMARK(BM_DrawingScreenAppLogic)->Unit(benchmark::kMicrosecond);

void BM_DrawingScreenFrameWithoutDrawing(benchmark::State& state) {
    OpenDrawingScreen screen;
    if (!screen.Usable(state)) return;
    float x = 300;
    for (auto _ : state) {
        x = x > 420 ? 300 : x + 1;
        engine::InputFeed::MoveMouse({x, 680});
        screen.world().RunFrame();
    }
    state.counters["pictures"] = screen.pictures();
}
BENCHMARK(BM_DrawingScreenFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
