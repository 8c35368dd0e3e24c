// Clips named by content: read beside their content file, Ogg Vorbis or WAV; a damaged or
// missing sound is a content error naming both the content file and the sound's.
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/Wav.h"
#include "engine/content/ContentLibrary.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Each test writes sound files and their JSON into a temporary folder, loads that folder through a
// ContentLibrary, and then checks either the clips found by id or the text of the errors. The
// registries are filled as they are constructed, so the audio types are known before the library
// reads any file. Both registries are declared before the library that is built from them, and so
// are destroyed after it. The list asset takes part only in the test of broken clips, which
// registers it itself.
struct Registries {
    ComponentRegistry components;
    DataAssetRegistry assets;
    Registries() { RegisterAudioTypes(components, assets); }
};

// Binary mode keeps the bytes exactly as given, with no newline translation. The stream is a
// temporary, so it is flushed and closed when the statement ends and the file is complete before
// the next line runs. A stream creates no folders, and a failed write goes unreported here.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Holds clips by pointer, so that a clip can be written inline as an element of another asset's
// list. It does not delete them.
struct ClipList : DataAsset {
    DOWNRUSH_TYPE(ClipList)
    void Reflect(Reflector& r) override { r.Field("clips", clips); }
    std::vector<const AudioClip*> clips;
};

// Keeps the order in which the library holds its errors, which the exact list in the broken-clips
// test depends on.
std::vector<std::string> Lines(const ContentLibrary& library) {
    std::vector<std::string> lines;
    for (const ContentError& error : library.Errors()) lines.push_back(error.ToString());
    return lines;
}

TEST(ClipContent, AClipReadsTheSoundBesideItsFile) {
    testsupport::TemporaryFolder folder;
    // The subfolder has to exist before the writes below, since opening a file for writing does
    // not create its parent.
    std::filesystem::create_directories(folder.File("audio"));
    // 11025 mono frames at 11025 Hz last exactly one second, which is the length checked below.
    WriteFile(folder.File("audio/coin.wav"), EncodeWav({11025, 1, std::vector<int16_t>(11025, 100)}));
    WriteFile(folder.File("audio/coin.json"), R"({"asset": "AudioClip", "file": "coin.wav"})");
    // Two content files may share one sound. This one gives a name and the clip must take it;
    // coin.json gives none, and its clip is called "coin", without the folder part of its id.
    WriteFile(folder.File("audio/theme.json"), R"({"asset": "AudioClip", "file": "coin.wav", "name": "Theme"})");
    WriteFile(folder.File("audio/tone.ogg"), audio_test::SoundFixture("tone_left.ogg"));
    WriteFile(folder.File("audio/tone.json"), R"({"asset": "AudioClip", "file": "tone.ogg"})");
    Registries registries;
    ContentLibrary library(registries.components, registries.assets);
    ASSERT_TRUE(library.LoadDirectory(folder.Path())) << ::testing::PrintToString(Lines(library));
    const AudioClip* coin = library.FindAsset<AudioClip>("audio/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(coin->SampleRate(), 11025);
    EXPECT_EQ(coin->FrameCount(), 11025);
    EXPECT_DOUBLE_EQ(coin->LengthSeconds(), 1.0);
    EXPECT_EQ(library.FindAsset<AudioClip>("audio/theme")->Name(), "Theme");
    const AudioClip* tone = library.FindAsset<AudioClip>("audio/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Name(), "tone");
    EXPECT_EQ(tone->Channels(), 2);
    // Frames are counted per channel: this stereo sound has 11025 frames, which is 22050 samples.
    EXPECT_EQ(tone->FrameCount(), 11025);
}

TEST(ClipContent, BrokenClipsAreContentErrorsNamingBothFiles) {
    testsupport::TemporaryFolder folder;
    std::vector<uint8_t> truncated = EncodeWav({22050, 1, std::vector<int16_t>(100, 0)});
    // The 100 mono frames take 200 bytes of 16-bit samples after a 44-byte header. Keeping the
    // first 100 bytes of the file leaves 100 - 44 = 56 bytes of sound, the two numbers in the
    // expected message.
    truncated.erase(truncated.begin() + 100, truncated.end());
    WriteFile(folder.File("cut.wav"), truncated);
    WriteFile(folder.File("cut.json"), R"({"asset": "AudioClip", "file": "cut.wav"})");
    WriteFile(folder.File("gone.json"), R"({"asset": "AudioClip", "file": "gone.wav"})");
    std::vector<uint8_t> damaged = audio_test::SoundFixture("tone_left.ogg");
    // Flipping one bit in the middle of the file leaves its length alone, so only a page's
    // checksum can give the damage away.
    damaged[damaged.size() / 2] ^= 0x40;
    WriteFile(folder.File("damaged.ogg"), damaged);
    WriteFile(folder.File("damaged.json"), R"({"asset": "AudioClip", "file": "damaged.ogg"})");
    WriteFile(folder.File("notes.txt"), "not a sound");
    WriteFile(folder.File("notes.json"), R"({"asset": "AudioClip", "file": "notes.txt"})");
    WriteFile(folder.File("none.json"), R"({"asset": "AudioClip"})");
    WriteFile(folder.File("absolute.json"), R"({"asset": "AudioClip", "file": "/etc/passwd"})");
    // Inline in another asset's list: the error points inside that file.
    WriteFile(folder.File("list.json"), R"({"asset": "ClipList", "clips": [{"asset": "AudioClip", "file": "gone.wav"}]})");
    Registries registries;
    // The type is local to this test, so RegisterAudioTypes cannot know it; without this line
    // list.json would name an unknown asset type.
    registries.assets.Register<ClipList>();
    ContentLibrary library(registries.components, registries.assets);
    EXPECT_FALSE(library.LoadDirectory(folder.Path()));
    const std::string at = folder.Path() + "/";
    // The match is exact: seven errors, one for each content file, so a broken clip must not hide
    // the others. They come in order of file name, not in the order written above. The damaged
    // file is matched by its start and end only, which leaves the page number free.
    EXPECT_THAT(Lines(library),
                ElementsAre(at + "absolute.json: /file: \"/etc/passwd\" must be relative to this file's folder, so "
                                 "the content can move",
                            at + "cut.json: /file: " + at +
                                "cut.wav cannot be used: its sound data is declared as 200 bytes but only 56 follow "
                                "(truncated file?)",
                            AllOf(StartsWith(at + "damaged.json: /file: " + at + "damaged.ogg cannot be used: page "),
                                  EndsWith("fails its checksum (the file is damaged)")),
                            at + "gone.json: /file: cannot read " + at + "gone.wav",
                            at + "list.json: /clips/0/file: cannot read " + at + "gone.wav",
                            at + "none.json: /file: an AudioClip needs \"file\": an Ogg Vorbis (or WAV) file beside this one",
                            at + "notes.json: /file: " + at + "notes.txt cannot be used: it is neither an Ogg Vorbis nor a WAV file"));
}

}  // namespace
}  // namespace engine
