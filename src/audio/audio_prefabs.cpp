/*
 * Builds the audio manager's object tree: a root carrying the manager and, below it, one child per
 * channel with its own source. The work happens when the returned template is called with a
 * parent, so the theme is loaded then and not when the template is made. The channels are handed
 * to the manager in the order music, effects.
 */
#include "audio/audio_prefabs.h"

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/channel.h"
#include "platform/audio/audio.h"
#include "platform/services/resources.h"

namespace zorvani {
namespace {

// The source starts idle; its channel decides from the stored switch whether it plays.
Channel* AddChannel(zv::Transform* parent, std::string name, ChannelType type, bool playOnAwake,
                    std::shared_ptr<const zv::AudioClip> clip) {
    zv::GameObject* go = zv::GameObject::Create(std::move(name), parent);
    auto* source = go->AddComponent<zv::AudioSource>();
    source->set_playOnAwake(false);
    // One flag drives both looping and self-starting: the music passes true, while the effects
    // pass false and end after one run.
    source->set_loop(playOnAwake);
    source->set_clip(std::move(clip));
    auto* channel = go->AddComponent<Channel>();
    channel->_channelType = type;
    channel->_playOnAwake = playOnAwake;
    return channel;
}

}  // namespace

zv::Prefab AudioManagerPrefab() {
    return [](zv::Transform* parent) {
        zv::GameObject* root = zv::GameObject::Create("AudioManager", parent);
        auto* manager = root->AddComponent<AudioManager>();
        auto theme = zv::Resources::Load<zv::AudioClip>(MUSIC_THEME_PATH);
        manager->channels = {
            AddChannel(root->transform(), "MusicChannel", ChannelType::Music, true,
                       std::move(theme)),
            AddChannel(root->transform(), "SoundChannel", ChannelType::Sound, false, nullptr),
        };
        return root;
    };
}

}  // namespace zorvani
