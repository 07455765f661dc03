#pragma once

class VideoData {
public:
    int index = 0;
};
