#include "drawing/web_print.h"

namespace Quillon::Pictura::Logic {

void WebPrint::Start() { isRunning = false; }

void WebPrint::PrintScreen() {
    engine::Debug::LogError(
        "Print feature works only in the online web application, \nyou need to export your web application "
        "and "
        "deploy it online to your server and test");
}

void WebPrint::HideObjects() {
    for (const auto& object : objects) {
        if (object) object->gameObject()->SetActive(false);
    }
}

void WebPrint::ShowObjects() {
    for (const auto& object : objects) {
        if (object) object->gameObject()->SetActive(true);
    }
}

}  // namespace Quillon::Pictura::Logic
