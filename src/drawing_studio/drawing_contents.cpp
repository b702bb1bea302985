/*
 * Keeps the undo history and the stacking order of what is drawn. The history is a list with a
 * pointer to the newest shown entry, -1 when nothing is shown. Entries after the pointer are
 * undone: hidden but still alive until the next addition or erase destroys them. DrawingContents
 * numbers each new object, passes it to the history and clears both together.
 */
#include "drawing_studio/drawing_contents.h"

#include "drawing_studio/stamps.h"
#include "platform/render/line_renderer.h"

namespace zorvani {

void History::UnDo() {
    if (pointer < 0) return;
    Element& e = pool[static_cast<std::size_t>(pointer)];
    if (e.type == Element::EType::Object) {
        if (zv::GameObject* go = e.target.get()) {
            if (go->activeSelf()) go->SetActive(false);
            if (auto* r = go->GetComponent<zv::LineRenderer>()) r->set_sortingOrder(e.sortingOrder);
        }
    }
    --pointer;
    Changed.Raise();
}

void History::DestroyTail() {
    // The size is made signed before subtracting, so an empty list gives -1 instead of wrapping
    // round. With five entries and the pointer at 2, entries 4 and 3 go.
    while (static_cast<int>(pool.size()) - 1 > pointer) {
        if (pool.back().type == Element::EType::Object)
            if (zv::GameObject* go = pool.back().target.get()) zv::Destroy(go);
        pool.pop_back();
    }
}

void History::AddToPool(Element element) {
    if (!gameObject()) return;
    bool truncated = static_cast<int>(pool.size()) - 1 > pointer;
    DestroyTail();
    pointer = static_cast<int>(pool.size());
    pool.push_back(std::move(element));
    if (truncated) Changed.Raise();
}

// Drops only the entry; the caller destroys the object. It expects no undone tail, which holds
// right after AddToPool.
void History::RemoveLastElement() {
    if (pool.empty()) return;
    pool.pop_back();
    --pointer;
}

// Forgets the entries without destroying their objects; CleanAll does that through CleanChilds.
void History::CleanPool() {
    pool.clear();
    pointer = -1;
}

void History::DeletePointer(int indexToErase) {
    if (pointer < indexToErase || indexToErase < 0 || pointer < 0) return;
    auto at = pool.begin() + indexToErase;
    if (at->type == Element::EType::Object)
        if (zv::GameObject* go = at->target.get()) zv::Destroy(go);
    pool.erase(at);
    // What was undone sat after the pointer, now one place earlier.
    while (static_cast<int>(pool.size()) > pointer) {
        if (pool.back().type == Element::EType::Object)
            if (zv::GameObject* go = pool.back().target.get()) zv::Destroy(go);
        pool.pop_back();
    }
    --pointer;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (zv::GameObject* go = pool[i].target.get())
            if (auto* stamp = go->GetComponent<Stamp>()) stamp->sortingOrder = static_cast<int>(i);
    Changed.Raise();
}

void DrawingContents::Awake() {
    _history = GetComponent<History>();
}

void DrawingContents::CleanAll() {
    if (History* h = _history.get()) h->CleanPool();
    CleanChilds();
    currentSortingOrder = 0;
    // Raised last, so listeners find the history empty and the children already hidden.
    if (History* h = _history.get()) h->Changed.Raise();
}

void DrawingContents::CleanChilds() {
    // Hidden at once: destroying waits for the end of the frame, and the page is painted
    // again before that.
    for (const auto& child : gameObject()->children()) {
        child->SetActive(false);
        zv::Destroy(child.get());
    }
}

void DrawingContents::AddObjectToHistory(zv::GameObject* target) {
    ++currentSortingOrder;
    History::Element e;
    e.target = target;
    e.sortingOrder = currentSortingOrder;
    if (History* h = _history.get()) h->AddToPool(std::move(e));
}

}  // namespace zorvani
