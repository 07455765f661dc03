#pragma once

// The start-up scene: the start-up picture with the app's name, shown while the app comes up.
void BuildStartupScene();
