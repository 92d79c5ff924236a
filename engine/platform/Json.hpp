#pragma once
// JSON on nlohmann ordered_json: compact text, members in declaration order,
// engine objects written as {"instanceID": n}. Include only where JSON is used.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace hearth::json {

using Json = nlohmann::ordered_json;

namespace detail {
template <class J>
int RefIdOf(const J& value) {
    if (!value.is_object()) return 0;
    const auto it = value.find("instanceID");
    if (it == value.end() || !it->is_number_integer()) return 0;
    const auto id = it->template get<int64_t>();
    return id > 0 && id <= INT32_MAX ? static_cast<int>(id) : 0;
}

inline void ExpectObject(const nlohmann::ordered_json& j) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("expected an object, got ") + j.type_name(), &j);
}
}  // namespace detail

// One line, no whitespace between tokens; invalid UTF-8 is replaced, never thrown.
std::string Dump(const Json& value);

// Parses text into out. Returns an empty string on success, else the error
// (out is then left as it was).
std::string Parse(std::string_view text, Json& out);

// {"instanceID": id}; a null object writes id 0.
Json Ref(const Object* object);
// The id of a reference written by Ref; 0 when value is not one.
inline int RefId(const Json& value) {
    return detail::RefIdOf(value);
}
// The live object a reference names, if it still exists and is a T.
template <class T>
T* Resolve(const Json& value) {
    const int id = RefId(value);
    return id ? dynamic_cast<T*>(Object::FindByInstanceID(id)) : nullptr;
}

template <class T>
std::string Write(const T& value) {
    return Dump(Json(value));
}

// Parses text and converts it to T. Returns an empty string on success, else
// the error (out is then left as it was).
template <class T>
std::string Read(std::string_view text, T& out) {
    Json parsed;
    if (std::string error = Parse(text, parsed); !error.empty()) return error;
    try {
        T value = parsed.template get<T>();
        out = std::move(value);
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace hearth::json

// Declares to_json/from_json on ordered_json for a plain record, members in
// the order given. Reading keeps the record's value for a missing member.
#define HEARTH_JSON_FIELDS(Type, ...)                                                             \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        ::hearth::json::detail::ExpectObject(nlohmann_json_j);                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HEARTH_JSON_FROM, __VA_ARGS__))                  \
    }

#define HEARTH_JSON_FROM(member)                                                      \
    if (const auto it = nlohmann_json_j.find(#member); it != nlohmann_json_j.end()) { \
        it->get_to(nlohmann_json_t.member);                                           \
    }

// Engine-object pointers and handles serialize as references; reading one
// back finds the live object of that id (or null).
namespace nlohmann {

template <class T>
struct adl_serializer<T*, std::enable_if_t<std::is_base_of_v<hearth::Object, T>>> {
    template <class J>
    static void to_json(J& j, T* object) {
        j = J{{"instanceID", object ? object->GetInstanceID() : 0}};
    }
    template <class J>
    static void from_json(const J& j, T*& object) {
        const int id = hearth::json::detail::RefIdOf(j);
        object = id ? dynamic_cast<T*>(hearth::Object::FindByInstanceID(id)) : nullptr;
    }
};

template <class T>
struct adl_serializer<hearth::Handle<T>> {
    template <class J>
    static void to_json(J& j, const hearth::Handle<T>& handle) {
        j = J{{"instanceID", handle.id()}};
    }
    template <class J>
    static void from_json(const J& j, hearth::Handle<T>& handle) {
        T* object = nullptr;
        adl_serializer<T*>::from_json(j, object);
        handle = hearth::Handle<T>(object);
    }
};

}  // namespace nlohmann
