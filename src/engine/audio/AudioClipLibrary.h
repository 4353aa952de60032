#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Clip lengths by clip name, for sources that need to know when a clip ends without a mixer.
// A length comes from an override set in code, else from the header of
// <asset folder>/sounds/<name>.wav (or of the compressed track <name>.ogg when there is no WAV),
// else it is 0 ("unknown": such a clip plays for one frame).
// Lengths read from files are kept, so each file is read once per asset folder.
class AudioClipLibrary {
public:
    static float Length(std::string_view name);
    static void SetLength(std::string_view name, float seconds);
    // Forgets overrides and every length read so far.
    static void Clear();

    // Seconds of sound in a RIFF/WAVE file: data bytes / byte rate; 0 if the file is missing
    // or is not a WAVE file (the latter with an error line).
    static float ReadWavLength(const std::filesystem::path& file);
    // Seconds of sound in an Ogg Vorbis file; 0 with an error line if it is not one.
    static float ReadOggLength(const std::filesystem::path& file);
};

}  // namespace engine
