#pragma once
// The page's pointer, touch and key events to the engine's input feed: positions from CSS pixels
// of the canvas to the frame's device pixels (y up), every touch with its own finger, and the
// browser's back gesture as the Back key.

namespace web {

class WebApp;

// Listens on the canvas (`#canvas`) and the window; the app must outlive the page.
void ListenForInput(WebApp& app);

}  // namespace web
