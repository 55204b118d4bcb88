/*
 * Plays music, sounds and ambience by way of request components, which listener systems read to
 * drive the engine's audio sources. The channel entities have to exist before the listeners are
 * built, because those look them up once and keep them. The listener entity also carries the two
 * cursors that pick the next sound channel and the next side track. A jingle asks the main track
 * for a fade, and the countdown of its clip's length asks for the fade back. The order in which
 * the systems are added decides whether a request is served in the same pass or the next.
 */
#include "core/audio/audio_systems.h"

#include <string>

#include "core/common/game_time.h"
#include "ecs/ecs.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ecs/rule.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;

// A request without a Volume plays at full level, and one without a Pitch at normal pitch.
float VolumeOf(AudioEntity request) {
    return request.hasVolume() ? request.volume().value : 1.0f;
}
float PitchOf(AudioEntity request) {
    return request.hasPitch() ? request.pitch().value : 1.0f;
}

// The channels, looked up once when a system is built.
struct Channels {
    // The channel entities must already be there: a Channels built before InitializeSystem would
    // find none, and it does not look again.
    explicit Channels(AudioContext& audio)
        : listener(FirstMember(audio, AudioMatcher::AudioListener)),
          mainTrack(
              FirstMember(audio, AudioMatcher::AllOf({AudioMatcher::MusicChannel, AudioMatcher::MainTrackMusic}))),
          sideTracks(Members(audio, AudioMatcher::AllOf({AudioMatcher::MusicChannel, AudioMatcher::SideTrackMusic}))),
          sounds(Members(audio, AudioMatcher::SoundChannel)),
          ambient(Members(audio, AudioMatcher::AmbientChannel)) {}
    // Besides marking the listener, this entity holds SoundChannelIndex and SideMusicChannelIndex,
    // the cursors of the two rotations.
    AudioEntity listener;
    AudioEntity mainTrack;
    // Picked by SideMusicChannelIndex minus 1, as that cursor counts from 1.
    engine::ecs::MemberList<AudioEntity> sideTracks;
    engine::ecs::MemberList<AudioEntity> sounds;
    engine::ecs::MemberList<AudioEntity> ambient;
};

// Sets clip, loop, volume and pitch anew on each start, so nothing of the channel's last sound
// carries over to the next one.
void Restart(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip, bool loop, float volume,
             float pitch) {
    if (source.isPlaying())
        source.Stop();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.Play();
}

// Moves the fading channels one step towards their targets.
class FadeVolumeSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit FadeVolumeSystem(AudioContext& audio) : fading_(audio, AudioMatcher::FadeVolume) {}

    void Execute() override {
        for (AudioEntity e : Members(fading_)) {
            if (!e.hasVolume())
                continue;
            // A copy, because fade.value is still read after RemoveFadeVolume has taken the
            // component away.
            const ecs::FadeVolume fade = e.fadeVolume();
            float volume = e.volume().value + fade.step;
            // The sign of the step tells which side the target is reached from, and the last step
            // lands exactly on it. From 1.0 towards 0.2 with a step of -0.3 the volume goes 0.7,
            // 0.4, and then 0.1 is past the target, so it becomes 0.2 and the fade ends.
            if ((fade.step >= 0 && volume >= fade.value) || (fade.step < 0 && volume <= fade.value)) {
                e.RemoveFadeVolume();
                volume = fade.value;
            }
            // Only music channels pass the volume on to their source here; the Volume component is
            // updated in either case, as the next step starts from it.
            if (e.hasMusicChannel())
                if (engine::AudioSource* source = e.musicChannel().value.get())
                    source->SetVolume(volume);
            e.ReplaceVolume(volume);
        }
    }

private:
    AudioGroup fading_;
};

// Turns a fade request into a fade with a fixed step per frame, from this frame's time; a running fade is replaced.
class RequestFadeVolumeSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    RequestFadeVolumeSystem(AudioContext& audio, const engine::FrameClock& clock)
        : ReactiveSystem(audio, AudioMatcher::RequestFadeVolume.Added()), clock_(clock) {}

private:
    // A fade needs a volume to start from, so a request on an entity without one is passed over.
    bool Filter(AudioEntity e) const override { return e.hasRequestFadeVolume() && e.hasVolume(); }
    void Execute(AudioEntities entities) override {
        for (AudioEntity e : entities) {
            const ecs::RequestFadeVolume request = e.requestFadeVolume();
            const float difference = request.value - e.volume().value;
            // From 1.0 to 0.2 in 0.5 seconds at a frame time of 0.1 the step is -0.8 * 0.1 / 0.5 =
            // -0.16, which takes five frames. A fade time of 0 takes the whole difference in one
            // step and avoids the division by zero.
            const float step = request.fadeTime == 0 ? difference : difference * clock_.deltaTime() / request.fadeTime;
            e.ReplaceFadeVolume(step, request.value);
            e.RemoveRequestFadeVolume();
        }
    }
    const engine::FrameClock& clock_;
};

// Hands a held-back sound to the sound system once its time has come.
class DelayCounterRequestPlaySoundSystem final : public engine::ecs::IExecuteSystem {
public:
    // The group holds only requests that have both a clip to play and a deadline; a sound without
    // a delay never enters it.
    DelayCounterRequestPlaySoundSystem(AudioContext& audio, const engine::FrameClock& clock)
        : delayed_(audio, AudioMatcher::AllOf({AudioMatcher::RequestPlaySound, AudioMatcher::DelayPlay})),
          clock_(clock) {}

    void Execute() override {
        for (AudioEntity e : Members(delayed_)) {
            if (Now(clock_) < e.delayPlay().value)
                continue;
            // Copied before the replace, since the original lives in the component that is being
            // replaced.
            const engine::Ref<engine::AudioClip> clip = e.requestPlaySound().value;
            // DelayPlay has to be gone before the sound listener filters the request, or it would
            // be dropped again. Replacing the request with the same clip then raises the trigger
            // anew, because the listener already let the first one pass while the delay was
            // running.
            e.RemoveDelayPlay();
            e.ReplaceRequestPlaySound(clip);
        }
    }

private:
    AudioGroup delayed_;
    const engine::FrameClock& clock_;
};

// Main theme on the main menu.
class PlayMainTrackOnMainMenuListenerSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    PlayMainTrackOnMainMenuListenerSystem(StateContext& state, AudioContext& audio, const AudioConfig& config)
        : ReactiveSystem(state, StateMatcher::MainMenu.Added()), audio_(audio), config_(config) {}

private:
    // Makes one request whatever the number of entities that triggered it. If the theme is already
    // playing, the main track listener leaves it running, so coming back to the menu does not
    // start it over.
    void Execute(StateEntities) override {
        AudioEntity request = audio_.CreateEntity();
        request.isLoop(true);
        request.AddVolume(1.0f);
        request.AddRequestPlayMainTrackMusic(config_.MainThemeMusic());
    }
    AudioContext& audio_;
    const AudioConfig& config_;
};

// A jingle on a won or lost level.
void AddJingle(engine::ecs::Feature& list, const char* name, StateContext& state, engine::ecs::SlotMatcher flag,
               AudioContext& audio, const engine::Ref<engine::AudioClip>& clip) {
    // The rule keeps references to the context and to the clip held in the config, not copies, so
    // both must live as long as the rule does.
    list.Add<Rule<StateEntity>>(name, state, flag.Added(), nullptr, [&audio, &clip](StateEntities) {
        audio.CreateEntity().AddRequestPlaySideTrackMusic(clip);
    });
}

// When a side clip has run out, the main track comes back up.
class SideTrackClipLengthSystem final : public engine::ecs::IExecuteSystem {
public:
    SideTrackClipLengthSystem(AudioContext& audio, const engine::FrameClock& clock, const AudioConfig& config)
        : playing_(audio, AudioMatcher::ClipLength),
          clock_(clock),
          config_(config),
          mainTrack_(Channels(audio).mainTrack) {}

    // ClipLength holds the seconds a side clip has left. It is counted down by the frame time
    // rather than read from the audio source: 0.05 left at a frame time of 0.1 gives -0.05, which
    // ends it.
    void Execute() override {
        for (AudioEntity e : Members(playing_)) {
            const float left = e.clipLength().value - clock_.deltaTime();
            if (left <= 0) {
                // The FadeOut settings belong to the end of the jingle and set the main track's
                // way back; the FadeIn settings duck it when the jingle starts.
                mainTrack_.ReplaceRequestFadeVolume(config_.FadeOutTime(), config_.FadeOutVolume());
                e.RemoveClipLength();
            } else {
                e.ReplaceClipLength(left);
            }
        }
    }

private:
    AudioGroup playing_;
    const engine::FrameClock& clock_;
    const AudioConfig& config_;
    AudioEntity mainTrack_;
};

// One main track request a pass; the same clip already playing goes on untouched.
class RequestPlayMainTrackMusicListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayMainTrackMusicListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, AudioMatcher::RequestPlayMainTrackMusic.Added()),
          mainTrack_(Channels(audio).mainTrack) {}

private:
    bool Filter(AudioEntity e) const override { return e.hasRequestPlayMainTrackMusic(); }
    void Execute(AudioEntities requests) override {
        // Only the first request is read, and front() needs the list to hold at least one.
        AudioEntity request = requests.front();
        if (!mainTrack_.hasMusicChannel())
            return;
        engine::AudioSource* channel = mainTrack_.musicChannel().value.get();
        if (channel == nullptr)
            return;
        const engine::Ref<engine::AudioClip>& clip = request.requestPlayMainTrackMusic().value;
        // Both tests are needed: a channel that has stopped may still hold the same clip and must
        // then be started again.
        if (channel->isPlaying() && channel->clip() == clip)
            return;
        // The pitch stays as the channel has it; a Pitch on the request is not read for music.
        Restart(*channel, clip, request.isLoop(), VolumeOf(request), channel->pitch());
    }
    AudioEntity mainTrack_;
};

// A jingle on the next side channel in turn; the main track ducks.
class RequestPlaySideTrackMusicListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    RequestPlaySideTrackMusicListenerSystem(AudioContext& audio, const AudioConfig& config)
        : ReactiveSystem(audio, AudioMatcher::RequestPlaySideTrackMusic.Added()), config_(config), channels_(audio) {}

private:
    bool Filter(AudioEntity e) const override { return e.hasRequestPlaySideTrackMusic(); }
    void Execute(AudioEntities requests) override {
        AudioEntity cursor = channels_.listener;
        for (AudioEntity request : requests) {
            // Read again for each request, since the end of the loop moves it on: two jingles in
            // one pass go to two different channels.
            const int number = cursor.sideMusicChannelIndex().value;
            // The cursor counts from 1, so with three side tracks 1 to 3 are valid; anything else
            // skips the request before it is used as an index.
            if (number < 1 || number > static_cast<int>(channels_.sideTracks.size()))
                continue;
            AudioEntity side = channels_.sideTracks[static_cast<std::size_t>(number - 1)];
            engine::AudioSource* channel = side.musicChannel().value.get();
            // This comes before the clip is checked, so a request with an empty clip silences the
            // channel whose turn it is, starts nothing and leaves the cursor where it was.
            if (channel != nullptr && channel->isPlaying())
                channel->Stop();
            const engine::Ref<engine::AudioClip>& clip = request.requestPlaySideTrackMusic().value;
            if (!clip || channel == nullptr)
                continue;
            Restart(*channel, clip, false, VolumeOf(request), channel->pitch());
            // Starts the countdown that brings the main track back. It replaces rather than adds,
            // as the channel may still hold the count of a jingle it has just cut off.
            side.ReplaceClipLength(clip->length());
            // One of the music channels is the main track, so with four channels the cursor runs
            // 1, 2, 3 and back to 1.
            cursor.ReplaceSideMusicChannelIndex(number + 1 > AudioConfig::MusicChannelsCount - 1 ? 1 : number + 1);
            // A second duck in the same frame replaces the pending one: the later request wins.
            channels_.mainTrack.ReplaceRequestFadeVolume(config_.FadeInTime(), config_.FadeInVolume());
        }
    }
    const AudioConfig& config_;
    Channels channels_;
};

// Sounds take the sound channels in turn; the seventeenth in a row cuts the oldest off.
class RequestPlaySoundListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlaySoundListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, AudioMatcher::RequestPlaySound.Added()), channels_(audio) {}

private:
    // A request still waiting for its time is left alone here, which also keeps it from being
    // destroyed; DelayCounterRequestPlaySoundSystem raises it again later.
    bool Filter(AudioEntity e) const override { return e.hasRequestPlaySound() && !e.hasDelayPlay(); }
    void Execute(AudioEntities requests) override {
        AudioEntity cursor = channels_.listener;
        for (AudioEntity request : requests) {
            // This refers into the request entity, so the request may be destroyed only after the
            // clip has been used.
            const engine::Ref<engine::AudioClip>& clip = request.requestPlaySound().value;
            const int index = cursor.soundChannelIndex().value;
            // An empty clip takes no channel and does not move the cursor, but its request is
            // still destroyed below.
            if (clip && index >= 0 && index < static_cast<int>(channels_.sounds.size())) {
                if (engine::AudioSource* channel =
                        channels_.sounds[static_cast<std::size_t>(index)].soundChannel().value.get())
                    Restart(*channel, clip, request.isLoop(), VolumeOf(request), PitchOf(request));
                // The cursor counts from 0 and goes from 15 back to 0. It moves on even if the
                // channel's source is gone, so one missing source cannot hold up the rotation.
                cursor.ReplaceSoundChannelIndex(index + 1 >= AudioConfig::SoundChannelsCount ? 0 : index + 1);
            }
            request.Destroy();
        }
    }
    Channels channels_;
};

// Stops every sound channel that holds the requested clip, so several overlapping plays of one
// sound end together.
class RequestStopPlaySoundListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlaySoundListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, AudioMatcher::RequestStopPlaySound.Added()), channels_(audio) {}

private:
    // An empty clip is refused because it would match the channels that hold no clip.
    bool Filter(AudioEntity e) const override {
        return e.hasRequestStopPlaySound() && static_cast<bool>(e.requestStopPlaySound().value);
    }
    void Execute(AudioEntities requests) override {
        for (AudioEntity request : requests)
            for (AudioEntity sound : channels_.sounds)
                if (engine::AudioSource* channel = sound.soundChannel().value.get())
                    if (channel->clip() == request.requestStopPlaySound().value)
                        channel->Stop();
    }
    Channels channels_;
};

// The click of the start, complete and restart buttons; it plays in the next pass.
class PlayButtonSoundReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    PlayButtonSoundReactSystem(InputContext& input, AudioContext& audio, const AudioConfig& config)
        : ReactiveSystem(input, InputMatcher::AnyOf({InputMatcher::ButtonStartGame, InputMatcher::ButtonCompleteGame,
                                                     InputMatcher::ButtonRestartGame})
                                    .Added()),
          audio_(audio),
          config_(config) {}

private:
    // Each press makes its own request, so two presses in one pass take two channels. With no
    // delay the game time is not read, hence the 0.0.
    void Execute(InputEntities presses) override {
        for (std::size_t i = 0; i < presses.size(); ++i)
            AudioConfig::CreateSound(audio_, config_.buttonSound, 0.0f, 0.0);
    }
    AudioContext& audio_;
    const AudioConfig& config_;
};

// The first ambient request of a pass plays; the rest of that pass are dropped.
class RequestPlayAmbientListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayAmbientListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, AudioMatcher::RequestPlayAmbient.Added()), channels_(audio) {}

private:
    bool Filter(AudioEntity e) const override {
        return e.hasRequestPlayAmbient() && static_cast<bool>(e.requestPlayAmbient().value);
    }
    void Execute(AudioEntities requests) override {
        AudioEntity request = requests.front();
        // The first ambient channel plays it.
        if (channels_.ambient.empty())
            return;
        // There is no test for the same clip here, unlike on the main track: asking again for the
        // ambience that is playing starts it from the beginning.
        if (engine::AudioSource* channel = channels_.ambient.front().ambientChannel().value.get())
            Restart(*channel, request.requestPlayAmbient().value, request.isLoop(), VolumeOf(request),
                    PitchOf(request));
    }
    Channels channels_;
};

// Stops the ambient channels that hold the requested clip; an empty clip is refused, as it would
// match a channel without one.
class RequestStopPlayAmbientListenerSystem final : public engine::ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlayAmbientListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, AudioMatcher::RequestStopPlayAmbient.Added()), channels_(audio) {}

private:
    bool Filter(AudioEntity e) const override {
        return e.hasRequestStopPlayAmbient() && static_cast<bool>(e.requestStopPlayAmbient().value);
    }
    void Execute(AudioEntities requests) override {
        for (AudioEntity request : requests)
            for (AudioEntity ambient : channels_.ambient)
                if (engine::AudioSource* channel = ambient.ambientChannel().value.get())
                    if (channel->clip() == request.requestStopPlayAmbient().value)
                        channel->Stop();
    }
    Channels channels_;
};

// Puts one more audio source on the holder, so all channels of a kind share one scene object. Play
// on awake is off so that a channel stays silent until Restart starts it; Restart also overwrites
// the loop flag given here.
engine::AudioSource& AddChannel(engine::SceneObject& holder, bool loop) {
    auto& source = holder.AddBehaviour<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    return source;
}

// The Volume matters for the main track: RequestFadeVolumeSystem passes over an entity without
// one, and the track would then never duck.
AudioEntity ChannelEntity(AudioContext& audio) {
    AudioEntity e = audio.CreateEntity();
    e.AddVolume(1.0f);
    e.AddPitch(1.0f);
    return e;
}

}  // namespace

namespace Audio {
namespace {

// Makes the channel objects and their entities in its constructor, so that the later systems find them.
class InitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    InitializeSystem(AudioContext& audio, engine::World& world);
    void Initialize() override {}
};

// Builds one root object with the listener and, below it, one object each for sounds, music and
// ambience. It does this in the constructor because the systems added after it look the channels
// up in their own constructors, before any Initialize call could help them.
InitializeSystem::InitializeSystem(AudioContext& audio, engine::World& world) {
    engine::SceneObject& root = world.CreateObject(AudioConfig::AudioListenerObjectName);
    root.AddBehaviour<engine::AudioListener>();
    AudioEntity listener = audio.CreateEntity();
    listener.AddAudioListener(engine::Ref<engine::SceneObject>(&root));
    // The two cursors start differently because one counts from 0 and the other from 1.
    listener.AddSoundChannelIndex(0);
    listener.AddSideMusicChannelIndex(1);

    engine::SceneObject& sounds = world.CreateObject(AudioConfig::SoundChannelsObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::SoundChannelsCount; ++i)
        ChannelEntity(audio).AddSoundChannel(engine::Ref<engine::AudioSource>(&AddChannel(sounds, false)));

    engine::SceneObject& music = world.CreateObject(AudioConfig::MusicChannelsObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::MusicChannelsCount; ++i) {
        AudioEntity e = ChannelEntity(audio);
        e.AddMusicChannel(engine::Ref<engine::AudioSource>(&AddChannel(music, false)));
        // The first music channel becomes the main track and the others side tracks, which is what
        // the wrap at MusicChannelsCount - 1 relies on.
        if (i == 0)
            e.isMainTrackMusic(true);
        else
            e.isSideTrackMusic(true);
    }

    engine::SceneObject& ambient = world.CreateObject(AudioConfig::AmbientChannelObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::AmbientChannelsCount; ++i)
        ChannelEntity(audio).AddAmbientChannel(engine::Ref<engine::AudioSource>(&AddChannel(ambient, true)));
}

}  // namespace
}  // namespace Audio

namespace {

// The systems that make music requests stand before the two that play them, so a theme or jingle
// starts in the pass that asks for it. The countdown also stands before the side track listener,
// so a new jingle's length is not shortened in the pass it starts.
class MusicGroupSystems final : public engine::ecs::Feature {
public:
    MusicGroupSystems(Contexts& contexts, const engine::FrameClock& clock, const AudioConfig& config) {
        Add<PlayMainTrackOnMainMenuListenerSystem>(contexts.state, contexts.audio, config);
        AddJingle(*this, "PlayMusicWinListenerSystem", contexts.state, StateMatcher::Victory, contexts.audio,
                  config.WinMusic());
        AddJingle(*this, "PlayMusicFailListenerSystem", contexts.state, StateMatcher::Defeat, contexts.audio,
                  config.FailMusic());
        Add<SideTrackClipLengthSystem>(contexts.audio, clock, config);
        Add<RequestPlayMainTrackMusicListenerSystem>(contexts.audio);
        Add<RequestPlaySideTrackMusicListenerSystem>(contexts.audio, config);
    }
};

// Play stands before stop: a clip asked to play and to stop in the same pass ends up silent.
class SoundsGroupSystems final : public engine::ecs::Feature {
public:
    SoundsGroupSystems(Contexts& contexts, const AudioConfig& config) {
        Add<RequestPlaySoundListenerSystem>(contexts.audio);
        Add<RequestStopPlaySoundListenerSystem>(contexts.audio);
        Add<PlayButtonSoundReactSystem>(contexts.input, contexts.audio, config);
    }
};

// As with the sounds, a stop request is served after a play request of the same pass and so wins.
class AmbientGroupSystems final : public engine::ecs::Feature {
public:
    explicit AmbientGroupSystems(AudioContext& audio) {
        Add<RequestPlayAmbientListenerSystem>(audio);
        Add<RequestStopPlayAmbientListenerSystem>(audio);
    }
};

}  // namespace

AudioSystems::AudioSystems(Contexts& contexts, engine::World& world, const AudioConfig& config) {
    const engine::FrameClock& clock = world.service<engine::FrameClock>();
    // Read once, when the list is built; a later change of the config's masterVolume does not
    // reach the mixer from here.
    world.service<engine::AudioSystem>().mixer().SetMasterVolume(config.masterVolume);
    // Has to stay first, as it creates the channels that the systems below look up while they are
    // being built.
    Add<Audio::InitializeSystem>(contexts.audio, world);
    // Running fades move before new requests are taken up, so a fade makes its first step in the
    // pass after it is set up.
    Add<FadeVolumeSystem>(contexts.audio);
    Add<RequestFadeVolumeSystem>(contexts.audio, clock);
    // Stands before the sounds group, so a sound whose time has come plays in the same pass.
    Add<DelayCounterRequestPlaySoundSystem>(contexts.audio, clock);
    Add<MusicGroupSystems>(contexts, clock, config);
    Add<SoundsGroupSystems>(contexts, config);
    Add<AmbientGroupSystems>(contexts.audio);
    // Comes last, after the listeners have had their turn at the pass's requests.
    Add<AudioCleanupSystems>(contexts.audio);
}
