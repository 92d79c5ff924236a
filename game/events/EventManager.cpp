/*
 * Holds the one table of handler lists that the templates in the header work on, and turns type
 * names into readable text for their log messages.
 */
#include "game/events/EventManager.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.hpp"

namespace Hearthline::Events {

std::unordered_map<std::type_index, EventManager::CallbackList>& EventManager::callbacks() {
    // Built on the first call, so a subscription made during static initialisation already finds
    // the table.
    static std::unordered_map<std::type_index, CallbackList> lists;
    return lists;
}

std::string EventManager::PlainTypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc; on failure the pointer is null, which free
    // accepts.
    std::free(readable);
    // Cut at the last "::" outside template arguments and parentheses.
    int depth = 0;
    // Hearthline::Relay::Events::AddToCart becomes AddToCart, while A::Box<B::C> becomes
    // Box<B::C>, as the inner separator is at depth 1.
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

void EventManager::ReportNoCallbacks(const std::type_info& type) {
    hearth::Log::Debug("No callbacks found for typeof {0}", PlainTypeName(type));
}

void EventManager::ReportCompareTypeFault(const std::type_info& listType, const std::type_info& given) {
    hearth::Log::Error("EventManager: a handler of {} cannot be compared with a {}", PlainTypeName(listType),
                       PlainTypeName(given));
}

}  // namespace Hearthline::Events
