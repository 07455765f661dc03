#pragma once
// The parental gate's popup, authored into the scenes that open links, with its texts from the
// pack's parental_gate.json: "title", "question" (with "{0}" for the digits asked, as words),
// "then" (the word between them), "numbers" (the words for zero to nine) and "close".

#include <filesystem>

class UIManager;

// Adds the gate when the build asks for it (app.parental_gate), registered with the scene's
// `manager`, or with a manager of its own when the scene has none. A texts file that is missing
// or malformed is reported naming the file and the field; the scene then has no gate, so its
// links stay closed.
void AddParentalGate(const std::filesystem::path& packRoot, UIManager* manager);
