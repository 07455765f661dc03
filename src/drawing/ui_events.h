#pragma once
// The commands of the drawing screen and the album: every button, pointer binding and dialog
// answer of those screens calls one of these.

#include <string>

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class Tool;
class ToolContent;
class ThicknessSize;
class TableShape;
class Pointer;

class UIEvents : public engine::Component {
public:
    void ToolClickEvent(Tool* tool);
    void ToolContentClickEvent(ToolContent* content);
    void ThicknessSizeEvent(ThicknessSize* thicknessSize);
    void UndoClickEvent();
    void RedoClickEvent();
    void ShowTrashConfirmDialog();
    void TrashConfirmDialogEvent(engine::GameObject* value);
    void NextButtonClickEvent();
    void PreviousButtonClickEvent();
    void OnPointerEnterDrawArea();
    void OnPointerExitDrawArea();
    void OnDrawAreaClickDown();
    void OnDrawAreaClickUp();
    void EnableGameManager();
    void DisableGameManager();
    void ChangeCursorToArrow();
    void LoadAlbumScene();
    void LoadGameScene();
    void AlbumShapeEvent(TableShape* tableShape);
    void PointerButtonEvent(Pointer* pointer);
    void ResetZoom();
    void PrintClickEvent();
    void PlayClickAudio();
    void Main();
    void LeaveApp();
    engine::Routine LoadSceneAsync(std::string sceneName);
};

}  // namespace Quillon::Pictura::Logic
