/*
 * Converts blocks of float samples from an audio system's capture callback to 16-bit PCM and
 * appends them behind a 44-byte WAV header. The constructor writes that header with both sizes
 * zero, and each block then patches them from the running frame count. The callback holds a bare
 * `this`, so detach before destroying a capture whose audio system lives on.
 */
#include "driver/wav_capture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sample_rate.h"

namespace playtest {

namespace {

constexpr int kChannels = engine::Mixer::kChannels;
constexpr int kBytesPerSample = 2;
constexpr std::streamoff kHeaderBytes = 44;

// Emits the low byte first, as WAV requires, whatever the host's byte order: 0x1234 in 2 bytes
// becomes 34 12.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

WavCapture::WavCapture(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_)
        throw std::runtime_error("cannot write the sound capture '" + file.string() + "'");
    out_.write("RIFF", 4);
    Put(out_, 0, 4);
    out_.write("WAVEfmt ", 8);
    Put(out_, 16, 4);
    Put(out_, 1, 2);  // plain PCM
    Put(out_, kChannels, 2);
    Put(out_, engine::kSampleRate, 4);
    Put(out_, engine::kSampleRate * kChannels * kBytesPerSample, 4);
    Put(out_, kChannels * kBytesPerSample, 2);
    Put(out_, 8 * kBytesPerSample, 2);
    out_.write("data", 4);
    Put(out_, 0, 4);
}

WavCapture::~WavCapture() {
    WriteSizes();
}

void WavCapture::Attach(engine::AudioSystem& audio) {
    audio.SetCapture([this](const float* frames, int count) { Write(frames, count); });
}

void WavCapture::Detach(engine::AudioSystem& audio) {
    audio.SetCapture({});
}

double WavCapture::seconds() const {
    return static_cast<double>(frames_) / engine::kSampleRate;
}

void WavCapture::Write(const float* frames, int count) {
    // `count` is in frames, not samples: 512 stereo frames take 2048 bytes.
    std::vector<char> bytes(static_cast<std::size_t>(count) * kChannels * kBytesPerSample);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) * kChannels; ++i) {
        // Clamping first makes a too loud mix saturate instead of wrapping: 1.5 gives 32767, -1
        // gives -32767, 0.5 gives 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(frames[i], -1.0f, 1.0f) * 32767.0f));
        const auto bits = static_cast<std::uint16_t>(value);
        bytes[2 * i] = static_cast<char>(bits & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(bits >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += static_cast<std::uint64_t>(count);
    WriteSizes();
}

void WavCapture::WriteSizes() {
    const auto data = static_cast<std::uint32_t>(frames_ * kChannels * kBytesPerSample);
    // Kept so that the next block lands after the samples, not over them.
    const std::streampos end = out_.tellp();
    out_.seekp(4);
    // The RIFF size leaves out its own first 8 bytes: 2048 bytes of samples give 2084.
    Put(out_, data + static_cast<std::uint32_t>(kHeaderBytes) - 8, 4);
    out_.seekp(kHeaderBytes - 4);
    Put(out_, data, 4);
    out_.seekp(end);
    out_.flush();
}

}  // namespace playtest
