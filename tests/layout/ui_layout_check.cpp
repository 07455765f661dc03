// Checks the driver's `dump-ui` files of one window size against the rules a child's fingers
// need: every control on screen at least 120 layout pixels a side (unless a strip has scrolled
// part of it out of view) and 16 from the next, inside the window, with a picture. The drawing
// screen's dumps (files named game*.json) must show the picture being coloured whole and large:
// at least 60 % of the window's height where the window is wider than 4:3 (the landscape
// layout), at least 80 % of the portrait layout's width elsewhere. Usage: ui_layout_check
// WIDTH HEIGHT FILE.json... Prints one line per fault and exits 1 when there is any.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr float kMinSide = 120;
constexpr float kMinGap = 16;
constexpr float kReference[2] = {720, 1280};
// Layout pixels land on fractions of window pixels once scaled.
constexpr float kSlack = 1;
constexpr float kLandscapeShare = 0.6f;  // of the window's height
constexpr float kPortraitShare = 0.8f;   // of the portrait layout's width

struct Element {
    std::string name, kind;
    float x, y, w, h;
    bool interactable, reachable, clipped, hasIcon;
};

bool IsControl(const Element& e) { return e.kind == "button" || e.kind == "toggle"; }

bool Inside(const Element& e, float width, float height) {
    return e.x >= -kSlack && e.y >= -kSlack && e.x + e.w <= width + kSlack && e.y + e.h <= height + kSlack;
}

// The picture on the drawing screen: on it, whole, and as large as the window's shape allows.
void CheckPicture(const std::string& file, const std::vector<Element>& elements, float width, float height,
                  std::vector<std::string>& faults) {
    const bool wide = 3 * width > 4 * height;
    const float least = wide ? kLandscapeShare * height : kPortraitShare * std::min(width, height * 9 / 16);
    bool shown = false;
    for (const auto& e : elements) {
        if (e.kind != "picture") continue;
        shown = true;
        if (!Inside(e, width, height))
            faults.push_back(file + ": the picture " + e.name + " reaches outside the window");
        if (std::min(e.w, e.h) < least - kSlack) {
            faults.push_back(file + ": the picture " + e.name + " is " +
                             std::to_string(std::lround(std::min(e.w, e.h))) + " pixels, under " +
                             std::to_string(std::lround(least)));
        }
    }
    if (!shown) faults.push_back(file + ": the drawing screen shows no picture");
}

bool Contains(const Element& outer, const Element& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The gap between two rectangles: 0 when they touch or overlap.
float Gap(const Element& a, const Element& b) {
    const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::hypot(dx, dy);
}

std::vector<Element> Read(const std::string& file, std::vector<std::string>& faults) {
    std::ifstream in(file);
    std::vector<Element> elements;
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        faults.push_back(file + ": not a JSON array");
        return elements;
    }
    for (const auto& e : list) {
        elements.push_back({e.at("name"), e.at("kind"), e.at("x"), e.at("y"), e.at("w"), e.at("h"),
                            e.at("interactable"), e.at("reachable"), e.at("clipped"), e.at("has-icon")});
    }
    return elements;
}

void Check(const std::string& file, float width, float height, std::vector<std::string>& faults) {
    const float scale = std::min(width / kReference[0], height / kReference[1]);
    std::vector<Element> controls;
    const std::vector<Element> elements = Read(file, faults);
    if (std::filesystem::path(file).filename().string().rfind("game", 0) == 0)
        CheckPicture(file, elements, width, height, faults);
    for (const auto& e : elements) {
        if (!e.reachable || !e.interactable) continue;
        const std::string where = file + ": " + e.name;
        if (!Inside(e, width, height)) faults.push_back(where + " reaches outside the window");
        if (!IsControl(e)) continue;
        // A strip scrolled part of the way shows part of a control: its size is what the scroll
        // brings into view.
        if (!e.clipped && (e.w < kMinSide * scale - kSlack || e.h < kMinSide * scale - kSlack)) {
            faults.push_back(where + " is " + std::to_string(std::lround(e.w / scale)) + "x" +
                             std::to_string(std::lround(e.h / scale)) + " layout pixels, under 120x120");
        }
        if (!e.hasIcon) faults.push_back(where + " shows no picture");
        controls.push_back(e);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto &a = controls[i], &b = controls[j];
            if (Contains(a, b) || Contains(b, a)) continue;
            if (Gap(a, b) < kMinGap * scale - kSlack) {
                faults.push_back(file + ": " + a.name + " and " + b.name + " are " +
                                 std::to_string(std::lround(Gap(a, b) / scale)) +
                                 " layout pixels apart, under 16");
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ui_layout_check WIDTH HEIGHT FILE.json...\n");
        return 2;
    }
    const float width = std::stof(argv[1]);
    const float height = std::stof(argv[2]);
    std::vector<std::string> faults;
    for (int i = 3; i < argc; ++i) Check(argv[i], width, height, faults);
    for (const auto& fault : faults) std::printf("%s\n", fault.c_str());
    std::printf("%d files, %zu faults\n", argc - 3, faults.size());
    return faults.empty() ? 0 : 1;
}
