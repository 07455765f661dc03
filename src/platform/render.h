#pragma once
// 2D drawing as the app sees it: textures, sprites, fonts, materials, cameras and renderers.

#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/draw_target.h"
#include "platform/render/font.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/screen.h"
