/*
 * Gathers the stored preferences, the listed UI widgets, the state providers' data and the log
 * lines into one JSON object and writes it to a file as text indented by two spaces. BuildDump
 * calls one helper for each of these sections, and WriteDump serialises the result and passes on a
 * write failure.
 */
#include "engine/automation/Dump.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/UiClick.hpp"

namespace hearth::automation {
namespace {

using Json = nlohmann::ordered_json;

Json Prefs() {
    Json prefs = Json::object();
    // The visitor stores whichever type the variant holds, so each value keeps its own JSON type.
    for (const auto& [key, value] : PlayerPrefs::All())
        std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
    return prefs;
}

Json Widgets() {
    Json widgets = Json::array();
    for (const auto& w : ui::ListWidgets()) {
        Json entry = {{"name", w.name}, {"path", w.path}};
        // Optional members are left out rather than set to null, so a reader must test for them.
        if (w.hasText) entry["text"] = w.text;
        if (w.isButton) entry["interactable"] = w.interactable;
        // Through its shortest decimal form, so 0.1f reads 0.1 and not 0.10000000149.
        if (w.isSlider) entry["value"] = std::stod(fmt::format("{}", w.value));
        widgets.push_back(std::move(entry));
    }
    return widgets;
}

Json LogLines() {
    Json lines = Json::array();
    for (const auto& line : Log::Lines())
        lines.push_back(fmt::format("{}: {}", Log::LevelName(line.level), line.text));
    return lines;
}

}  // namespace

nlohmann::ordered_json BuildDump() {
    // The ordered JSON type keeps insertion order, so the sections appear in the order they are
    // assigned here.
    Json dump = Json::object();
    dump["prefs"] = Prefs();
    dump["widgets"] = Widgets();
    dump["state"] = CollectState();
    dump["log"] = LogLines();
    return dump;
}

bool WriteDump(const std::string& path, std::string& why) {
    // Log lines and texts come from the game and may hold broken UTF-8;
    // replace such bytes rather than fail the dump.
    std::string text = BuildDump().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!Files::WriteAllText(path, text)) {
        why = fmt::format("cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace hearth::automation
