/*
 * Turns letters into gems and back, so that a test can write its board as text and compare the
 * result as text. StartGame comes first, because the other helpers work on the Main and the world
 * it sets up; Lay then fills that Main's grid. The touch helpers queue input and step the harness
 * so that a frame handles it. The readers step nothing: Read and Mask go by the grid, while
 * GemObjects and CountOnLayer go by the world's object list, and StrayGems compares the two.
 */
#include "jewel_fixture.h"
#include <gtest/gtest.h>
#include "engine/core/settings.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/render/text.h"
#include "jewel/layers.h"
#include "jewel/register.h"

namespace jewel::testing {

using namespace engine;

namespace {
// LetterOf tries these in order and returns the first match. A letter missing here reads back as
// '?', even if TemplateFor knows it.
const char kLetters[] = "ABCDEFJ.rcfthbzil";

const TemplateRef* TemplateFor(Main& m, char c) {
    if (c >= 'A' && c <= 'F') {
        size_t i = static_cast<size_t>(c - 'A');
        // With four ordinary gems, 'E' has index 4 and gives null: Lay then fails its assertion,
        // and LetterOf moves on to the next letter.
        return i < m._listOfGems.size() ? &m._listOfGems[i] : nullptr;
    }
    switch (c) {
        case 'J': return &m._theJokerGem;
        case '.': return &m._emptyGameobject;
        case 'r': return &m._theRandomizeGem;
        case 'c': return &m._theChangeFateGem;
        case 'f': return &m._theFlappyBirdGem;
        case 't': return &m._theResetimeGem;
        case 'h': return &m._theBlackHoleGem;
        case 'b': return &m._theBombGem;
        case 'z': return &m._theFreezeGem;
        case 'i': return &m._theIncreasetimeGem;
        case 'l': return &m._theBlindnessGem;
        default: return nullptr;
    }
}

char LetterOf(Main& m, const Object* o) {
    if (!o) return ' ';
    for (const char* p = kLetters; *p; ++p)
        if (const TemplateRef* t = TemplateFor(m, *p); t && m.IsCloneOf(o, *t)) return *p;
    return '?';
}

// The depth is -1, the same as Lay gives the gems.
Vec2 ScreenOfCell(int x, int y) { return harness::ScreenOf({static_cast<float>(x), static_cast<float>(y), -1}); }
}  // namespace

Main* StartGame(const GameOptions& o) {
    harness::Reset(o.seed);
    jewel::RegisterScenes();
    // Stored before the load, so scene code that reads it while loading already finds the 1.
    if (o.tutorialSeen) Settings().SetInt("Tutorial", 1);
    Scenes::Load("jewel/Rush");
    Main* m = harness::Find<Main>();
    if (!m) return nullptr;
    // The size must be set between the load and the first Step, since that frame runs Start.
    m->_gridWidth = o.width;
    m->_gridHeight = o.height;
    if (o.noSpecials) {
        for (float* t :
             {&m->_theChangeFatePurcentToAppear, &m->_theBlindnessPurcentToAppear, &m->_theBlackHolePurcentToAppear,
              &m->_theBombPurcentToAppear, &m->_theFlappyBirdPurcentToAppear, &m->_theFreezePurcentToAppear,
              &m->_theRandomizePurcentToAppear, &m->_theIncreasetimePurcentToAppear, &m->_theResetimePurcentToAppear,
              &m->_theJokerGemPurcentToAppear})
            *t = 0;
    }
    // Runs after the thresholds are zeroed, so a test can raise a single one again and keep the
    // others at 0.
    if (o.configure) o.configure(*m);
    harness::Step();
    return m;
}

// A failed ASSERT returns from this function only: the calling test goes on, with the board laid
// up to that cell.
void Lay(Main& m, const std::vector<std::string>& rows) {
    const int h = m.BoardHeight(), w = m.BoardWidth();
    ASSERT_EQ(static_cast<int>(rows.size()), h) << "rows must match the board height";
    for (int y = 0; y < h; ++y) {
        // Row 0 of the text is the top, but y grows upwards: with h = 5, y = 0 reads rows[4] and y
        // = 4 reads rows[0].
        const std::string& row = rows[static_cast<size_t>(h - 1 - y)];
        ASSERT_EQ(static_cast<int>(row.size()), w) << "row " << row;
        for (int x = 0; x < w; ++x) {
            const TemplateRef* t = TemplateFor(m, row[static_cast<size_t>(x)]);
            ASSERT_TRUE(t && *t) << "no template for '" << row[static_cast<size_t>(x)] << "'";
            if (Object* old = m._arrayOfShapes[x][y].get()) {
                // Tweens go first, so that none is left to move an object that is being destroyed.
                Tweens::Kill(old);
                Destroy(old);
            }
            m._arrayOfShapes[x][y] = Instantiate(*t, Vec3(float(x), float(y), -1), m.BoardRotation());
        }
    }
    harness::Step();
}

std::vector<std::string> Read(Main& m) {
    std::vector<std::string> rows;
    for (int y = m.BoardHeight() - 1; y >= 0; --y) {
        std::string r;
        for (int x = 0; x < m.BoardWidth(); ++x) r += LetterOf(m, m._arrayOfShapes[x][y].get());
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> Mask(Main& m, const std::vector<Ref<Object>>& objects) {
    std::vector<std::string> rows;
    for (int y = m.BoardHeight() - 1; y >= 0; --y) {
        std::string r;
        for (int x = 0; x < m.BoardWidth(); ++x) {
            bool on = false;
            // The null check matters: without it, a dead reference in the list would equal an
            // empty cell and mark it 'x'.
            for (auto& o : objects) on = on || (o && o.get() == m._arrayOfShapes[x][y].get());
            r += on ? 'x' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

// The condition is tested before each step and once after the last, so maxFrames = 0 tests it once
// without stepping.
bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        harness::Step();
    }
    return done();
}

void FinishCountdown(Main& m) {
    ASSERT_TRUE(StepUntil([&] { return !m.isCountingDown; })) << "the countdown did not end";
}

// Only tweens count as movement; a cell that holds nothing counts as still.
bool BoardStill(Main& m) {
    for (auto& col : m._arrayOfShapes)
        for (auto& c : col)
            if (c && Tweens::IsTweening(c.get())) return false;
    return true;
}

void Settle(Main& m) {
    int still = 0;
    for (int i = 0; i < 600 && still < 3; ++i) {
        harness::Step();
        // One moving frame sets the count back to 0, so a short pause between two falls does not
        // pass for the end. Three still frames in a row are needed, within 600 steps.
        still = BoardStill(m) ? still + 1 : 0;
    }
    ASSERT_GE(still, 3) << "the board kept moving";
}

void PressCell(int x, int y) {
    Input::TouchBegin(0, ScreenOfCell(x, y));
    harness::Step();
}

void Release() {
    // Lifts finger 0, the one PressCell put down, at the current pointer position, so the release
    // itself adds no drag.
    Input::TouchEnd(0, Input::mousePosition());
    harness::Step();
}

void TapCell(int x, int y) {
    PressCell(x, y);
    Release();
}

std::vector<Object*> GemObjects() {
    std::vector<Object*> out;
    // Objects with a parent are left out, so a part attached to a gem is not counted as a gem of
    // its own.
    for (auto& o : World::Get().objects())
        if (o->layer == kGemLayer && !o->destroyPending() && !o->parent()) out.push_back(o.get());
    return out;
}

int CountOnLayer(int layer) {
    int n = 0;
    for (auto& o : World::Get().objects()) n += o->layer == layer && !o->destroyPending();
    return n;
}

int StrayGems(Main& m) {
    int n = 0;
    for (Object* g : GemObjects()) {
        bool held = false;
        for (auto& col : m._arrayOfShapes)
            for (auto& c : col) held = held || c.get() == g;
        // Icons of the time gems fly off without colliders; they are not gems.
        auto* col = g->GetComponent<Collider2D>();
        // Being outside the grid is not enough: the object must also have an enabled collider.
        if (!held && col && col->enabled()) ++n;
    }
    return n;
}

std::vector<std::string> MessagesShown() {
    std::vector<std::string> out;
    for (auto& o : World::Get().objects())
        if (o->name == "Message(Clone)" && !o->destroyPending())
            if (auto* t = o->GetComponent<TextLabel>()) out.push_back(t->text);
    return out;
}

}  // namespace jewel::testing

namespace {
// The last test's scene goes too, with its sequences, before the program ends.
class ClearAtExit : public ::testing::Environment {
 public:
    void TearDown() override { harness::Reset(); }
};
// Initialised before main, so the environment is registered before the tests run. GoogleTest takes
// ownership of the pointer and deletes it.
const auto* const kClearAtExit = ::testing::AddGlobalTestEnvironment(new ClearAtExit);
}  // namespace
