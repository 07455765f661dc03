#pragma once
// The base of the app's authored data assets; the content loader fills them.

class GameAsset {
public:
    virtual ~GameAsset() = default;
};
