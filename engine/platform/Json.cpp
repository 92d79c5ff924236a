/*
 * Turns JSON values into compact text and back, and builds object references; parse errors come
 * back as text, where an empty string means success.
 */
#include "engine/platform/Json.hpp"

namespace hearth::json {

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Parse(std::string_view text, Json& out) {
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return e.what();
    }
    return {};
}

Json Ref(const Object* object) {
    return Json{{"instanceID", object ? object->GetInstanceID() : 0}};
}

}  // namespace hearth::json
