/*
 * Checks the components that play clips: a controller that loads voices by name, one that looks
 * clips up by id, and the click of a button. Tests build the objects, step the world where
 * start-up work is needed, call the players and then read the recorder's events or the captured
 * log. One-shots are compared as "source:clip" strings, so a check covers both the clip and the
 * AudioSource it played on. Voices exist for two languages, and clip length tells them apart where
 * the language matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/basic_sound_controller.h"
#include "audio/sound_scene_controller.h"
#include "audio/trigger_sound.h"
#include "localization/localization_manager.h"
#include "platform/ui/button.h"
#include "sound_fixture.h"

namespace zorvani::testing {
namespace {

using Strings = std::vector<std::string>;

class SoundPlayersTest : public SoundTest {
  protected:
    SoundPlayersTest() {
        // Voices "one" and "three" get a 0.5 s file in both languages. "two" gets none here, and
        // the missing-voice test depends on that gap.
        for (const char* language : {"English", "Spanish"})
            for (const char* voice : {"one", "three"})
                WriteClip(std::string("Audio/Voices/") + language + "/" + voice, 0.5f);
    }

    // The object's name is what the recorder reports as the event's source, so sources within one
    // test need different names.
    zv::AudioSource* Source(const std::string& name) {
        auto* source = zv::GameObject::Create(name)->AddComponent<zv::AudioSource>();
        source->set_playOnAwake(false);
        return source;
    }

    // A controller as a scene builds it: fields set before it wakes.
    zv::Ref<BasicSoundController> Controller(std::vector<std::string> names) {
        // The guard ends when this function returns, and the controller wakes then. A test can
        // still change a field between this call and its first Step(), as some do.
        zv::Ref<BasicSoundController> controller;
        zv::World::BuildGuard guard(world);
        controller = zv::GameObject::Create("GameSounds")->AddComponent<BasicSoundController>();
        controller->_gameAudioSource = Source("GameSource");
        controller->_effectSource = Source("EffectSource");
        controller->_soundCorrect = Clip("Audio/Sfx/pop");
        controller->_soundIncorrect = Clip("Audio/Sfx/click");
        // The order is the reverse of the two fields above: index 0 is click and index 1 is pop.
        // The effect tests count on it.
        controller->_effects = {Clip("Audio/Sfx/click"), Clip("Audio/Sfx/pop")};
        controller->_filesNamesToSearch = std::move(names);
        return controller;
    }

    // The language list and the stored choice are written before the manager is created, so both
    // are there when it wakes. A failed ASSERT leaves this helper but not the calling test, which
    // carries on without a manager.
    void StartLocalization(const std::string& storedLanguage) {
        std::filesystem::path file = assets.path() / "Localization/Languages.json";
        zv::CreateDirectories(file.parent_path());
        ASSERT_TRUE(zv::WriteFileAtomic(
            file, nlohmann::json{{"Languages", {"English", "Spanish"}}}.dump()));
        zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, storedLanguage);
        zv::World::BuildGuard guard(world);
        zv::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }

    // The folder each one-shot came from, told apart by the clip's source object.
    std::vector<std::string> OneShots() const {
        // Keeps PlayOneShot events in the order they were recorded. Plain Play and Stop events are
        // left out, so an empty result does not mean that nothing played.
        std::vector<std::string> out;
        for (const zv::AudioEvent& e : recorder->Events())
            if (e.kind == Kind::PlayOneShot) out.push_back(e.source + ":" + e.clip);
        return out;
    }
};

TEST_F(SoundPlayersTest, AMissingVoiceKeepsTheListAlignedWithItsNames) {
    zv::Ref<BasicSoundController> sounds = Controller({"one", "two", "three"});
    Step();
    ASSERT_EQ(sounds->soundsLoads().size(), 3u);
    EXPECT_TRUE(sounds->soundsLoads()[0]);
    EXPECT_FALSE(sounds->soundsLoads()[1]);
    EXPECT_TRUE(Logged("Audio/Voices/English/two"));

    // Index 2 is the last valid slot and holds "three". Index 1 is the empty slot, 3 is one past
    // the end and -1 is below the start, so of the four calls one leaves an event.
    sounds->PlaySoundOfListByIndex(2);
    sounds->PlaySoundOfListByIndex(1);
    sounds->PlaySoundOfListByIndex(3);
    sounds->PlaySoundOfListByIndex(-1);
    EXPECT_EQ(OneShots(), (Strings{"GameSource:three"}));
}

TEST_F(SoundPlayersTest, VoicesComeFromTheCurrentLanguageReadWhenTheSceneStarts) {
    // Replaces the fixture's 0.5 s Spanish file before anything loads it. From here 0.25 s means
    // Spanish and 0.5 s means English.
    WriteClip("Audio/Voices/Spanish/one", 0.25f);
    StartLocalization("Spanish");
    zv::Ref<BasicSoundController> sounds = Controller({"one"});
    Step();
    ASSERT_TRUE(sounds->soundsLoads()[0]);
    EXPECT_FLOAT_EQ(sounds->soundsLoads()[0]->length(), 0.25f)
        << "the Spanish clip, not the English one";

    LocalizationManager::Instance->ChangeLanguage("English");
    Step();
    EXPECT_FLOAT_EQ(sounds->soundsLoads()[0]->length(), 0.25f)
        << "a change mid-scene reloads nothing";
    EXPECT_FLOAT_EQ(sounds->LoadAudioFromName("one")->length(), 0.5f)
        << "a new load follows the language";
}

TEST_F(SoundPlayersTest, WithoutLocalizationVoicesAreEnglish) {
    EXPECT_EQ(VoiceLanguage(), "English");
    zv::Ref<BasicSoundController> sounds = Controller({});
    // The path names no language, while the fixture writes "three" under language folders, so the
    // load has to add the language itself.
    sounds->Path = "Audio/Voices/";
    EXPECT_TRUE(sounds->LoadAudioFromName("three"));
    Step();
    // Starting with no names leaves the list empty, and the clip loaded by hand above is returned
    // without being added to it.
    EXPECT_TRUE(sounds->soundsLoads().empty());
}

TEST_F(SoundPlayersTest, OneShotsOverlapOnTheirOwnSources) {
    zv::Ref<BasicSoundController> sounds = Controller({"one"});
    Step();
    sounds->PlayCorrect();
    sounds->PlayError();
    sounds->PlayEffectByIndex(1);
    sounds->PlaySoundOfListByIndex(0);
    EXPECT_EQ(OneShots(), (Strings{"GameSource:pop", "GameSource:click", "EffectSource:pop",
                                   "GameSource:one"}));
    EXPECT_EQ(Count(Kind::Stop), 0) << "nothing cuts what already plays";

    // Cleared so that the last check covers just the calls below. With two effects, index 2 is the
    // first one out of range: it logs and plays nothing. Fetching a clip by index plays nothing
    // either.
    recorder->Clear();
    sounds->PlayEffectByIndex(2);
    EXPECT_EQ(sounds->GetAudioClipFromEffects(-1), nullptr);
    EXPECT_TRUE(Logged("BasicSoundController: no effect at index 2"));
    EXPECT_EQ(sounds->GetAudioClipFromEffects(0)->name(), "click");
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(SoundPlayersTest, DelayedVoicePlaysAfterItsTime) {
    zv::Ref<BasicSoundController> sounds = Controller({"one"});
    Step();
    sounds->PlaySoundOfListByIndexWithDelay(0, 0.5f);
    // The two waits add up to 0.55 s, so the 0.5 s delay is checked 0.05 s before and 0.05 s after
    // it is due.
    StepSeconds(0.45f);
    EXPECT_TRUE(OneShots().empty());
    StepSeconds(0.1f);
    EXPECT_EQ(OneShots(), (Strings{"GameSource:one"}));
}

TEST_F(SoundPlayersTest, ControllerWithoutSourcesSaysSo) {
    zv::Ref<BasicSoundController> sounds = Controller({"one"});
    // Cleared after the controller woke and before its first step, so the null source is met when
    // a sound is asked for. The effect source stays set but must not be used instead.
    sounds->_gameAudioSource.reset();
    Step();
    sounds->PlayCorrect();
    sounds->PlaySoundOfListByIndex(0);
    EXPECT_TRUE(Logged("BasicSoundController: no audio source for the success sound"));
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(SoundPlayersTest, SceneControllersPublishThemselvesUntilDestroyed) {
    zv::Ref<BasicSoundController> first = Controller({});
    zv::Ref<BasicSoundController> second = Controller({});
    // Instance is already set when Controller() returns, with no step between, and the newer
    // controller replaces the older.
    EXPECT_EQ(BasicSoundController::Instance.get(), second.get());
    // Instance points to the second controller by now, so the first may clear it on its way out
    // only if it still points to itself.
    zv::DestroyImmediate(first->gameObject());
    EXPECT_EQ(BasicSoundController::Instance.get(), second.get())
        << "an older one going leaves the live one";
    zv::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(BasicSoundController::Instance);

    auto* byId = zv::GameObject::Create("ById")->AddComponent<SoundSceneController>();
    EXPECT_EQ(SoundSceneController::Instance.get(), byId);
    zv::DestroyImmediate(byId->gameObject());
    EXPECT_FALSE(SoundSceneController::Instance);
}

TEST_F(SoundPlayersTest, SoundSceneControllerPlaysClipsById) {
    // Declared outside the block because the block's end releases the guard and wakes the
    // controller. The duplicate id is logged at that moment, so it can be checked without a step.
    SoundSceneController* byId = nullptr;
    {
        zv::World::BuildGuard guard(world);
        byId = zv::GameObject::Create("ById")->AddComponent<SoundSceneController>();
        byId->_audioSource = Source("Voice");
        // The first entry for an id wins: Colors_red stays pop and the third entry's click is
        // dropped, which is why both red calls below give "Voice:pop".
        byId->_sounds = {{"Colors_red", Clip("Audio/Sfx/pop")},
                         {"Colors_blue", Clip("Audio/Sfx/click")},
                         {"Colors_red", Clip("Audio/Sfx/click")}};
    }
    EXPECT_TRUE(Logged("SoundSceneController: sound id Colors_red is registered twice"));
    byId->PlaySound("Colors_red");
    byId->PlaySound("Colors_blue");
    byId->PlaySound("Colors_red");
    byId->PlaySound("Colors_green");
    EXPECT_EQ(OneShots(), (Strings{"Voice:pop", "Voice:click", "Voice:pop"}));
    EXPECT_TRUE(Logged("SoundSceneController: no sound with id Colors_green"));
}

TEST_F(SoundPlayersTest, EveryButtonPressClicksThroughTheSoundChannel) {
    StartAudio();
    zv::Button* button = nullptr;
    {
        zv::World::BuildGuard guard(world);
        button = zv::GameObject::CreateUI("Play", nullptr)->AddComponent<zv::Button>();
        button->gameObject()->AddComponent<ButtonTriggerSound>();
    }
    // Drops whatever was recorded while the scene was built, so the trace holds the two presses
    // alone.
    recorder->Clear();
    button->Press();
    button->Press();
    // The click uses Play on one shared source, not a one-shot. The second press comes with no
    // step between, while the first click still sounds, and so stops it before playing again.
    EXPECT_EQ(Trace(), (Strings{"Play click", "Stop click", "Play click"}));
    for (const zv::AudioEvent& e : recorder->Events()) EXPECT_EQ(e.source, "SoundChannel");

    zv::GameObject::Create("NoButton")->AddComponent<ButtonTriggerSound>();
    EXPECT_TRUE(Logged("ButtonTriggerSound on NoButton has no Button to listen to"));
}

}  // namespace
}  // namespace zorvani::testing
