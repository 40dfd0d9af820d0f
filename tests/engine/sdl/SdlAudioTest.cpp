/*
 * Runs the SDL audio back end without real sound hardware. The first test hands a device to the
 * AudioSystem, plays effects and looping music through AudioSources, and lets frames and real time
 * pass so that SDL's mixing can advance the track. The second asks for a driver that doesn't exist
 * and checks that creation reports why, and that the silent back end takes over with a single log
 * line.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioBackend.h"

using namespace engine;

TEST(SdlAudioTest, PlaysEffectsAndPitchedMusicOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string reason;
    auto device = SdlAudioBackend::Create(reason);
    ASSERT_TRUE(device) << reason;
    // Ownership moves to the AudioSystem below, so the plain pointer for reading the music
    // position must be taken first.
    SdlAudioBackend* sdl = device.get();
    Engine engine;
    AudioSystem::Install(std::move(device));

    auto* go = GameObject::Create("Sound Center");
    auto* effects = go->AddComponent<AudioSource>();
    effects->clip = Synth::Make("click", {.wave = Waveform::Square, .frequency = 880, .seconds = 0.05f});
    effects->Play();
    effects->pitch = 2.0f;  // a pitched copy of the chunk
    effects->PlayOneShot(Synth::Make("ding", {.seconds = 0.1f}));
    auto* music = go->AddComponent<AudioSource>();
    music->isMusic = true;
    music->loop = true;
    music->pitch = 1.5f;
    music->clip = Synth::Make("bg_lobby", {.wave = Waveform::Triangle, .frequency = 220, .seconds = 1.0f});
    music->Play();
    // Twenty delays of 16 ms are at least 320 ms of real time, longer than both effects, so only
    // the looping music is still playing.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kTicksPerSecond / 60);
        SDL_Delay(16);
    }
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(effects->isPlaying());
    // The hook mixed part of the track (it loops, so wrapped positions stay inside it).
    EXPECT_GT(sdl->musicPosition(), 0.0);
    EXPECT_LT(sdl->musicPosition(), 1.0);
    music->Stop();
    engine.Frame(kTicksPerSecond / 60);
}

TEST(SdlAudioTest, AnUnknownDriverGivesAReasonAndFallsBackToSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string reason;
    EXPECT_FALSE(SdlAudioBackend::Create(reason));
    EXPECT_FALSE(reason.empty());

    std::vector<std::string> lines;
    auto id =
        Log::messageReceived().Add([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
    auto backend = SdlAudioBackend::CreateOrSilent();
    // The listener refers to the local lines, so it is removed before they go out of scope.
    Log::messageReceived().Remove(id);
    EXPECT_TRUE(dynamic_cast<SilentAudioBackend*>(backend.get()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Audio: no sound device (" + reason + "); running silent");
}
