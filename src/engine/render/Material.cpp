/*
 * Copies a material whole, then marks the copy by name.
 */
#include "engine/render/Material.h"

namespace engine {

Material Material::Instance() const {
    Material copy = *this;
    copy.name_ += " (Instance)";
    return copy;
}

}  // namespace engine
