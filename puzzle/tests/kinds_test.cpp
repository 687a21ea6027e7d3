// Every row of the figure kind table is wired: its template exists, looks as
// the row says and is made as the kind is counted; a target kind has its
// counter and its start figure, and a kind the level shows has its icon.
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "levels/figure_kinds.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

using KindsTest = BoardTest;

TEST_F(KindsTest, EveryRowIsWired) {
    const engine::TextLabel* target = g->targetTxt.get();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->icons.size(), static_cast<size_t>(kIconCount));
    const std::vector<engine::TemplateRef> starts = gs.templates.byKind();
    for (const KindRow& row : kFigureKinds) {
        SCOPED_TRACE(row.templateName);
        const int k = KindNumber(row.kind);
        const auto n = static_cast<size_t>(k);
        const engine::TemplateRef& t = gs.templates.of(row.kind);
        ASSERT_TRUE(t) << "kind " << k << " has no template";
        EXPECT_EQ(t->name(), row.templateName);
        engine::Object* o = engine::Instantiate(t, {40, 40, 0});
        ASSERT_TRUE(o);
        const auto* sprite = o->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->sprite.shape, row.look.shape);
        EXPECT_EQ(sprite->color, row.look.color);

        // Made as it is counted.
        const FigureM* f = o->GetComponent<FigureM>();
        if (row.credit == Credit::Under) {
            EXPECT_FALSE(f);
            EXPECT_EQ(o->tag, "Grid");
            EXPECT_EQ(o->layer, kGridLayer);
        } else {
            ASSERT_TRUE(f);
            EXPECT_EQ(f->tipe, k);
            EXPECT_EQ(f->box, row.credit == Credit::Beside);
            EXPECT_EQ(f->ring, row.credit == Credit::Apart);
            EXPECT_EQ(f->almaze, row.credit == Credit::Never);
        }

        if (IsTarget(row.credit)) {
            EXPECT_LT(n, g->nowFigure.size()) << "no counter";
            ASSERT_LT(n, starts.size()) << "no start figure";
            EXPECT_EQ(starts[n], t);
        }
        if (IsShown(row.credit)) {
            ASSERT_LT(n, target->icons.size()) << "no icon";
            EXPECT_EQ(target->icons[n].shape, row.look.shape);
            EXPECT_EQ(target->iconColors[n], row.look.color.WithAlpha(1));
        }
        engine::Destroy(o);
    }
    // New figures and the random fill draw from the colours alone.
    EXPECT_EQ(m->figursPref, gs.templates.colours());
    EXPECT_EQ(m->figursPref.size(), static_cast<size_t>(kColourKinds));
}

}  // namespace
}  // namespace puzzle::testing
