/*
 * Turns the sound file a content file names into PCM samples held in memory. ReadFiles checks the
 * authored path, places it beside the content file and passes it to LoadFile, which reads the
 * whole file and picks a decoder by its contents. Failures come back as text: LoadFile fills
 * `error`, and ReadFiles reports it against the "file" field.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggVorbis.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Where the clip's file is: beside the content file that names it.
std::string ResolveBeside(std::string_view contentFile, const std::string& relative) {
    // "content/audio/coin.json" with "coin.ogg" gives "content/audio/coin.ogg"; a content file
    // without a folder leaves the path as it is.
    const size_t slash = contentFile.rfind('/');
    if (slash == std::string_view::npos) return relative;
    return std::string(contentFile.substr(0, slash + 1)) + relative;
}

// The game's sounds are Ogg Vorbis; WAV is read too. Told apart by their first bytes.
std::optional<PcmSound> DecodeSoundFile(std::span<const uint8_t> bytes, std::string& error) {
    // The size test keeps memcmp inside the data; a file shorter than four bytes matches no
    // format.
    const auto starts = [&](const char* tag) { return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0; };
    if (starts("OggS")) return DecodeOggVorbis(bytes, error);
    if (starts("RIFF")) return ParseWav(bytes, error);
    error = "it is neither an Ogg Vorbis nor a WAV file";
    return std::nullopt;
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
    for (const char* extension : {".ogg", ".wav"}) {
        // Needs more than four characters, so a file called just ".ogg" keeps its name rather than
        // ending up with none.
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, extension) == 0) {
            stem.resize(stem.size() - 4);
            // Only one extension comes off: "coin.wav.ogg" becomes "coin.wav".
            break;
        }
    }
    return stem;
}

std::vector<AssetFileProblem> AudioClip::ReadFiles(std::string_view contentFile) {
    if (file.empty()) return {{"file", "an AudioClip needs \"file\": an Ogg Vorbis (or WAV) file beside this one"}};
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
    std::optional<PcmSound> parsed = DecodeSoundFile(bytes, problem);
    if (!parsed) {
        error = path + " cannot be used: " + problem;
        return false;
    }
    // Replaced only once decoding has succeeded, so a failed load leaves the earlier sound in
    // place.
    sound = std::move(*parsed);
    return true;
}

}  // namespace engine
