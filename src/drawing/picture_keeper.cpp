/*
 * Restores each picture's kept drawing when the drawing contents are built, and from then on
 * writes back those whose revision has moved. Awake fills Area::shapesDrawingContents and draws
 * into it from storage through DecodePictureFile and ShowPicture; Update, pause and quit lead to
 * WriteChanged, which goes the other way through TakePicture and EncodePictureFile. One index ties
 * together the catalogue's shapes, that list and written_, so the three must keep the same order.
 * Only the keeper held in instance answers the engine's calls.
 */
#include "drawing/picture_keeper.h"

#include <cstddef>
#include <string>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/history.h"
#include "drawing/picture_file.h"
#include "drawing/picture_snapshot.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "platform/picture_storage.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

platform::PictureStorage* Storage() { return platform::Services::Get<platform::PictureStorage>(); }

GameObject* ShapeAt(std::size_t index) {
    auto* catalogue = ShapesManager::instance.get();
    if (!catalogue || index >= catalogue->shapes.size()) return nullptr;
    const auto& shape = catalogue->shapes[index];
    return shape ? shape->gameTemplate.get() : nullptr;
}

// Records every part's colour and sorting order. Part names key the tables, so a second part
// of the same name is reported and left out rather than ending the build half-way.
void RecordParts(GameObject* shape, DrawingContents& contents) {
    Transform* parts = shape->transform()->Find("Parts");
    if (!parts) return;
    for (int i = 0; i < parts->childCount(); ++i) {
        GameObject* part = parts->GetChild(i)->gameObject();
        auto* renderer = part->GetComponent<SpriteRenderer>();
        if (!part->GetComponent<ShapePart>() || !renderer) continue;
        if (contents.shapePartsColors.contains(part->name)) {
            Debug::LogError("Shape '" + shape->name + "' has more than one part named '" + part->name + "'");
            continue;
        }
        contents.shapePartsColors.emplace(part->name, renderer->color);
        contents.shapePartsSortingOrder.emplace(part->name, renderer->sortingOrder);
    }
}

// A kept picture that cannot be read is moved aside, so no later write covers it, and the
// picture starts blank.
void SetAside(platform::PictureStorage& storage, const std::string& name, const std::string& problem) {
    std::string moveProblem;
    const std::string aside = storage.MoveAside(name, moveProblem);
    const std::string kept =
        aside.empty() ? "it could not be moved aside (" + moveProblem + ")" : "it is kept as " + aside;
    Debug::LogWarning("The drawing of " + name + " could not be read (" + problem + "); " + kept +
                      ", and the picture starts blank");
}

// A picture missing from storage stays as RecordParts left it, with nothing logged. A failed read
// and bytes that do not decode both end in SetAside, so ShowPicture gets a whole file or is not
// called at all.
void RestoreKept(DrawingContents& contents, GameObject* shape) {
    platform::PictureStorage* storage = Storage();
    if (!storage) return;
    const std::string name = KeptNameOf(shape->name);
    auto read = storage->Read(name);
    if (read.status == platform::PictureStorage::ReadStatus::Missing) return;
    if (read.status == platform::PictureStorage::ReadStatus::Failed) {
        SetAside(*storage, name, read.problem);
        return;
    }
    std::string problem;
    const auto file = DecodePictureFile(read.bytes, problem);
    if (!file) {
        SetAside(*storage, name, problem);
        return;
    }
    ShowPicture(*file, contents, shape);
}

}  // namespace

// Each byte other than an ASCII letter, a digit or '-' turns into '_', so "Big Cat 2" is kept as
// "Big_Cat_2"; an empty name gives "picture". Reading and writing both go through here, so a
// changed mapping would no longer find drawings kept under the old names.
std::string KeptNameOf(const std::string& shapeName) {
    std::string name = shapeName.empty() ? std::string("picture") : shapeName;
    for (char& c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return name;
}

bool BuildDrawingContents(Transform* area) {
    // A filled list means an earlier call built it; going on would append a second set and break
    // the match between shape i and contents i.
    if (!Area::shapesDrawingContents.empty()) return false;
    auto* catalogue = ShapesManager::instance.get();
    if (!catalogue) return false;
    for (std::size_t i = 0; i < catalogue->shapes.size(); ++i) {
        GameObject* shapeObject = ShapeAt(i);
        // A shape without a picture keeps its place in the list, so shape i stays with contents i.
        if (!shapeObject) {
            Area::shapesDrawingContents.emplace_back(nullptr);
            continue;
        }
        auto* object = GameObject::CreateUI(shapeObject->name + " Contents", area);
        object->SetActive(false);
        object->layer = LayerMask::NameToLayer("MiddleCamera");
        auto* contents = object->AddComponent<DrawingContents>();
        // History must be there before RestoreKept, since ShowPicture looks it up on this object
        // and leaves the undo steps out without it. The transform is settled first too, because
        // kept strokes are turned into world points through it.
        object->AddComponent<History>();
        object->transform()->SetPosition(Vector3::zero());
        object->transform()->asRect()->SetAnchoredPosition3D(Vector3::zero());
        object->transform()->SetLocalScale(Vector3::one());
        // Runs before RestoreKept, which then overwrites these template values with the kept ones.
        // In the other order the restored names would already be in the table, and each would be
        // logged as a duplicate.
        RecordParts(shapeObject, *contents);
        RestoreKept(*contents, shapeObject);
        Area::shapesDrawingContents.emplace_back(contents);
    }
    return true;
}

void PictureKeeper::Awake() {
    // A later scene's copy of the kept canvas brings a second keeper, which its canvas removes.
    if (instance) return;
    instance = this;
    if (!drawingArea) drawingArea = transform()->Find("DrawingArea");
    BuildDrawingContents(drawingArea.get());
}

void PictureKeeper::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// While nothing changes, nextWriteAt_ stays in the past, so a first stroke is written at the next
// Update. A write at 10.0 s moves it to 11.0, and changes at 10.2 and 10.6 then go out together at
// the first Update from 11.0 on. A change of the shown shape skips the wait, even the one after a
// failure.
void PictureKeeper::Update() {
    if (instance.get() != this) return;
    const int shown = ShapesManager::instance ? ShapesManager::instance->lastSelectedShape : -1;
    const bool pictureChanged = shown != shownShape_;
    shownShape_ = shown;
    if (pictureChanged || Time::realtimeSinceStartup() >= nextWriteAt_) WriteChanged();
}

void PictureKeeper::OnApplicationPause(bool paused) {
    if (paused && instance.get() == this) WriteChanged();
}

void PictureKeeper::OnApplicationQuit() {
    if (instance.get() == this) WriteChanged();
}

void PictureKeeper::WriteChanged() {
    const auto& all = Area::shapesDrawingContents;
    if (written_.size() < all.size()) {
        // What was drawn from storage is what storage holds already.
        for (std::size_t i = written_.size(); i < all.size(); ++i)
            written_.push_back(all[i] ? all[i]->revision() : 0);
    }
    bool ok = true;
    bool wrote = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i] || all[i]->revision() == written_[i]) continue;
        wrote = true;
        if (!WritePicture(static_cast<int>(i))) {
            // One failure ends the round. This picture and those after it keep their old numbers
            // in written_, so they are still due at the retry.
            ok = false;
            break;
        }
    }
    const float now = Time::realtimeSinceStartup();
    if (!ok) {
        nextWriteAt_ = now + kSecondsBeforeRetry;
        return;
    }
    if (wrote) nextWriteAt_ = now + kSecondsBetweenWrites;
    if (wrote && failing_) {
        failing_ = false;
        Debug::Log("The drawings are kept again");
    }
}

bool PictureKeeper::WritePicture(int index) {
    platform::PictureStorage* storage = Storage();
    DrawingContents* contents = Area::shapesDrawingContents[static_cast<std::size_t>(index)].get();
    GameObject* shape = ShapeAt(static_cast<std::size_t>(index));
    if (!storage || !shape) {
        // With nowhere to write, the revision is marked as done; otherwise the picture would count
        // as changed on every round.
        written_[static_cast<std::size_t>(index)] = contents->revision();
        return true;
    }
    // Read before the snapshot is taken, so that written_ cannot name a newer revision than the
    // stored bytes hold.
    const long revision = contents->revision();
    const std::string name = KeptNameOf(shape->name);
    std::string problem;
    if (!storage->Write(name, EncodePictureFile(TakePicture(*contents, shape)), problem)) {
        if (!failing_) {
            Debug::LogWarning("The drawing of " + name + " could not be kept (" + problem +
                              "); it stays on screen, and keeping it is tried again every 30 seconds");
        }
        failing_ = true;
        return false;
    }
    written_[static_cast<std::size_t>(index)] = revision;
    return true;
}

namespace {
const engine::StaticReset pictureKeeperStatics = engine::ResetToInitial(PictureKeeper::instance);
}  // namespace

}  // namespace Quillon::Pictura::Logic
