/*
 * Decodes the input as a picture file and, if that works, takes the picture through showing, undo,
 * redo and encoding in a world made for this input alone. Input that does not decode returns early
 * and never pays for the world. The scene and the shape's objects must exist before ShowPicture
 * draws into them.
 */
#include <string>

#include "drawing/drawing_contents.h"
#include "drawing/history.h"
#include "drawing/picture_file.h"
#include "drawing/picture_snapshot.h"
#include "drawing/shape_part.h"
#include "engine/world.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"
#include "platform/render/sprite_renderer.h"

namespace fuzz {

void PictureFile(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    using namespace Quillon::Pictura::Logic;
    // The explicit size keeps zero bytes inside the input, where a plain C string would end at the
    // first.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto file = DecodePictureFile(bytes, problem);
    if (!file) return;
    // A picture that reads is drawn into a shape of two parts and written down again.
    engine::World world;
    world.SetBuildList({{"Fuzz", [] {}}});
    world.LoadSceneNow(0);
    auto* shape = engine::GameObject::CreateUI("Apple");
    auto* parts = engine::GameObject::Create("Parts", shape->transform());
    for (const char* name : {"Left", "Right", "Paper"}) {
        auto* part = engine::GameObject::Create(name, parts->transform());
        part->AddComponent<engine::SpriteRenderer>();
        part->AddComponent<ShapePart>();
    }
    auto* holder = engine::GameObject::CreateUI("Apple Contents");
    auto* contents = holder->AddComponent<DrawingContents>();
    auto* history = holder->AddComponent<History>();
    ShowPicture(*file, *contents, shape);
    // Undo comes first so that Redo has a step to bring back.
    history->UnDo();
    history->Redo();
    (void)EncodePictureFile(TakePicture(*contents, shape));
    world.RunFrame(0.02f);
}

}  // namespace fuzz
