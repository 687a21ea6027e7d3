// The line check: walks from the figure along one axis over like figures.
#include "puzzle/figure_m.h"

namespace puzzle {

using engine::Object;
using engine::Ref;
using engine::Vec2;

// Raw pointers while the walks run: nothing is destroyed during them.
void FigureM::Work(Vec2 step, std::vector<Object*>& result) {
    Vec2 p = step;
    for (int n = 0; n < kMaxWalkSteps; ++n) {
        FigureM* f = FigureAtOff(p, ll);
        if (!f || f->tipe != tipe) break;
        result.push_back(f->obj());
        p = p + step;
    }
    if (result.size() <= 1) {
        result.clear();
        return;
    }
    if (step.x != 0 && !superHor && !hor4 && result.size() > 3) {
        hor4 = true;
        horList.insert(horList.end(), result.begin(), result.end());
    }
    if (step.y != 0 && !superVert && !vert4 && result.size() > 3) {
        vert4 = true;
        vertList.insert(vertList.end(), result.begin(), result.end());
    }
}

void FigureM::CheckLines(std::vector<Ref<Object>>& out) {
    out.clear();
    if (box) return;
    static std::vector<Object*> result;
    result.clear();
    Work({checkOffLine.x, 0}, result);
    Work({-checkOffLine.x, 0}, result);
    if (result.size() <= 1) {
        result.clear();
        Work({0, checkOffLine.y}, result);
        Work({0, -checkOffLine.y}, result);
    }
    out.assign(result.begin(), result.end());
    out.push_back(obj());
}

std::vector<Ref<Object>> FigureM::CheckLines() {
    std::vector<Ref<Object>> out;
    CheckLines(out);
    return out;
}

}  // namespace puzzle
