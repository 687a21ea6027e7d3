#include "zonemap/invariants.h"
#include <fmt/format.h>
#include <map>
#include <set>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "zonemap/image_map.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap {
namespace {
std::string Name(const ZoneMap* z) { return z ? "\"" + z->gameObject()->name + "\"" : "none"; }

// The zones form a tree: each child knows its parent, and lies one level
// below it; a region (level 0) has no parent.
std::string ZoneTree() {
    for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>(true)) {
        if (!z->started()) continue;
        ZoneMap* up = z->upZone.get();
        if ((z->lvl == 0) != (up == nullptr))
            return fmt::format("zone {0} of level {1} has {2} as its parent", Name(z), z->lvl, Name(up));
        std::set<const ZoneMap*> seen;
        for (auto& c : z->downZone) {
            if (!c) return "zone " + Name(z) + " lists a child that is gone";
            if (!seen.insert(c.get()).second) return "zone " + Name(z) + " lists " + Name(c.get()) + " twice";
            if (c->upZone.get() != z)
                return fmt::format("{0}, a child of {1}, has {2} as its parent", Name(c.get()), Name(z),
                                   Name(c->upZone.get()));
            if (c->lvl != z->lvl + 1)
                return fmt::format("{0} of level {1} is a child of {2} of level {3}", Name(c.get()), c->lvl, Name(z),
                                   z->lvl);
        }
    }
    return "";
}

// The selection path is a region followed by successive children; the map is
// selected exactly while the path is not empty; the zones on the path, and
// only they, are selected; the zone hovered is a region.
std::string SelectionPath() {
    for (ManagerMap* m : engine::FindObjectsOfType<ManagerMap>(true)) {
        if (m->isSelect == m->selectNow.empty())
            return fmt::format("the map is {0} with {1} zones on the path", m->isSelect ? "selected" : "not selected",
                               m->selectNow.size());
        std::set<const ZoneMap*> path;
        const ZoneMap* before = nullptr;
        for (auto& r : m->selectNow) {
            const ZoneMap* z = r.get();
            if (!z) return "a zone on the selection path is gone";
            if (!before && z->lvl != 0) return fmt::format("the path starts at {0} of level {1}", Name(z), z->lvl);
            if (before && z->upZone.get() != before)
                return fmt::format("{0} follows {1} on the path but is not its child", Name(z), Name(before));
            if (!z->isSelect) return "zone " + Name(z) + " is on the path but not selected";
            path.insert(z);
            before = z;
        }
        for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>(true))
            if (z->isSelect && !path.count(z)) return "zone " + Name(z) + " is selected but not on the path";
        if (ZoneMap* h = m->zmLast.get(); h && h->lvl != 0)
            return fmt::format("the zone hovered, {0}, is of level {1}", Name(h), h->lvl);
    }
    return "";
}

// Taps reach the right zones: a zone's hit areas are on exactly while it is
// not selected and either is a region or its parent is selected (so only
// regions with nothing selected, and the children of the path's zones).
std::string HitAreas() {
    for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>()) {
        if (!z->started()) continue;
        ZoneMap* up = z->upZone.get();
        bool want = !z->isSelect && (z->lvl == 0 || (up && up->isSelect));
        for (auto& c : z->cll)
            if (c && c->enabled() != want)
                return fmt::format("zone {0} ({1}selected, parent {2}{3}) has its hit area {4}", Name(z),
                                   z->isSelect ? "" : "not ", Name(up), up && up->isSelect ? " selected" : "",
                                   want ? "off" : "on");
    }
    return "";
}

// The zone hovered shows its highlight. Any other zone shows one only while
// it is selected or still gliding home: once it rests, its highlight goes
// (within a frame or two: the map looks at the zones before they move).
class Highlights : public engine::Invariant {
 public:
    std::string Check() override {
        std::map<const ZoneMap*, Lit> now;
        std::string why;
        for (ManagerMap* m : engine::FindObjectsOfType<ManagerMap>(true))
            if (ZoneMap* h = m->zmLast.get();
                h && h->started() && h->HasHighlight() && !h->sprite->gameObject()->activeSelf())
                why = "the zone hovered, " + Name(h) + ", shows no highlight";
        for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>()) {
            if (!z->started() || !z->HasHighlight() || !z->sprite->gameObject()->activeSelf()) continue;
            bool hovered = z->manager && z->manager->zmLast.get() == z;
            if (hovered || z->isSelect || !z->AtRest()) continue;
            auto it = lit_.find(z);
            int frames = it != lit_.end() && it->second.ref.get() == z ? it->second.frames + 1 : 1;
            now[z] = {engine::Ref<ZoneMap>(z), frames};
            if (why.empty() && frames > kGraceFrames)
                why =
                    fmt::format("zone {0} rests, neither hovered nor selected, and shows its highlight for {1} frames",
                                Name(z), frames);
        }
        lit_ = std::move(now);
        return why;
    }

 private:
    static constexpr int kGraceFrames = 2;
    struct Lit {
        engine::Ref<ZoneMap> ref;  // a Ref: a new zone may take a destroyed one's address
        int frames = 0;
    };
    std::map<const ZoneMap*, Lit> lit_;
};

// The picture viewer offers the current zone's pictures, and shows while
// a zone is selected only; its buttons work exactly when the zone has
// pictures; the picture shown is one of them.
std::string ViewerFollowsTheZone() {
    for (ManagerMap* m : engine::FindObjectsOfType<ManagerMap>(true)) {
        ImageMap* im = m->photo.get();
        if (!im || !im->started()) continue;
        ZoneMap* cur = m->Current();
        if (im->zoneNow.get() != cur)
            return fmt::format("the viewer offers {0} while {1} is current", Name(im->zoneNow.get()), Name(cur));
        if (im->gameObject()->activeSelf() != m->isSelect)
            return fmt::format("the viewer is {0} while {1} is selected",
                               im->gameObject()->activeSelf() ? "shown" : "hidden", m->isSelect ? "a zone" : "nothing");
        if (cur && im->photos.size() != cur->photos.size())
            return fmt::format("the viewer holds {0} pictures of {1}, which has {2}", im->photos.size(), Name(cur),
                               cur->photos.size());
        if (im->imageShown() && (!cur || im->photos.empty()))
            return "the picture frame is open with no picture to show";
        if (cur)
            for (auto& b : im->buttonPhoto)
                if (b && b->interactable != !cur->photos.empty())
                    return fmt::format("the viewer's buttons are {0} for {1}, which has {2} pictures",
                                       b->interactable ? "on" : "off", Name(cur), cur->photos.size());
        int n = static_cast<int>(im->photos.size());
        if (n == 0 ? im->nm != 0 : (im->nm < 0 || im->nm >= n))
            return fmt::format("the viewer is at picture {0} of {1}", im->nm, n);
    }
    return "";
}
}  // namespace

void RegisterInvariants() {
    engine::RegisterCheck("zonemap", "zone tree", ZoneTree);
    engine::RegisterCheck("zonemap", "selection path", SelectionPath);
    engine::RegisterCheck("zonemap", "hit areas", HitAreas);
    engine::RegisterInvariant("zonemap", "highlights", [] { return std::make_unique<Highlights>(); });
    engine::RegisterCheck("zonemap", "viewer follows the zone", ViewerFollowsTheZone);
}

}  // namespace zonemap
