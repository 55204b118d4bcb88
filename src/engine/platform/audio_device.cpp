/*
 * Opens the default sound output through SDL, whose callback then fetches samples from the mixer.
 * handle_ is set only once every step has worked, so a null one means closed. The mixer is held by
 * pointer and must outlive the device.
 */
#include "engine/platform/audio_device.h"

#include <SDL.h>

#include "engine/audio/mixer.h"

namespace engine {

struct AudioDevice::Handle {
    SDL_AudioDeviceID id = 0;
    Mixer* mixer = nullptr;

    static void Pull(void* self, Uint8* stream, int bytes) {
        auto* handle = static_cast<Handle*>(self);
        // SDL counts bytes and the mixer counts frames: with two channels a frame is 8 bytes, so
        // 4096 bytes are 512 frames.
        int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
        handle->mixer->Render(reinterpret_cast<float*>(stream), frames);
    }
};

AudioDevice::AudioDevice(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no audio system: ") + SDL_GetError();
        return;
    }
    // On the heap because SDL keeps the raw pointer as userdata; moving the unique_ptr into
    // handle_ later leaves that address unchanged.
    auto handle = std::make_unique<Handle>();
    handle->mixer = &mixer;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = 512;  // about 12 ms a buffer
    wanted.callback = &Handle::Pull;
    wanted.userdata = handle.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always renders one format.
    handle->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (handle->id == 0) {
        failure_ = std::string("no audio device: ") + SDL_GetError();
        // Balances the init above, as the destructor does nothing without a handle.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(handle->id, 0);
    handle_ = std::move(handle);
}

AudioDevice::~AudioDevice() {
    if (!handle_)
        return;
    // Closing ends the callbacks, and must do so before handle_, which they use, is destroyed
    // after this body.
    SDL_CloseAudioDevice(handle_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::isOpen() const {
    return handle_ != nullptr;
}

}  // namespace engine
