#pragma once
// The album in a test world: a catalogue of plain shape templates (an outline image, a "Parts"
// child with two parts, and the drawing screen's pointer trigger and command handler, which the
// album strips), the album's objects with a chosen page size, the ad service on the local ad
// network in step mode, and marker scenes "Main" and "Game" to tell where a command went.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drawing/scroll_slider.h"
#include "drawing/shapes_manager.h"
#include "drawing/shapes_table.h"
#include "drawing/table_shape.h"
#include "drawing/ui_events.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "scenes/album_scene.h"
#include "sdk/ads/local_ad_network.h"
#include "support/test_world.h"

namespace album_test {

using namespace Quillon::Pictura::Logic;

inline constexpr const char* kInterstitial = "0a1b2c3d4e5f6071";

class AlbumTest : public ::testing::Test {
protected:
    AlbumTest();
    ~AlbumTest() override;

    // The catalogue the album is built over: `count` shapes, with nulls at `nullEntries`.
    void UseCatalogue(int count, std::set<int> nullEntries = {}) {
        catalogueSize_ = count;
        nullEntries_ = std::move(nullEntries);
    }
    // Loads "Album" with `layout` and runs its first frames (the pager starts and glides).
    void OpenAlbum(AlbumLayout layout);
    // The component defaults: 12 shapes a page in 3 columns.
    void OpenAlbumWithDefaults() { OpenAlbum({12, 3, 0.5f}); }
    bool StepUntilScene(const std::string& name, float seconds = 2);
    void Tap(const std::string& name);

    ScrollSlider* Slider() const { return engine::FindObjectOfType<ScrollSlider>(); }
    ShapesTable* Table() const { return engine::FindObjectOfType<ShapesTable>(); }
    UIEvents* Events() const { return engine::FindObjectOfType<UIEvents>(); }
    ShapesManager* Catalogue() const { return ShapesManager::instance.get(); }
    // Names of the active objects carrying `tag`, in the pager's order.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& objects);
    // Thumbnails of a page that are active.
    static int ActiveThumbnails(engine::GameObject* page);
    // Lets the pager glide until it rests.
    void Settle();
    // The page whose centre is nearest the pager's centre, by its number.
    int PageOnScreen() const;
    // The interstitial is loaded, the user is engaged and the pause is over: the next gate shows it.
    void ReadyInterstitial();
    int ClickSounds() const { return world.CountLogged(engine::LogType::Log, "PlayAudio"); }

    testing_world::TestWorld world;
    std::shared_ptr<sdk::LocalAdNetwork> network;
    // How often "Game" was built.
    int gameLoads = 0;

private:
    void BuildCatalogue();

    AlbumLayout layout_;
    int catalogueSize_ = 26;
    std::set<int> nullEntries_;
};

}  // namespace album_test
