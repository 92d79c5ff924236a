/*
 * Lists outlinables while they are enabled; removal on destruction does nothing if OnDisable has
 * already taken the entry out.
 */
#include "engine/render/Outlinable.hpp"

#include "engine/render/Registry.hpp"

namespace hearth {

Outlinable::~Outlinable() {
    Registry<Outlinable>::Remove(this);
}
void Outlinable::OnEnable() {
    Registry<Outlinable>::Add(this);
}
void Outlinable::OnDisable() {
    Registry<Outlinable>::Remove(this);
}
const std::vector<Outlinable*>& Outlinable::All() {
    return Registry<Outlinable>::All();
}

}  // namespace hearth
