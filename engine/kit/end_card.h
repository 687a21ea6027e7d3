#pragma once
// The card a game shows when a round is over: what happened, the score and
// the best (with a mark when this round set it), and two ways on: play again
// (the scene reloads) or back to all games (the hub). Built hidden on a canvas
// of its own over everything; Show() brings it in and takes the pointer, so
// taps no longer reach the game under it. While it shows, the corner home
// control hides (the card's "ALL GAMES" is the way to the hub; Escape means
// the same), and shows again with the game on Restart.
//
//     kit::EndCard* end = kit::BuildEndCard({.accent = Color::Hex(0xf9c74f)});
//     ...
//     end->Show({.title = "NO MOVES LEFT", .detail = "The board is full.", .score = "1204", .best = "2410"});
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace engine::kit {

struct EndCardDef {
    std::string name = "EndCard";
    Color accent = Color::Hex(0xf9c74f);  // the title, the score and the play-again button
    Color card = Color::Hex(0x1c2240);    // the card's face
    std::string scoreCaption = "SCORE";
    std::string bestCaption = "BEST";
    int sortingOrder = 50;  // over the game's own canvases
};

struct EndResult {
    std::string title;   // "NO MOVES LEFT", "SHIP 1 WINS"
    std::string detail;  // one line on what happened
    std::string score;   // shown as it stands ("1204", "37 m")
    std::string best;
    bool newBest = false;  // this round set the best: the mark shows
};

class EndCard : public Behaviour {
 public:
    Ref<Object> root;  // the curtain with the card; hidden until Show()
    Ref<TextLabel> titleTxt, detailTxt, scoreTxt, bestTxt;
    Ref<Object> newBestMark;
    bool shown = false;

    // Fills the card in and brings it on screen (again: fills it anew).
    void Show(const EndResult& r);
    // Plays the game again: the scene reloads.
    void Restart();
    // Back to all games.
    void Home();
    void Visit(Inspector& v) override {
        FIELD(root);
        FIELD(titleTxt);
        FIELD(detailTxt);
        FIELD(scoreTxt);
        FIELD(bestTxt);
        FIELD(newBestMark);
        FIELD(shown);
        OP(Restart);
        OP(Home);
    }
};

// The card's canvas (an object named `d.name`) with the EndCard on it, hidden.
EndCard* BuildEndCard(const EndCardDef& d);

}  // namespace engine::kit
