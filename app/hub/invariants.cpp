#include "app/hub/invariants.h"
#include <fmt/format.h>
#include <cmath>
#include "app/hub/hub_entries.h"
#include "app/hub/hub_menu.h"
#include "app/hub/hub_scroll_hint.h"
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace hub {
namespace {
// The list holds one card per game, in the hub's order, none lost and none
// twice; a card can be tapped exactly when its game can be opened, and a game
// that can be opened has a scene that is there. The list scrolls up and down
// only, and the scroll hint shows exactly while cards lie below the view.
std::string CardsMatchTheGames() {
    for (HubMenu* menu : engine::FindObjectsOfType<HubMenu>()) {
        engine::Object* content = menu->gameObject()->Find("List/Content");
        if (!content) return "the list of games is gone";
        std::vector<HubEntry> games = HubEntries();
        if (content->childCount() != static_cast<int>(games.size()))
            return fmt::format("{0} cards for {1} games", content->childCount(), games.size());
        for (size_t i = 0; i < games.size(); ++i) {
            const HubEntry& g = games[i];
            engine::Object* card = content->GetChild(static_cast<int>(i));
            if (card->name != "Card " + g.id)
                return fmt::format("card {0} is \"{1}\", not the card of {2}", i + 1, card->name, g.id);
            auto* button = card->GetComponent<engine::Button>();
            if (!button) return "the card of " + g.id + " cannot be tapped at all";
            if (button->interactable != g.available)
                return "the card of " + g.id +
                       (g.available ? " cannot be tapped, though the game is there"
                                    : " can be tapped, though the game is not there");
            if (g.available && engine::Scenes::Resolve(g.entryScene) != g.entryScene)
                return "the card of " + g.id + " opens \"" + g.entryScene + "\", which is not a scene";
        }
        if (auto* rect = content->GetComponent<engine::UIRect>(); rect && std::fabs(rect->anchoredPosition().x) > 0.5f)
            return fmt::format("the list slid {0:.1f} pixels sideways", rect->anchoredPosition().x);
        if (!menu->opened.empty()) {
            bool listed = false;
            for (const HubEntry& g : games) listed = listed || (g.available && g.entryScene == menu->opened);
            if (!listed) return "the hub opened \"" + menu->opened + "\", which no card offers";
        }
    }
    for (ScrollHint* h : engine::FindObjectsOfType<ScrollHint>())
        if (engine::Object* hint = h->hint.get(); hint && h->started() && hint->activeSelf() != h->moreBelow)
            return std::string("the scroll hint is ") +
                   (hint->activeSelf() ? "shown with no card below the view" : "hidden with cards below the view");
    return "";
}
}  // namespace

void RegisterInvariants() { engine::RegisterCheck("hub", "cards match the games", CardsMatchTheGames); }

}  // namespace hub
