/*
 * Once a frame, copies the zone's title to its label and shows it only while the zone's parent is
 * current, or while nothing is current for a zone without a parent.
 */
#include "zonemap/zone_name_tag.h"
#include "zonemap/image_map.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap {

void ZoneNameTag::Start() {
    if (!manager) manager = engine::FindObjectOfType<ManagerMap>(true);
}

void ZoneNameTag::LateUpdate() {
    if (!zone || !label) return;
    if (label->text != zone->title) label->text = zone->title;
    ZoneMap* current = manager ? manager->Current() : nullptr;
    bool show = zone->upZone ? current == zone->upZone.get() : current == nullptr;
    if (manager && manager->photo && manager->photo->imageShown()) show = false;  // under the picture
    if (label->enabled() != show) label->SetEnabled(show);
}

}  // namespace zonemap
