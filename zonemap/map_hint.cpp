#include "zonemap/map_hint.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap {

void MapHint::LateUpdate() {
    if (!manager) return;
    ZoneMap* current = manager->Current();
    std::string line;
    if (current) {
        bool inner = false;
        for (auto& z : current->downZone) inner = inner || (z && z->obj()->activeInHierarchy());
        line = inner ? "Tap a place inside, or Back" : "Back returns to the map above";
    } else if (manager->zmLast) {
        line = "Tap <color=#ffd166>" + manager->zmLast->title + "</color> again to open it";
    } else {
        line = "Tap a region to highlight it";
    }
    if (hint && hint->text != line) hint->text = line;
    if (idle && idle->enabled() == (current != nullptr)) idle->SetEnabled(current == nullptr);
}

}  // namespace zonemap
