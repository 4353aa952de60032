#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// The shared materials, one per name, created on first use and kept across scenes like any
// other asset. Every renderer naming "TaxiPaint" draws with the same Material, so changing it
// repaints them all. Renderers hold their material, so Clear() never leaves one dangling.
class MaterialLibrary {
public:
    static constexpr std::string_view kDefaultName = "Default";

    // The material of that name (an empty name gives the default material).
    static std::shared_ptr<Material> Shared(std::string_view name);
    // Null when no material of that name has been made yet.
    static std::shared_ptr<Material> Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
