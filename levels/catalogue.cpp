/*
 * Turns the level catalogue from JSON text into checked structures and back, and serves the
 * shipped levels to the rest of the game. Text passes through ParseCatalogue, which checks the
 * header and hands each level to LevelFromJson; both read their fields with Take. Failures return
 * false with a reason in `error`, and the caller's output is assigned once everything has passed.
 * ShippedCatalogue keeps the parsed asset for the program's lifetime, and CatalogueLevel picks
 * levels from it by number.
 */
#include "levels/catalogue.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/kit/kit.h"
#include "engine/run/input_limits.h"
#include "levels/level_generate.h"
#include "levels/ui_parts.h"

namespace puzzle {

using engine::Json;

namespace {

// Written by CatalogueText and compared exactly by ParseCatalogue. Changing it makes every
// catalogue already saved unreadable.
constexpr const char* kFormat = "gamebox level catalogue 1";
// Far above the 1000 levels shipped, far below what would cost gigabytes.
constexpr size_t kMaxCatalogueLevels = 100000;

// Reads one required field. A missing key and a value of the wrong type give different messages,
// both naming the key, so a hand-edited file can be mended from the message alone.
template <class T>
bool Take(const Json& j, const char* key, T& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        error = std::string("\"") + key + "\" is missing";
        return false;
    }
    if (!engine::FromJson(*it, out)) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    return true;
}

// Take for a SharedList: the values go into a plain vector first, and the shared list is made from
// it after the read has succeeded.
template <class T>
bool TakeList(const Json& j, const char* key, SharedList<T>& out, std::string& error) {
    std::vector<T> v;
    if (!Take(j, key, v, error)) return false;
    out = SharedList<T>(std::move(v));
    return true;
}

Json Point(engine::Vec3 p) { return Json::array({p.x, p.y, p.z}); }

}  // namespace

// Reads one level into a local and copies it to `out` at the very end, so a failure leaves `out`
// as it was. All the fields are required; the || chain stops at the first bad one, and the message
// is about that one. Keys not asked for here are ignored.
bool LevelFromJson(const Json& j, LevelM3& out, std::string& error) {
    if (!j.is_object()) {
        error = "a level is not an object";
        return false;
    }
    LevelM3 l;
    std::vector<std::string> names;
    if (!Take(j, "levelGame", l.levelGame, error) || !Take(j, "movesStart", l.movesStart, error) ||
        !Take(j, "scoreToWinStart", l.scoreToWinStart, error) ||
        !Take(j, "scoreToWinOnlyStart", l.scoreToWinOnlyStart, error) ||
        !Take(j, "winScoreStart", l.winScoreStart, error) ||
        !TakeList(j, "needFigureStart", l.needFigureStart, error) || !Take(j, "ringsStart", l.ringsStart, error) ||
        !TakeList(j, "creUpsStart", l.creUpsStart, error) ||
        !TakeList(j, "solidDownsStart", l.solidDownsStart, error) ||
        !TakeList(j, "startFigure", l.startFigure, error) ||
        !TakeList(j, "startFigureChain", l.startFigureChain, error) || !Take(j, "fishkas", names, error))
        return false;
    std::vector<Fishka> f;
    // Features are stored by name, not by number. One unknown name fails the whole level instead
    // of being dropped, which would quietly change how the level plays.
    for (const std::string& n : names) {
        Fishka x;
        if (!FishkaFromName(n, x)) {
            error = "unknown feature \"" + n + "\"";
            return false;
        }
        f.push_back(x);
    }
    l.fishkas = SharedList<Fishka>(std::move(f));
    out = l;
    return true;
}

bool ParseCatalogue(const std::string& text, Catalogue& out, std::string& error) {
    // Checked on the raw text, before the parser builds anything from it.
    if (std::string deep = engine::JsonNestingProblem(text); !deep.empty()) {
        error = "not a level catalogue (" + deep + ")";
        return false;
    }
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1 and reports the end of input as one past the last. A file
        // of 100 bytes cut off in mid-object gives 101, hence "ends too early"; an error at byte
        // 40 is reported with its position.
        error =
            e.byte >= text.size() ? "ends too early (truncated?)" : "not valid JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const Json::exception&) {  // a number too large for any field, for one
        error = "not valid JSON (a value out of range)";
        return false;
    }
    // The object test has to come first: value() throws when called on an array or a plain number.
    if (!j.is_object() || j.value("format", std::string()) != kFormat) {
        error = "not a level catalogue (no \"format\": \"" + std::string(kFormat) + "\")";
        return false;
    }
    Catalogue c;
    if (!Take(j, "seed", c.seed, error) || !Take(j, "topUps", c.topUps, error) ||
        !Take(j, "worldIn", c.worldIn, error) || !Take(j, "pointStart", c.pointStart, error) ||
        !Take(j, "offRight", c.offRight, error) || !Take(j, "k_offRight", c.k_offRight, error) ||
        !Take(j, "worlds", c.worlds, error) || !Take(j, "listTest", c.listTest, error) || false)
        return false;
    // contains() goes before the index, because operator[] on a non-const Json adds a missing key
    // as null.
    if (!j.contains("levels") || !j["levels"].is_array()) {
        error = "\"levels\" is missing or not a list";
        return false;
    }
    const Json& levels = j["levels"];
    // Refused before the reserve below, so an oversized list costs no further memory. Exactly
    // 100000 levels still pass.
    if (levels.size() > kMaxCatalogueLevels) {
        error =
            "holds " + std::to_string(levels.size()) + " levels (at most " + std::to_string(kMaxCatalogueLevels) + ")";
        return false;
    }
    c.levels.reserve(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelM3 l;
        std::string why;
        if (!LevelFromJson(levels[i], l, why)) {
            error = "level " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        // Levels must be numbered 1, 2, 3 and so on in list order: the entry at index 2 has to say
        // 3. CatalogueLevel relies on this when it turns a number into an index.
        if (l.levelGame != static_cast<int>(i) + 1) {
            error = "level " + std::to_string(i + 1) + ": numbered " + std::to_string(l.levelGame);
            return false;
        }
        c.levels.push_back(l);
    }
    out = std::move(c);
    return true;
}

// Puts the text together by hand, not with one dump, to fix the order of the keys and keep each
// level on a line of its own. A changed level then shows as one changed line. Any key
// ParseCatalogue requires must be written here too, or the result cannot be read back.
std::string CatalogueText(const Catalogue& c) {
    Json worlds = Json::array();
    for (engine::Vec3 w : c.worlds) worlds.push_back(Point(w));
    std::ostringstream s;
    s << "{\n";
    s << "\"format\": " << Json(kFormat).dump() << ",\n";
    s << "\"seed\": " << c.seed << ",\n";
    s << "\"topUps\": " << Json(c.topUps).dump() << ",\n";
    s << "\"worldIn\": " << (c.worldIn ? "true" : "false") << ",\n";
    s << "\"pointStart\": " << Point(c.pointStart).dump() << ",\n";
    s << "\"offRight\": " << Json(c.offRight).dump() << ",\n";
    s << "\"k_offRight\": " << c.k_offRight << ",\n";
    s << "\"worlds\": " << worlds.dump() << ",\n";
    s << "\"listTest\": " << Json(c.listTest).dump() << ",\n";
    s << "\"levels\": [\n";
    // JSON allows no comma after the last element, so the final level gets just the line break.
    // Without levels the list comes out empty and is still valid.
    for (size_t i = 0; i < c.levels.size(); ++i)
        s << JsonOf(c.levels[i]).dump() << (i + 1 < c.levels.size() ? ",\n" : "\n");
    s << "]\n}\n";
    return s.str();
}

bool ReadCatalogueFile(const std::string& path, Catalogue& out, std::string& error) {
    // Only a regular file of a bounded size: a FIFO would wait for ever.
    std::string text;
    if (!engine::ReadInputFile(path, engine::kMaxCatalogueBytes, text, error)) {
        std::error_code ec;
        // The reader's own reason is kept unless the path does not exist. The error_code form of
        // exists() reports trouble by returning false, not by throwing.
        if (!std::filesystem::exists(path, ec)) error = "cannot be read (missing?)";
        return false;
    }
    return ParseCatalogue(text, out, error);
}

// For callers that need the levels alone: the seed and the layout are read and checked as well,
// then dropped. `out` is replaced on success and untouched on failure.
bool LoadCatalogue(const std::string& path, std::vector<LevelM3>& out, std::string& error) {
    Catalogue c;
    if (!ReadCatalogueFile(path, c, error)) return false;
    out = std::move(c.levels);
    return true;
}

// Copies the map layout from the generator into the catalogue, leaving seed and levels alone.
// GiveLayout is its mirror image: a layout field added to one belongs in the other, or it is lost
// on the way through a file.
void TakeLayout(const LevelGenerate& gen, Catalogue& c) {
    c.worldIn = gen.worldIn;
    c.pointStart = gen.pointStart;
    c.offRight = gen.offRight;
    c.k_offRight = gen.k_offRight;
    c.worlds = gen.worlds;
}

void GiveLayout(const Catalogue& c, LevelGenerate& gen) {
    gen.worldIn = c.worldIn;
    gen.pointStart = c.pointStart;
    gen.offRight = c.offRight;
    gen.k_offRight = c.k_offRight;
    gen.worlds = c.worlds;
}

// Loads the asset on the first call and remembers the outcome, good or bad. After a failure, later
// calls return null with the same reason and do not read the file again. The pointer is to a
// static, so callers must not free it and may keep it.
const Catalogue* ShippedCatalogue(std::string* error) {
    static bool tried = false;
    static Catalogue shipped;
    static bool ok = false;
    static std::string why;
    if (!tried) {
        tried = true;
        std::string text;
        if (!engine::Assets::ReadText("puzzle/catalogue.json", text)) {
            why = engine::Assets::Root() + "/puzzle/catalogue.json: cannot be read";
        } else if (!ParseCatalogue(text, shipped, why)) {
            why = "puzzle/catalogue.json: " + why;
            engine::Log(why);
        } else {
            ok = true;
        }
    }
    // Set on success too, where it is the empty string, so a reason from an earlier attempt does
    // not linger.
    if (error) *error = why;
    return ok ? &shipped : nullptr;
}

namespace {
// `text` in lines of at most `width` characters, broken after a space or a
// slash where it can be (a long path has no spaces to wrap at).
std::string Broken(const std::string& text, size_t width) {
    std::string out, line;
    size_t lastBreak = std::string::npos;  // in `line`, just after a space or slash
    for (char c : text) {
        line += c;
        if (c == ' ' || c == '/') lastBreak = line.size();
        if (line.size() <= width) continue;
        // Cuts after the last space or slash, or at the full width if there was none. With width
        // 4, "ab cdef" overflows at "ab cd" and is cut at 3, giving "ab" and then "cdef"; "abcdef"
        // has no break and gives "abcd" and "ef".
        size_t cut = lastBreak != std::string::npos && lastBreak > 0 ? lastBreak : width;
        std::string head = line.substr(0, cut);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out += head + "\n";
        line = line.substr(cut);
        // The rest carried over lies behind the last break, so it holds none itself. The old
        // position would point into text already written out.
        lastBreak = std::string::npos;
    }
    return out + line;
}
}  // namespace

// Puts up a full-screen notice with the reason. `menuOp` is the name of the operation called on
// `menu` when the button is pressed. Order 9000 places it above even the advert card at 2000.
void ShowCatalogueProblem(const std::string& why, engine::Behaviour* menu, const std::string& menuOp) {
    engine::Object* canvas = engine::kit::Canvas({.name = "CatalogueProblem", .sortingOrder = 9000});
    // Opaque and hit by taps: nothing of a screen without levels shows or plays through it.
    engine::kit::Panel(canvas, {.name = "Cover",
                                .shape = engine::Shape::Rect,
                                .color = parts::colour::kPanel.WithAlpha(1),
                                .raycastTarget = true,
                                .stretch = true});
    engine::kit::Label(canvas, {.name = "Title",
                                .pos = {0, 80},
                                .size = {640, 70},
                                .text = "The levels cannot be loaded",
                                .fontSize = 40,
                                .color = parts::colour::kText,
                                .bold = true});
    // Rich text is off because the reason can quote paths and names from the file, which should
    // appear as they are and not be read as markup.
    engine::kit::Label(canvas, {.name = "Reason",
                                .pos = {0, -40},
                                .size = {640, 160},
                                .text = Broken(why, 46),
                                .fontSize = 24,
                                .color = parts::colour::kText,
                                .rich = false});
    // Without a menu behaviour there is nothing to call, so the notice appears with no button.
    if (menu)
        engine::kit::Button(canvas, {.name = "Menu",
                                     .pos = {0, -220},
                                     .size = {300, 96},
                                     .text = "Menu",
                                     .fontSize = 38,
                                     .color = parts::colour::kButtonAlt,
                                     .textColor = parts::colour::kText,
                                     .cornerRadius = 0.3f,
                                     .outlineColor = parts::colour::kRim,
                                     .target = menu,
                                     .op = menuOp});
}

// Gets level n, counted from 1, and loads the shipped catalogue if this is the first use. False
// means that the catalogue failed to load or n is out of range, 0 and negatives included; `out` is
// then unchanged.
bool CatalogueLevel(int n, LevelM3& out) {
    const Catalogue* c = ShippedCatalogue();
    if (!c || n < 1 || n > c->count()) return false;
    out = c->levels[static_cast<size_t>(n - 1)];
    return true;
}

}  // namespace puzzle
