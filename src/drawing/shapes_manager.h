#pragma once
// The colouring book's catalogue of shapes and the index of the current one, for the whole run.

#include <vector>

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class ShapesManager : public engine::Component {
public:
    struct Shape {
        bool showContents = true;
        // The template until the drawing screen first opens, the live hidden copy afterwards.
        engine::Ref<engine::GameObject> gameTemplate;
    };

    // Null entries stand for catalogue entries that have no picture.
    std::vector<std::shared_ptr<Shape>> shapes;
    int lastSelectedShape = 0;

    static inline engine::Ref<ShapesManager> instance;

    void Awake() override;

    // The book keeps only the pictures it shows decoded: the outlines and region masks of the
    // shapes from `first` to `last` are decoded when next drawn, every other shape's are given
    // back (and decoded again from the pack when drawn later).
    void KeepPicturesOf(int first, int last);
    // How many shapes hold a decoded outline or region mask.
    int DecodedPictures() const;
};

}  // namespace Quillon::Pictura::Logic
