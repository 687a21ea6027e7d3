/*
 * Chooses the hint from the manager's state on every frame, after a single check of the zones'
 * description files. If that check finds that all of them failed, the failure texts replace the
 * hints for good. Labels are written only when something differs.
 */
#include "zonemap/map_hint.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap {

void MapHint::CheckFiles() {
    checked_ = true;
    int looked = 0, missing = 0;
    for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>(true)) {
        // Zones without a file to read do not count.
        if (z->pathToOpis.empty() || z->numZone < 0) continue;
        // Zones inside a zone that was switched off never looked.
        engine::Object* up = z->gameObject()->parent();
        if (up && !up->activeInHierarchy()) continue;
        ++looked;
        missing += z->opisMissing;
    }
    // With 12 zones looked at, 12 failures set this and 11 do not; nor does having looked at none.
    filesMissing = looked > 0 && missing == looked;
}

void MapHint::LateUpdate() {
    if (!checked_) CheckFiles();
    if (filesMissing) {
        if (hint && hint->text != kMissingHint) hint->text = kMissingHint;
        if (idle && idle->text != kMissingText) idle->text = kMissingText;
        if (idle && !idle->enabled()) idle->SetEnabled(true);
        return;
    }
    if (!manager) return;
    ZoneMap* current = manager->Current();
    std::string line;
    if (current) {
        bool inner = false;
        // One active child is enough.
        for (auto& z : current->downZone) inner = inner || (z && z->gameObject()->activeInHierarchy());
        line = inner ? "Tap a place inside, or Back" : "Back returns to the map above";
    } else if (manager->zmLast) {
        line = "Tap <color=#ffd166>" + manager->zmLast->title + "</color> again to open it";
    } else {
        line = "Tap a region to highlight it";
    }
    if (hint && hint->text != line) hint->text = line;
    // True when the panel's state is the opposite of what is wanted.
    if (idle && idle->enabled() == (current != nullptr)) idle->SetEnabled(current == nullptr);
}

}  // namespace zonemap
