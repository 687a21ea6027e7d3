// Messages over the board (one at a time) and the growing countdown texts.
#include <algorithm>
#include "engine/core/tween.h"
#include "jewel/fade.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

// ListOfMessages works as a lock, held from the push until the erase about 2.5 seconds later; a
// message that starts 2 seconds after another is dropped. The parameters are taken by value
// because the coroutine outlives the caller's temporaries.
Seq Main::ShowMessage(TemplateRef go, std::string s) {
    if (!ListOfMessages.empty()) {  // another message is on screen: this one is lost
        co_await NextFrame();
        co_return;
    }
    ListOfMessages.push_back(s);

    Ref<Object> shown = go ? go->Instantiate(nullptr) : nullptr;
    Ref<Object> effect;
    if (Object* m = shown.get()) {
        Vec3 p = m->position();
        m->SetPosition({static_cast<float>(_gridWidth / 2), p.y, p.z});
        m->SetRotation(BoardRotation());
        SetText(m, s + "!!");
        Tweens::Complete(m);
        // Each part is made transparent before its fade-in starts, so the message does not flash
        // at full colour first.
        for (Object* o : Hierarchy(m)) {
            Color from = FadeOutColour(MaterialColour(o));
            SetMaterialColour(o, from);
            TweenMaterialColour(o, FadeInColour(from), 0.5f)->SetEase(Ease::InQuart);
        }
        effect =
            Instantiate(_MessageEffectWhenShown, Vec3(static_cast<float>(_gridWidth / 2), p.y, p.z), BoardRotation());
    }
    co_await WaitSeconds(1.5f);
    if (BoardGone()) co_return;

    // Read again through the reference, as the message may have been destroyed during the wait.
    if (Object* m = shown.get()) {
        for (Object* o : Hierarchy(m)) TweenMaterialColour(o, FadeOutColour(MaterialColour(o)), 0.8f);
        Destroy(m, 5);
    }
    Destroy(effect.get(), 6);
    co_await WaitSeconds(1);
    if (BoardGone()) co_return;
    auto it = std::find(ListOfMessages.begin(), ListOfMessages.end(), s);
    if (it != ListOfMessages.end()) ListOfMessages.erase(it);
    co_await NextFrame();
}

void Main::AnimateBigSmall(const TemplateRef& go, Vec3 position, const std::string& s) {
    Object* c = Instantiate(go, position, BoardRotation());
    if (!c) return;
    SetText(c, s);
    TweenMaterialColour(c, FadeOutColour(MaterialColour(c)), 4);
    TweenFontSize(c, 200, 3);
    Destroy(c, 4);
}

}  // namespace jewel
