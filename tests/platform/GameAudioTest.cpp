/*
 * Checks game audio from the calls the game makes down to what a silent backend says is sounding.
 * MusicControl is a single lasting controller that plays music and hands effects to a pool of 50
 * sources, while SoundCenter layers one-shots on numbered channels. Both obey the mute flag and
 * the switches in GameBean, which are read from the saved preferences when MusicControl is
 * created. Tests therefore change the switches after the first call to Instance, and change the
 * saved values before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "support/TempDir.h"
#include "support/game/GameTestFixture.h"
#include "support/game/SoundCenterClips.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

namespace {

class GameAudioTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }

    // The cast is unchecked: it relies on the test engine running with the silent backend, which
    // keeps a table of voices in place of real output.
    static engine::SilentAudioBackend& Heard() {
        return static_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get()->backend());
    }
    // Effects now sounding with this clip.
    static int Voices(const AudioClipPtr& clip) {
        int n = 0;
        for (const auto& [id, sound] : Heard().voices()) n += sound.clip == clip;
        return n;
    }
    static int Voices() { return static_cast<int>(Heard().voices().size()); }
    // Null while no music is sounding. The clip set on the controller's own source can differ from
    // this, as the test with music off shows.
    static AudioClipPtr Music() { return Heard().music().clip; }
    // Builds a short clip that no game table knows, so a test can choose its length and recognise
    // it by pointer.
    static AudioClipPtr Tone(const char* name, float seconds = 0.1f) {
        engine::Tone t;
        t.seconds = seconds;
        return engine::Synth::Make(name, t);
    }
};

TEST_F(GameAudioTest, InstanceIsOneControllerKeptAcrossSceneLoads) {
    // The saved value has to be in place before the first Instance call, which loads it. The
    // GameBean values start out opposite to the expected ones, so the checks below prove that both
    // were overwritten.
    engine::PlayerPrefs::SetInt("isSoundOn", 0);
    GameBean::isSoundOn = 1;
    GameBean::isMusicOn = 0;

    MusicControl* mc = MusicControl::Instance();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(MusicControl::Instance(), mc);
    EXPECT_EQ(mc->gameObject()->name, "MusicControl");
    EXPECT_EQ(GameBean::isSoundOn, 0);  // read from the store
    EXPECT_EQ(GameBean::isMusicOn, 1);  // missing: on
    EXPECT_FLOAT_EQ(mc->soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(mc->musicVolume, 0.6f);
    ASSERT_TRUE(mc->c_music);
    ASSERT_TRUE(mc->sPlay);
    ASSERT_EQ(mc->sPlay->SoundSourceList.size(), 50u);
    for (const auto& s : mc->sPlay->SoundSourceList) {
        EXPECT_EQ(s->clip, nullptr);
        EXPECT_FLOAT_EQ(s->volume, 0.5f);
        EXPECT_FALSE(s->loop);
    }

    // The new scene builds nothing, so a controller found after the load must be the old one
    // carried over, and the pointer comparison confirms it.
    engine::SceneManager::Register("Elsewhere", [](engine::SceneBuildContext&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    eng->RunFrames(2);
    EXPECT_EQ(MusicControl::Instance(), mc);
}

TEST_F(GameAudioTest, ASavedSwitchThatIsNeitherOnNorOffIsReportedAndCountsAsOff) {
    engine::PlayerPrefs::SetInt("isMusicOn", 7);
    MusicControl* mc = MusicControl::Instance();
    // The odd value is kept as it was read and reported once. Music plays only for a proper on
    // value, so the request below leaves the backend silent.
    EXPECT_EQ(GameBean::isMusicOn, 7);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("isMusicOn"), std::string::npos);
    mc->playMusic(MusicName::bg_lobby);
    EXPECT_EQ(Music(), nullptr);
}

TEST_F(GameAudioTest, EveryNamedSoundAndTrackPlaysItsGeneratedClip) {
    MusicControl* mc = MusicControl::Instance();
    for (int i = 0; i < SoundNameCount; ++i) {
        auto name = static_cast<SoundName>(i);
        SCOPED_TRACE(std::string(SoundNameText(name)));
        AudioClipPtr clip = MusicControl::clipFor(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), SoundNameText(name));
        // This sound has no case in playSound and is only played as a loop, so it goes through the
        // looping call with its clip.
        if (name == SoundName::skill_backTime)
            mc->playSoundLoop(clip, 1.0f);
        else
            mc->playSound(name);
        // No frames run in this loop, so the earlier sounds are still playing and each holds a
        // source. Counting by clip keeps them out of the result.
        EXPECT_EQ(Voices(clip), 1);
    }
    for (int i = 0; i < MusicNameCount; ++i) {
        auto name = static_cast<MusicName>(i);
        SCOPED_TRACE(std::string(MusicNameText(name)));
        mc->playMusic(name);
        ASSERT_NE(Music(), nullptr);
        EXPECT_EQ(Music(), MusicControl::clipFor(name));
        EXPECT_EQ(Music()->name(), MusicNameText(name));
        EXPECT_TRUE(Heard().music().mix.loop);
    }
    eng->Instantiate(SoundCenter::MakePrefab());
    SoundCenter* sc = SoundCenter::Find();
    ASSERT_NE(sc, nullptr);
    // Walks a list of pointers to members, so each clip field of the SoundCenter is read through
    // the same code and the list decides what is covered.
    for (AudioClipPtr SoundCenter::*field : game_test::kSoundCenterClips) {
        const AudioClipPtr& clip = sc->*field;
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        EXPECT_TRUE(sc->playOneShot(3, clip));
        EXPECT_EQ(Voices(clip), 1);
    }
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Without the build's sound files every name still resolves: to nothing, reported once, so nothing plays.
TEST_F(GameAudioTest, AMissingSoundFileIsReportedByNameAndPlaysNothing) {
    engine::testing_support::TempDir empty;
    // Both roots point to an empty folder before the controller exists, so neither shipped nor
    // generated sound files can be found by the lookups that follow.
    engine::Assets::SetRoot(empty.path());
    engine::Assets::SetGeneratedRoot(empty.path());
    MusicControl* mc = MusicControl::Instance();
    mc->playSound(SoundName::ui_click);
    mc->playSound(SoundName::ui_click);
    mc->playMusic(MusicName::bg_lobby);
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(Music(), nullptr);
    // Counts the errors that name the file in quotes. Including the quotes keeps a longer path
    // that merely ends in the same name from matching.
    auto mentions = [&](const std::string& file) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find("'" + file + "'") != std::string::npos; });
    };
    EXPECT_EQ(mentions("audio/ui_click.wav"), 2);  // the asset miss and the clip it leaves silent, once
    EXPECT_EQ(mentions("audio/bg_lobby.wav"), 2);
    // A SoundCenter takes its clips when it is constructed, so a temporary one is enough to see
    // that the missing file leaves the field null.
    EXPECT_EQ(SoundCenter().Win, nullptr);
}

TEST_F(GameAudioTest, ARegisteredClipReplacesTheGeneratedOneEvenAfterItWasUsed) {
    MusicControl* mc = MusicControl::Instance();
    // Looking the clip up first makes sure the generated one has already been handed out, so the
    // later registration has to win over an earlier result.
    AudioClipPtr generated = MusicControl::clipFor(SoundName::ui_click);
    ASSERT_NE(generated, nullptr);
    AudioClipPtr real = Tone("ui_click");
    engine::AudioClips::Register("ui_click", real);
    EXPECT_EQ(MusicControl::clipFor(SoundName::ui_click), real);
    mc->playSound(SoundName::ui_click);
    EXPECT_EQ(Voices(real), 1);
    EXPECT_EQ(Voices(generated), 0);

    AudioClipPtr win = Tone("Win");
    engine::AudioClips::Register("Win", win);
    // The clip is registered before this SoundCenter is constructed. One built earlier would
    // already hold its own pointer.
    EXPECT_EQ(SoundCenter().Win, win);
}

// Master mute and the sound switch each silence every effect.
TEST_F(GameAudioTest, EffectsStaySilentWhileMutedOrSoundIsOff) {
    struct Case {
        bool mute;
        int soundOn;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.mute ? "muted" : "sound off");
        MusicControl* mc = MusicControl::Instance();
        eng->Instantiate(SoundCenter::MakePrefab());
        SoundCenter* sc = SoundCenter::Find();
        // Set after Instance, because creating the controller reads the switches from the store
        // and would overwrite the sound switch.
        MusicControl::isMute = c.mute;
        GameBean::isSoundOn = c.soundOn;

        mc->playSound(SoundName::ui_click);
        // The two forms are tested apart: one takes a channel number and the other any source, and
        // each has to respect the mute and the switch by itself.
        EXPECT_FALSE(sc->playOneShot(4, sc->Win));
        EXPECT_FALSE(SoundCenter::playOneShot(sc->channel(0), sc->Player_throw_ball));
        EXPECT_EQ(Voices(), 0);

        GameObject::Destroy(mc->gameObject());
        GameObject::Destroy(sc->gameObject());
        // Destruction is deferred until this flush. Without it the next pass could still find the
        // old controller and center instead of making new ones.
        eng->FlushDestroyed();
        // The flag is static and outlives the controller, so it is cleared by hand before the next
        // case.
        MusicControl::isMute = false;
    }
}

TEST_F(GameAudioTest, LoopedSoundsArePreparedButSilentWithSoundOff) {
    MusicControl* mc = MusicControl::Instance();
    GameBean::isSoundOn = 0;
    AudioClipPtr back = MusicControl::clipFor(SoundName::skill_backTime);

    // With sound off the call still returns a source with clip, loop and volume filled in, but
    // does not start it. Null is kept for the case where no source is free.
    AudioSource* loop = mc->playSoundLoop(back, 1.0f);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->clip, back);
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 1.0f);
    EXPECT_FALSE(loop->isPlaying());
    AudioSource* once = mc->playSound(back);
    ASSERT_NE(once, nullptr);
    EXPECT_FALSE(once->loop);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(Voices(), 0);

    // Prepared sources start when the caller plays them, once sound is back on.
    GameBean::isSoundOn = 1;
    // This call only prepares a source, even with sound on. Starting it is the caller's part,
    // which is why it is not playing until Play is called.
    AudioSource* prepared = mc->getAudioSourceLoop(MusicControl::clipFor(SoundName::sfx_xieziMove));
    ASSERT_NE(prepared, nullptr);
    EXPECT_TRUE(prepared->loop);
    EXPECT_FALSE(prepared->isPlaying());
    prepared->Play();
    eng->RunFrames(120);  // longer than the clip: it loops
    EXPECT_TRUE(prepared->isPlaying());
}

TEST_F(GameAudioTest, TheLoopingBackTimeSoundHasNoCaseInPlaySound) {
    MusicControl* mc = MusicControl::Instance();
    mc->playSound(SoundName::skill_backTime);
    // The count is one past the last valid name. It is reported as an error, while the looping
    // sound above is passed over without one, which makes one error in total.
    mc->playSound(static_cast<SoundName>(SoundNameCount));
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(errors.size(), 1u);  // the number outside the list
}

TEST_F(GameAudioTest, The51stSimultaneousSoundIsDropped) {
    MusicControl* mc = MusicControl::Instance();
    AudioClipPtr clip = Tone("long", 0.5f);
    // Fifty different pointers prove that a busy source is not taken again. Null would also count
    // as an entry, so it is ruled out separately.
    std::set<AudioSource*> used;
    for (int i = 0; i < 50; ++i) used.insert(mc->playSound(clip));
    EXPECT_EQ(used.size(), 50u);
    EXPECT_EQ(used.count(nullptr), 0u);
    EXPECT_EQ(mc->playSound(clip), nullptr);
    // The looping call draws on the same pool, so it also returns null when full. The named sound
    // after it is dropped quietly and the voice count stays at 50.
    EXPECT_EQ(mc->playSoundLoop(clip, 1.0f), nullptr);
    mc->playSound(SoundName::ui_click);
    EXPECT_EQ(Voices(), 50);

    // A source that falls idle is the one taken next, whichever it is.
    AudioSource* third = mc->sPlay->SoundSourceList[2].get();
    third->Stop();
    // The source at index 2 is the only idle one, so it must be the one returned. Once all have
    // ended, the search starts at the front again and returns index 0.
    EXPECT_EQ(mc->playSound(clip), third);

    eng->RunFrames(60);  // every sound has ended
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(mc->playSound(clip), mc->sPlay->SoundSourceList[0].get());
}

TEST_F(GameAudioTest, PlayMusicWithMusicOffChangesTheTrackWithoutStartingIt) {
    MusicControl* mc = MusicControl::Instance();
    mc->playMusic(MusicName::bg_lobby);
    ASSERT_EQ(Music(), MusicControl::clipFor(MusicName::bg_lobby));
    EXPECT_FLOAT_EQ(Heard().music().mix.volume, 0.6f);

    GameBean::isMusicOn = 0;
    // Asking for a new track with the switch off does two things: it stops the old track and puts
    // the new clip on the source. The clip then waits there for a later start.
    mc->playMusic(MusicName::bg_chapter3);
    EXPECT_EQ(Music(), nullptr);  // the lobby track stopped
    EXPECT_EQ(mc->c_music->clip, MusicControl::clipFor(MusicName::bg_chapter3));
    mc->resamePlayMusic();
    EXPECT_EQ(Music(), nullptr);

    // The form without a name starts whatever clip the source holds and skips the switch, so music
    // sounds here although isMusicOn is still 0.
    mc->playMusic();  // no switch test
    EXPECT_EQ(Music(), MusicControl::clipFor(MusicName::bg_chapter3));

    // Muted: the track does not even change.
    MusicControl::isMute = true;
    // Mute is tested before the clip is changed, unlike the switch, so the source keeps the
    // chapter 3 track.
    mc->playMusic(MusicName::loading);
    EXPECT_EQ(mc->c_music->clip, MusicControl::clipFor(MusicName::bg_chapter3));
}

TEST_F(GameAudioTest, MusicPausesResumesStopsAndFollowsTheGameSpeed) {
    MusicControl* mc = MusicControl::Instance();
    mc->playMusic(MusicName::bg_chapter1);
    eng->RunFrames(30);
    float at = mc->c_music->time();
    EXPECT_GT(at, 0.0f);

    mc->pauseMusic();
    EXPECT_TRUE(Heard().music().mix.paused);
    // These frames pass while the music is paused. If the position moved on during the pause, the
    // comparison with the saved time would fail.
    eng->RunFrames(30);
    mc->resamePlayMusic();
    EXPECT_FALSE(Heard().music().mix.paused);
    EXPECT_FLOAT_EQ(mc->c_music->time(), at);  // resumed where it paused

    mc->setMusicSpeed(0.5f);
    // The new speed is read from the backend after one frame has run, where it shows up as the
    // pitch of the music.
    eng->RunFrames(1);
    EXPECT_FLOAT_EQ(Heard().music().mix.pitch, 0.5f);

    mc->stopMusic();
    EXPECT_EQ(Music(), nullptr);
    // The same call serves both cases: after a pause it goes on from the saved position, and after
    // a stop it begins the clip again at 0.
    mc->resamePlayMusic();  // from the start of the same track
    EXPECT_EQ(Music(), MusicControl::clipFor(MusicName::bg_chapter1));
    EXPECT_FLOAT_EQ(mc->c_music->time(), 0.0f);
}

TEST_F(GameAudioTest, SoundCenterLayersOneShotsOnItsNumberedChannels) {
    eng->Instantiate(SoundCenter::MakePrefab());
    SoundCenter* sc = SoundCenter::Find();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->gameObject()->name, "Sound Center");
    for (int i = 0; i < SoundCenter::channelCount; ++i) {
        // The path names a child of the center, so this checks both the naming and that channel i
        // belongs to the object numbered i.
        GameObject* channel = GameObject::Find("Sound Center/SC " + std::to_string(i));
        ASSERT_NE(channel, nullptr) << i;
        EXPECT_EQ(sc->channel(i), channel->GetComponent<AudioSource>());
    }

    // Both one-shots use channel 4 with no frame between them. Each must have a voice of its own,
    // which would not hold if a channel could carry just one sound.
    EXPECT_TRUE(sc->playOneShot(4, sc->Start_of_game));
    EXPECT_TRUE(sc->playOneShot(4, sc->Win));  // over the first, not instead of it
    EXPECT_EQ(Voices(sc->Start_of_game), 1);
    EXPECT_EQ(Voices(sc->Win), 1);
    EXPECT_TRUE(sc->channel(4)->isPlaying());

    sc->Lose = nullptr;
    EXPECT_FALSE(sc->playOneShot(4, sc->Lose));
    // Clears earlier reports so that the count covers only the next call. The channel count is one
    // past the last index, so it is refused with a single error.
    errors.clear();
    EXPECT_FALSE(sc->playOneShot(SoundCenter::channelCount, sc->Win));
    EXPECT_EQ(errors.size(), 1u);

    // A marble's own source.
    GameObject* marble = GameObject::Create("ball");
    auto* own = marble->AddComponent<AudioSource>();
    EXPECT_TRUE(SoundCenter::playOneShot(own, sc->Bonus_fire_ball));
    EXPECT_EQ(Voices(sc->Bonus_fire_ball), 1);
    // A missing source is an accepted input: the call returns false and plays nothing, so callers
    // may pass an object's source without testing it first.
    EXPECT_FALSE(SoundCenter::playOneShot(nullptr, sc->Bonus_fire_ball));
}

TEST_F(GameAudioTest, SoundCenterPlaysItsMusicClipOnlyWhenSetAndMusicIsOn) {
    AudioClipPtr tune = Tone("tune", 2.0f);
    struct Case {
        const char* what;
        bool withMusic;
        int musicOn;
        bool heard;
    };
    for (Case c :
         {Case{"no clip", false, 1, false}, Case{"music off", true, 0, false}, Case{"played", true, 1, true}}) {
        SCOPED_TRACE(c.what);
        GameBean::isMusicOn = c.musicOn;
        // The builder sets the clip after the center is created but before any frame runs, so it
        // is in place when the first frame starts the music.
        GameObject* go = eng->Instantiate([&](engine::Transform* parent) {
            GameObject* center = SoundCenter::Create(parent);
            if (c.withMusic) center->GetComponent<SoundCenter>()->Music = tune;
            return center;
        });
        eng->RunFrames(1);
        // The tune is looked for among the effect voices, not on the music track, because
        // SoundCenter plays it through a source of its own.
        EXPECT_EQ(Voices(tune), c.heard ? 1 : 0);
        GameObject::Destroy(go);
        // Removes the center at once, so a tune still sounding from this case cannot be counted in
        // the next.
        eng->FlushDestroyed();
    }
}

}  // namespace
