/*
 * Finds how long a clip lasts by reading file headers instead of decoding sound, and remembers the
 * answer. Length tries the overrides, then the cache, and only then looks for a WAV or Ogg file
 * and passes it to the matching reader. Both maps live in one function-local table that lasts for
 * the whole process, so results persist until Clear empties them.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <map>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/AssetPath.h"

namespace engine {

namespace {

struct Tables {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, float, std::less<>> overrides;
    std::map<std::string, float, std::less<>> fromFiles;  // by full path: tests switch asset folders
};

Tables& State() {
    static Tables tables;
    return tables;
}

uint32_t ReadLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Without a running engine the folder fixed at build time is used.
std::filesystem::path AssetFolder() {
    const Engine* engine = Engine::Current();
    return engine ? engine->Options().assetDir : std::filesystem::path(CITYCAB_ASSET_DIR);
}

}  // namespace

float AudioClipLibrary::Length(std::string_view name) {
    Tables& tables = State();
    // Overrides come before the empty-name test and the cache, so one set after a file was read
    // still wins.
    if (auto it = tables.overrides.find(name); it != tables.overrides.end()) return it->second;
    if (name.empty()) return 0;
    // Keyed by folder and name, so a hit costs no file-system call.
    const std::filesystem::path assets = AssetFolder();
    std::string key = (assets / "sounds" / name).string();
    if (auto it = tables.fromFiles.find(key); it != tables.fromFiles.end()) return it->second;
    std::error_code error;
    const std::filesystem::path wav = AssetPath::Named(assets, "sounds", name, ".wav");
    const std::filesystem::path track = AssetPath::Named(assets, "sounds", name, ".ogg");
    float seconds = 0;
    // The track is read only when it exists and the WAV does not. With neither file the WAV reader
    // is chosen, as it answers 0 for a missing file without an error line.
    if (!wav.empty() && !track.empty())
        seconds = std::filesystem::is_regular_file(wav, error) || !std::filesystem::is_regular_file(track, error)
                      ? ReadWavLength(wav.string())
                      : ReadOggLength(track);
    // A 0 is kept too: a file added later goes unnoticed until Clear.
    tables.fromFiles.emplace(std::move(key), seconds);
    return seconds;
}

void AudioClipLibrary::SetLength(std::string_view name, float seconds) {
    State().overrides.insert_or_assign(std::string(name), seconds < 0 ? 0.0f : seconds);
}

void AudioClipLibrary::Clear() {
    State().overrides.clear();
    State().fromFiles.clear();
}

float AudioClipLibrary::ReadWavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") {
        DebugLog::Error("Audio clip {}: not a RIFF/WAVE file", file.string());
        return 0;
    }
    // Chunks in any order; the byte rate sits 8 bytes into "fmt ". Odd chunks are padded.
    uint32_t byteRate = 0;
    uint32_t dataBytes = 0;
    // A flag of its own, because a data chunk of size 0 is valid and means a silent length of 0,
    // not a missing chunk.
    bool haveData = false;
    unsigned char header[8];
    // Stops as soon as both chunks are known, or when no full 8-byte chunk header is left.
    while ((!byteRate || !haveData) && in.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::string_view id(reinterpret_cast<char*>(header), 4);
        uint32_t size = ReadLe32(header + 4);
        if (id == "fmt " && size >= 12) {
            unsigned char fmt[12];
            if (!in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            byteRate = ReadLe32(fmt + 8);
            // Skips what remains of the chunk: for a size of 16, 12 bytes are read and 4 skipped;
            // an odd size has one padding byte more.
            in.seekg(std::streamoff(size - sizeof fmt + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            dataBytes = size;
            haveData = true;
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    // Also catches a byte rate of 0, which would otherwise be divided by below.
    if (!byteRate || !haveData) {
        DebugLog::Error("Audio clip {}: no format or data chunk", file.string());
        return 0;
    }
    // For example, 176400 data bytes at 88200 bytes a second give 2 seconds.
    return static_cast<float>(static_cast<double>(dataBytes) / byteRate);
}

// The sample rate sits in the Vorbis identification header at the start; the last page's granule
// position is the number of samples decoded by its end.
float AudioClipLibrary::ReadOggLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t header = bytes.find("\x01vorbis");
    const size_t lastPage = bytes.rfind("OggS");
    // The rate ends 16 bytes after the header's start and the granule position 14 after the
    // page's, so both reads stay inside the file. A missing file reads as empty and fails here
    // too.
    if (header == std::string::npos || header + 16 > bytes.size() || lastPage == std::string::npos ||
        lastPage + 14 > bytes.size()) {
        DebugLog::Error("Audio clip {}: not an Ogg Vorbis file", file.string());
        return 0;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Past the 7-byte marker come a 4-byte version and a 1-byte channel count: 7 + 4 + 1 = 12.
    const uint32_t rate = ReadLe32(data + header + 12);
    // The 64-bit position is joined from two halves, low one first; 441000 samples at 44100 Hz
    // give 10 seconds.
    const uint64_t granule = ReadLe32(data + lastPage + 6) | uint64_t(ReadLe32(data + lastPage + 10)) << 32;
    return rate ? static_cast<float>(static_cast<double>(granule) / rate) : 0.0f;
}

}  // namespace engine
