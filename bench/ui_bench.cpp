// The UI's per-frame cost: one pass lays out, routes the pointer and draws a screen of controls.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/ui_draw_pass.h"
#include "engine/world.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace {

// Times two paths over a picker screen: a whole world frame followed by drawing its canvases, and
// a single pointer hit test. Drawing goes to a target that rasterises nothing, so the cost of
// filling pixels stays out of the result. Each benchmark sets up its own world ahead of the timed
// loop and takes the button count from its argument.
class NullTarget : public engine::DrawTarget {
public:
    int width() const override { return 720; }
    int height() const override { return 1280; }
    void Clear(const engine::Color&) override {}
    void DrawGeometry(const engine::Texture*, const std::vector<engine::Vertex2D>& vertices,
                      const std::vector<int>&) override {
        // Nothing reads the vertices, so this keeps the compiler from dropping the work of
        // building them.
        benchmark::DoNotOptimize(vertices.data());
    }
    void DrawText(const engine::Font*, int, std::string_view text, const engine::Rect&, engine::TextAnchor,
                  const engine::Color&) override {
        benchmark::DoNotOptimize(text.data());
    }
    // The same answer for every string, so no font metrics enter the timing.
    engine::Vector2 MeasureText(const engine::Font*, int, std::string_view) override { return {}; }
    void SetClip(std::optional<engine::Rect>) override {}
};

// A scrolling grid of `count` buttons, each an image with a label: a page picker.
void BuildPicker(int count) {
    auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
    auto* list = engine::GameObject::CreateUI("List", canvas->transform());
    list->transform()->asRect()->sizeDelta = {700, 1200};
    list->AddComponent<engine::Image>();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    auto* content = engine::GameObject::CreateUI("Content", list->transform());
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The height follows the rows: 30 buttons in 3 columns make 10 rows, 10 * 200 + 9 * 20 = 2180
    // units before any padding, taller than the 1200 of the list, so there is something to scroll.
    grid->fitHeightToContent = true;
    content->transform()->asRect()->sizeDelta = {700, 0};
    scroll->content = content->transform()->asRect();
    for (int i = 0; i < count; ++i) {
        auto* cell = engine::GameObject::CreateUI("Page" + std::to_string(i), content->transform());
        cell->AddComponent<engine::Image>();
        cell->AddComponent<engine::Button>();
        auto* label = engine::GameObject::CreateUI("Label", cell->transform());
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Page";
        // The label lies over its button; left out of raycasts, it lets the hit reach the button's
        // image.
        text->raycastTarget = false;
        label->AddComponent<engine::Shadow>();
    }
}

void BM_UiFrame(benchmark::State& state) {
    engine::World world;
    // The builder holds `state` by reference, which is sound because `state` outlives the local
    // world.
    world.SetBuildList({{"Picker", [&state] { BuildPicker(static_cast<int>(state.range(0))); }}});
    world.LoadSceneNow(0);
    NullTarget target;
    for (auto _ : state) {
        world.RunFrame();
        engine::DrawCanvases(target);
    }
    // Counts buttons, not frames, so the rates for 30 and 300 compare per button.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrame)->Arg(30)->Arg(300);

void BM_RaycastTop(benchmark::State& state) {
    engine::World world;
    world.SetBuildList({{"Picker", [&state] { BuildPicker(static_cast<int>(state.range(0))); }}});
    world.LoadSceneNow(0);
    auto& events = world.Extension<engine::EventSystem>();
    // Half of 720 by 1280, the size NullTarget reports.
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop({360, 640}));
}
BENCHMARK(BM_RaycastTop)->Arg(30)->Arg(300);

}  // namespace
