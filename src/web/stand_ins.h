#pragma once
// The stand-ins for the phone's services, running in the page: their events arrive on the main
// thread (the page has no other), ads show as panels over the frame, notifications go to the
// page's storage and to the browser's notifications when the user allowed them.

namespace web {

// `scripted`: shown ads close themselves, as in the desktop's headless runs.
void InstallStandIns(bool scripted);
// Sound and video for AudioClip::Load and VideoClip::Load.
void InstallMediaLoaders();

}  // namespace web
