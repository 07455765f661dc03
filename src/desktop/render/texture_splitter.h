#pragma once
// SDL samples textures only inside 0..1, so triangles of a repeating texture are cut at the
// tile seams and each piece's coordinates moved back into one tile.

#include <SDL.h>

#include <vector>

namespace desktop {

class RepeatSplitter {
public:
    static bool NeedsSplit(const std::vector<SDL_Vertex>& vertices);
    // The triangles as a flat list (three vertices each), every one inside a single tile.
    const std::vector<SDL_Vertex>& Split(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

private:
    std::vector<SDL_Vertex> out_;
    std::vector<SDL_Vertex> polygon_, clipped_;
};

}  // namespace desktop
