/*
 * Fills a scrolling strip with buttons cloned from a template, titled from the clip list, and
 * keeps it in step with playback. Start builds the cells once; after that LateUpdate compares the
 * playing clip and the saved progress with what was last shown, and recolours or scrolls only on a
 * change. A tap passes the ad gate before the video manager starts the clip.
 */
#include "stories/letter_strip.h"

#include <algorithm>

#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "platform/ui/layout_rebuilder.h"
#include "stories/video_manger.h"

using namespace engine;

void LetterStrip::Start() {
    const auto data = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
    if (!data || !cellTemplate || !content) return;
    for (std::size_t i = 0; i < data->LexaboClips.size(); ++i) {
        const int at = static_cast<int>(i);
        auto* copy = Instantiate(cellTemplate.get(), content.get());
        if (!copy) continue;
        copy->gameObject()->name = "StripLetter-" + std::to_string(at);
        const std::string title = data->TitleAt(at);
        if (auto* letter = copy->Find("Letter")) {
            if (auto* text = letter->GetComponent<Text>()) {
                // The cap only ever shrinks: a word in a template of size 60 drops to 34, while
                // one of size 30 stays at 30.
                text->text = title;
                // A word is smaller than a letter, so it fits its square.
                if (title.size() > 1) text->fontSize = std::min(text->fontSize, 34);
            }
        }
        auto* button = copy->GetComponent<Button>();
        if (!button) continue;
        button->label = title;
        // The listener tests this reference before each use instead of relying on a bare `this`.
        const Ref<LetterStrip> self(this);
        button->onClick.AddListener([self, at] {
            if (self) self->Pick(at);
        });
        cells_.emplace_back(button);
    }
}

void LetterStrip::Pick(int index) {
    PassAdGate(
        [index] {
            // Checked inside the callback, since the manager has to exist when the gate lets the
            // call through, not when the cell was tapped.
            if (!VideoManger::instance) return;
            VideoManger::instance->PopupHandle(false);
            VideoManger::instance->PlayVideoLevel(index);
        },
        "select_level");
}

void LetterStrip::LateUpdate() {
    if (!VideoManger::instance) return;
    const int now = VideoManger::instance->NowPlay;
    // The clips the child has gone past with Next, as the level list counts them.
    const int reached = PlayerPrefs::GetInt(VideoManger::LevelKey(), 0);
    if (now == shownNow_ && reached == shownReached_) return;
    Show(now, reached);
    // Compared before shownNow_ is updated below. A change in progress alone repaints the cells
    // without moving a strip the child may have scrolled.
    if (now != shownNow_) KeepInView(now);
    shownNow_ = now;
    shownReached_ = reached;
}

void LetterStrip::Show(int now, int reached) {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        Button* cell = cells_[i].get();
        if (!cell) continue;
        const int at = static_cast<int>(i);
        if (auto* face = cell->GetComponent<Image>()) face->color = at == now ? nowColor : otherColor;
        if (auto* letter = cell->transform()->Find("Letter")) {
            if (auto* text = letter->GetComponent<Text>()) text->color = at == now ? nowInk : otherInk;
        }
        // With reached = 3, cells 0, 1 and 2 show their mark.
        if (auto* done = cell->transform()->Find("Done")) done->gameObject()->SetActive(at < reached);
    }
}

// Scrolls so the cell sits in the middle of the strip, or as near as its ends allow.
void LetterStrip::KeepInView(int index) {
    if (!scroll || index < 0 || static_cast<std::size_t>(index) >= cells_.size() || !cells_[index]) return;
    RectTransform* view = scroll->viewRect();
    RectTransform* list = scroll->content.get();
    auto* cell = cells_[static_cast<std::size_t>(index)]->transform()->asRect();
    if (!view || !list || !cell) return;
    // The widths and positions read below are only current once the layout has been rebuilt.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    const float hidden = list->rect().width - view->rect().width;
    // Everything fits, so there is nothing to scroll, and the division below would have no valid
    // divisor.
    if (hidden <= 0) return;
    // The cell's centre from the content's left edge.
    const float centre = cell->localPosition().x - list->rect().x;
    // With a list 1000 wide and a view of 400, hidden is 600. A centre at 500 gives offset 300 and
    // position 0.5; a centre at 100 is clamped to 0, and one at 950 to 600, which is position 1.
    const float offset = std::clamp(centre - view->rect().width / 2, 0.0f, hidden);
    // Ends any leftover scrolling motion, which could otherwise carry the strip away from the
    // position set next.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(offset / hidden);
}
