#pragma once
// The sound output: pulls samples from a mixer on the device's own thread.
//
// Promise: a machine without a usable sound device is not an error. The device then stays closed, says why, and
// everything else carries on in silence.

#include <memory>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const;
    // Why the device is closed; empty when it is open.
    const std::string& failure() const { return failure_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string failure_;
};

}  // namespace engine
