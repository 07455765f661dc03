/*
 * Smooths the frame time in Update and writes it to a label in OnGUI. The label and its canvas are
 * made on the first drawing pass, and again if either is gone. Size and font follow the screen's
 * height on every pass, so a resize needs no handling of its own.
 */
#include "frame/utility/fps_display.h"

#include <cstdio>

#include "platform/screen.h"
#include "platform/ui/canvas.h"

using namespace engine;

// Moves a tenth of the way to the newest frame time. From 0, steady frames of 0.02 s give 0.002,
// then 0.0038, so the first readings run low.
void FPSDisplay::Update() { deltaTime_ += (Time::deltaTime() - deltaTime_) * 0.1f; }

void FPSDisplay::MakeLabel() {
    auto* canvasObject = GameObject::CreateUI("FPSDisplayCanvas", transform());
    canvas_ = canvasObject->AddComponent<Canvas>();
    canvas_->sortingOrder = 32767;
    auto* textObject = GameObject::CreateUI("FPSDisplayText", canvasObject->transform());
    auto* rect = textObject->transform()->asRect();
    // Anchors and pivot share the top left corner, so position (0, 0) in OnGUI puts the label's
    // corner there.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    label_ = textObject->AddComponent<Text>();
    label_->raycastTarget = false;
    label_->alignment = TextAnchor::UpperLeft;
    label_->color = Color(1, 1, 0, 1);
}

void FPSDisplay::OnGUI() {
    if (!label_ || !canvas_) MakeLabel();
    const int w = Screen::width();
    const int h = Screen::height();
    // Canvas units equal to pixels, as the sizes below are pixels.
    canvas_->referenceResolution = {static_cast<float>(w), static_cast<float>(h)};
    auto* rect = label_->rectTransform();
    rect->SetAnchoredPosition({0, 0});
    rect->sizeDelta = {static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    // Integer arithmetic: a height of 1080 gives 2160 / 50 = 43.
    label_->fontSize = h * 2 / 50;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime_) * 1000.0,
                  1.0 / static_cast<double>(deltaTime_));
    label_->text = text;
}
