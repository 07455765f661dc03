#pragma once
// The colouring book's album "Album".

#include <filesystem>

// How the album cuts the book into pages. The shipped album shows one picture per page, so the
// page it stores is the picture the drawing screen opens.
struct AlbumLayout {
    int shapesPerGroup = 1;
    int columnsPerGroup = 1;
    // Thumbnails scale with the screen's proportions; 1.75 fills the card on a 9:16 screen.
    float contentScaleRatio = 1.75f;
};

void BuildAlbumScene(const std::filesystem::path& packRoot);
// The album's objects over a catalogue that is already in place.
void BuildAlbum(const AlbumLayout& layout);
