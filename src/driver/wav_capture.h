#pragma once
// What a run sounds like, written as it plays: the mixer's output, as a device would have heard it, into a 16-bit
// stereo WAV file at the mixer's rate. One file takes every boot of the run, so a restart carries on in it.
//
//   WavCapture wav("battle.wav");
//   wav.Attach(runtime.audio());   // after every boot
//
// Promises: the file is a valid WAV at every moment the run is between frames (its sizes are rewritten after each
// block); a file that cannot be written is reported by the constructor as std::runtime_error.

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {
class AudioSystem;
}

namespace playtest {

class WavCapture {
public:
    explicit WavCapture(const std::filesystem::path& file);
    ~WavCapture();
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;

    // Mixes the system's output into the file from now on, until the system goes or Detach is called.
    void Attach(engine::AudioSystem& audio);
    static void Detach(engine::AudioSystem& audio);

    double seconds() const;

private:
    void Write(const float* frames, int count);
    void WriteSizes();

    std::ofstream out_;
    std::uint64_t frames_ = 0;
};

}  // namespace playtest
