/*
 * Turns the integer vector and the behaviour record into JSON and back. The readers check shape
 * and types first: on a mismatch they return false and leave the target as it was, and on success
 * they replace it whole.
 */
#include "arcade/ships/ship_beh.h"

namespace ships {

using engine::Json;

Json JsonOf(const Vec2Int& v) { return Json::array({v.x, v.y}); }

bool JsonTo(const Json& j, Vec2Int& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
    v = {j[0].get<int>(), j[1].get<int>()};
    return true;
}

Json JsonOf(const ShipBeh& b) {
    return Json{{"shooting", b.shooting},
                {"shootDist", b.shootDist},
                {"speedMove", b.speedMove},
                {"napMove", JsonOf(b.napMove)}};
}

// Either the object form of JsonOf or the constructor's four numbers
// [shoot distance, speed, forward, right].
bool JsonTo(const Json& j, ShipBeh& b) {
    if (j.is_array()) {
        if (j.size() != 4) return false;
        for (auto& e : j)
            if (!e.is_number_integer()) return false;
        // For example, [-1, 2, 1, 0] gives shooting false, speed 2 and napMove {0, 1}: forward
        // lands in y.
        b = ShipBeh(j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>());
        return true;
    }
    if (!j.is_object()) return false;
    // Starting from a fresh record means that missing keys get ShipBeh's defaults, not the old
    // values of b.
    ShipBeh out;
    auto in = [&](const char* k) { return j.contains(k) ? &j.at(k) : nullptr; };
    if (auto* v = in("shooting")) {
        if (!v->is_boolean()) return false;
        out.shooting = v->get<bool>();
    }
    for (auto [key, field] : {std::pair{"shootDist", &out.shootDist}, std::pair{"speedMove", &out.speedMove}}) {
        if (auto* v = in(key)) {
            if (!v->is_number_integer()) return false;
            *field = v->get<int>();
        }
    }
    if (auto* v = in("napMove"); v && !JsonTo(*v, out.napMove)) return false;
    b = out;
    return true;
}

}  // namespace ships
