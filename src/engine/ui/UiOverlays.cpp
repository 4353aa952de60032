/*
 * Holds one shared list of drawing callbacks, each under its own increasing id, and runs them in
 * insertion order. A callback must not add or remove entries, since DrawAll is iterating the list.
 */
#include "engine/ui/UiOverlays.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    int id;
    UiOverlays::Overlay overlay;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int nextId = 1;
}  // namespace

int UiOverlays::Add(Overlay overlay) {
    Entries().push_back({nextId, std::move(overlay)});
    return nextId++;
}

void UiOverlays::Remove(int id) { std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; }); }

void UiOverlays::Clear() { Entries().clear(); }

void UiOverlays::DrawAll(UiPainter& painter) {
    for (auto& e : Entries()) e.overlay(painter);
}

}  // namespace engine
