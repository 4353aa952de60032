/*
 * Turns a relative path given in data into a full path under the asset folder, or refuses it with
 * a reason. Resolve first checks the text of the path, then resolves links on disk and checks the
 * result again; Named builds a path from folder, name and extension, and logs a refusal.
 */
#include "engine/scene/AssetPath.h"

#include <algorithm>
#include <system_error>

#include "engine/log/DebugLog.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so "/data/assets2" is not inside "/data/assets" although the
// text starts the same. The folder itself counts as inside.
bool IsInside(const fs::path& folder, const fs::path& path) {
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

}  // namespace

// `out` is written only on success and `error` only on failure.
bool AssetPath::Resolve(const fs::path& assetDir, std::string_view relative, fs::path& out, std::string& error) {
    if (relative.empty()) return error = "an empty path", false;
    if (relative.find('\0') != std::string_view::npos) return error = "a path with a NUL byte in it", false;
    fs::path given(relative);
    // On Windows "C:x" has a root name without being absolute, and joining it to the asset folder
    // could discard that folder.
    if (given.is_absolute() || given.has_root_name())
        return error = "an absolute path; give one under the asset folder", false;
    // Normalising folds inner steps, so a path that climbs out must begin with "..": "ui/../a"
    // becomes "a", while "ui/../../a" becomes "../a".
    fs::path lexical = given.lexically_normal();
    if (!lexical.empty() && *lexical.begin() == "..") return error = "a path that leads out of the asset folder", false;
    // Links inside the asset folder may not lead out of it either.
    std::error_code why;
    // The weak form accepts parts that do not exist, so a missing file still resolves and fails
    // only when it is opened.
    fs::path root = fs::weakly_canonical(assetDir, why);
    if (why) return error = "the asset folder cannot be examined (" + why.message() + ")", false;
    fs::path full = fs::weakly_canonical(root / lexical, why);
    if (why) return error = "the path cannot be examined (" + why.message() + ")", false;
    if (!IsInside(root, full)) return error = "a path that leads out of the asset folder", false;
    out = full;
    return true;
}

fs::path AssetPath::Named(const fs::path& assetDir, std::string_view folder, std::string_view name,
                          std::string_view extension) {
    fs::path file;
    std::string error;
    const std::string relative = std::string(folder) + "/" + std::string(name) + std::string(extension);
    if (Resolve(assetDir, relative, file, error)) return file;
    DebugLog::Error("Asset {}: {}", DebugLog::Escape(relative), error);
    return {};
}

}  // namespace engine
