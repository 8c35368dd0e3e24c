/*
 * Loads a clip's PCM data from a WAV file named by content, or takes it ready-made from code.
 * ReadFiles checks the authored path, resolves it against the content file's folder and hands it
 * to LoadFile, which reads the whole file and parses it.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Where the clip's file is: beside the content file that names it.
std::string ResolveBeside(std::string_view contentFile, const std::string& relative) {
    const size_t slash = contentFile.rfind('/');
    if (slash == std::string_view::npos) return relative;
    // The slash is kept: "content/audio/coin.json" with "coin.wav" gives "content/audio/coin.wav".
    return std::string(contentFile.substr(0, slash + 1)) + relative;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples)
    : name(std::move(clipName)) {
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    sound.samples = std::move(samples);
}

std::string AudioClip::Name() const {
    if (!name.empty()) return name;
    std::string stem = file.substr(file.rfind('/') + 1);  // npos + 1 is 0
    // The match is case-sensitive, and a file called just ".wav" keeps its name, so the stem does
    // not become empty here.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".wav") == 0) stem.resize(stem.size() - 4);
    return stem;
}

// An empty list means success; each problem is paired with the field it concerns.
std::vector<AssetFileProblem> AudioClip::ReadFiles(std::string_view contentFile) {
    if (file.empty()) return {{"file", "an AudioClip needs \"file\": a 16-bit PCM WAV file beside this one"}};
    if (file.front() == '/')
        return {{"file", "\"" + file + "\" must be relative to this file's folder, so the content can move"}};
    std::string error;
    if (!LoadFile(ResolveBeside(contentFile, file), error)) return {{"file", error}};
    return {};
}

bool AudioClip::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    std::string problem;
    std::optional<PcmSound> parsed = ParseWav(bytes, problem);
    if (!parsed) {
        error = path + " cannot be used: " + problem;
        return false;
    }
    // Replaced only after a successful parse, so a failed load leaves the earlier sound in place.
    sound = std::move(*parsed);
    return true;
}

}  // namespace engine
