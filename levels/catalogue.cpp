// Until the generated catalogue exists, a catalogue file only lists level
// numbers, {"levels": [{"number": 1}, ...]}, and each level is the stand-in
// derivation of its number (the same record `--level N` plays).
#include "levels/catalogue.h"
#include <fstream>
#include <sstream>
#include "levels/stand_in_catalogue.h"

namespace puzzle {

bool LoadCatalogue(const std::string& path, std::vector<LevelM3>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    engine::Json j = engine::Json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
        error = path + ": expected {\"levels\": [...]}";
        return false;
    }
    std::vector<LevelM3> levels;
    for (size_t i = 0; i < j["levels"].size(); ++i) {
        const engine::Json& e = j["levels"][i];
        if (!e.is_object() || !e.contains("number") || !e["number"].is_number_integer() || e["number"].get<int>() < 1) {
            error = path + ": level " + std::to_string(i + 1) + ": needs \"number\", a whole number from 1";
            return false;
        }
        levels.push_back(StandInLevel(e["number"].get<int>()));
    }
    out = std::move(levels);
    return true;
}

}  // namespace puzzle
