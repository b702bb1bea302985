// The parent of everything drawn: the running sorting order that stacks each new stroke or
// stamp above the last, and the undo history. Leaves out making strokes and stamps.
#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zorvani {

class History : public zv::Behaviour {
  public:
    struct Element {
        enum class EType { Object = 0, Color = 1 };
        EType type = EType::Object;
        zv::Ref<zv::GameObject> target;
        zv::Color color;
        int sortingOrder = 0;
    };

    int Pointer() const { return pointer; }
    const std::vector<Element>& Pool() const { return pool; }

    // Hides the newest shown entry; there is no redo.
    void UnDo();
    // Destroys the undone tail, then appends.
    void AddToPool(Element element);
    void RemoveLastElement();
    void CleanPool();
    // Erases the shown entry at `indexToErase` for good, with the undone tail, and gives every
    // remaining stamp its new index.
    void DeletePointer(int indexToErase);

    // Raised after anything drawn was hidden or destroyed (undo, erase, truncation), so what
    // shows the drawing can catch up.
    zv::Event<> Changed;

  private:
    void DestroyTail();

    int pointer = -1;
    std::vector<Element> pool;
};

class DrawingContents : public zv::Behaviour {
  public:
    int currentSortingOrder = 0;

    History* GetHistory() const { return _history.get(); }
    void CleanAll();
    void CleanChilds();
    void AddObjectToHistory(zv::GameObject* target);
    void IncreaseSortingOrder() { ++currentSortingOrder; }

  protected:
    void Awake() override;

  private:
    zv::Ref<History> _history;
};

}  // namespace zorvani
