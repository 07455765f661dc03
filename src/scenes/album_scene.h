#pragma once
// The colouring book's album "Album".

#include <filesystem>

// How the album cuts the book into pages. The shipped album shows one picture per page, so the
// page it stores is the picture the drawing screen opens.
struct AlbumLayout {
    int shapesPerGroup = 1;
    int columnsPerGroup = 1;
    // Thumbnails scale with the screen's proportions (the scale is this times width over height):
    // 1.6 leaves a margin round the picture on a 9:16 screen and little overflow on a 3:4 one.
    float contentScaleRatio = 1.6f;
};

void BuildAlbumScene(const std::filesystem::path& packRoot);
// The album's objects over a catalogue that is already in place.
void BuildAlbum(const AlbumLayout& layout);
