/*
 * Assembles the playable xylophone and wires its parts together by setting component fields.
 * BuildXilofonScene loads the data, creates the manager with one sound source per note, then has
 * the game frame call back to put keys, note figures and controls on its canvas, and finally binds
 * sources, keys and panels to the manager. Instrument, play and stop buttons look up the manager
 * when tapped; the song panel and win flow use Refs that are tested first. Order carries meaning:
 * note values index keys, pictures and sources, and later canvas children lie over earlier ones.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "app_shell/game_frame.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "common_ui/congratulations.h"
#include "common_ui/panel_animation.h"
#include "common_ui/toggle_button.h"
#include "common_ui/ui_builders.h"
#include "common_ui/win_panel.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "xylophone/musical_note.h"
#include "xylophone/scenes/song_panel.h"
#include "xylophone/scenes/xylophone_scenes.h"
#include "xylophone/xilofon_manager.h"
#include "xylophone/xilofon_ui.h"
#include "xylophone/xilofone_key.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* ART = "Games/Xylophone/";

// The keys stand side by side, longest (Do) on the left, on the frame's two rails.
constexpr float KEY_Y = -95.f;
constexpr float KEY_WIDTH = 104.f;
// Leaves 20 between the bars but only 6 between the hit rectangles, which are 14 wider than the
// bars.
constexpr float KEY_STEP = 124.f;
constexpr float LONGEST_KEY = 380.f;
constexpr float KEY_SHORTENING = 18.f;
constexpr Vector2 FRAME_SIZE{1060.f, 440.f};

constexpr float TOP_ROW_Y = 260.f;
constexpr float INSTRUMENT_SIZE = 130.f;
constexpr float INSTRUMENT_STEP = 140.f;
// Toggles run right from here at -300, -160, -20 and 120. Four fit: the next place, 260, lies
// within the songs button, whose left edge is at 255.
constexpr float FIRST_INSTRUMENT_X = -300.f;
constexpr Vector2 SONGS_BUTTON{330.f, TOP_ROW_Y};
constexpr Vector2 PLAY_BUTTON{500.f, TOP_ROW_Y};
constexpr float ROUND_BUTTON = 150.f;
constexpr Vector2 TITLE_PLACE{0.f, 160.f};
constexpr Vector2 TITLE_SIZE{640.f, 80.f};

// Indexed by the note's value, so the order must follow XilofonEnumNotes.
constexpr std::array<const char*, XILOFON_NOTE_COUNT> KEY_PICTURES{
    "KeyDo", "KeyRe", "KeyMi", "KeyFa", "KeySol", "KeyLa", "KeySi", "KeyDo2"};
// Each name stands for two sprites: "Quaver" loads "NoteQuaverShape" and "NoteQuaverBase".
constexpr std::array<const char*, 4> NOTE_SHAPES{"Quaver", "Crotchet", "BeamedPair", "TrebleClef"};

std::string Art(std::string_view name) {
    std::string path(ART);
    path += name;
    return path;
}

// Runs from 380 for key 0 down to 380 - 18 x 7 = 254 for key 7.
float KeyHeight(int i) {
    return LONGEST_KEY - KEY_SHORTENING * static_cast<float>(i);
}

// Builds one key as a hit rectangle with the animator and XilofoneKey on it, and the visible parts
// under its "Bar" child. Flash, label and star hang from the bar, so they dip and squash with it.
XilofoneKey* Key(zv::Transform* surface, int i) {
    float height = KeyHeight(i);
    // 3.5 is the midpoint of indices 0 to 7, which centres the row: key 0 lands at -434 and key 7
    // at 434.
    float x = (static_cast<float>(i) - 3.5f) * KEY_STEP;
    auto note = static_cast<XilofonEnumNotes>(i);
    std::string name = "Key" + std::string(NoteName(note));
    // The key's own rectangle takes the hits; its picture moves inside it when struck.
    zv::Image* hit =
        ui::Picture(name, surface, {}, ui::Place::Centre({x, 0.f}, {KEY_WIDTH + 14.f, height}));
    // Invisible by alpha but still active, so it goes on taking hits; the bar, flash and star
    // inside it give theirs up.
    hit->color = zv::Color::white().WithAlpha(0.f);
    // The names "Bar" and "Flash" are the paths the key's clips look for, so renaming either would
    // cut it off from the animation.
    zv::Image* bar =
        ui::Picture("Bar", hit->transform(), {}, ui::Place::Centre({}, {KEY_WIDTH, height}));
    bar->raycastTarget = false;
    zv::Image* flash =
        ui::Picture("Flash", bar->transform(), Art("KeyFlash"), ui::Place::Fill(4.f));
    flash->raycastTarget = false;
    flash->color = zv::Color::white().WithAlpha(0.f);
    ui::LabelStyle style{.fontSize = 34, .bold = true};
    zv::Text* label =
        ui::Label("Label", bar->transform(),
                  ui::Place::At({0.5f, 0.f}, {0.f, 74.f}, {KEY_WIDTH, 80.f}), {}, style);
    zv::Image* star = ui::Picture("Star", bar->transform(), Art("Star"),
                                  ui::Place::At({0.5f, 1.f}, {0.f, -70.f}, {100.f, 100.f}));
    star->raycastTarget = false;
    // Twinkles only while shown, so a xylophone in free play can sleep.
    auto* twinkle = star->gameObject()->AddComponent<Twinkle>();
    twinkle->period = 0.8f;
    twinkle->fromScale = 0.85f;
    twinkle->toScale = 1.15f;
    star->gameObject()->SetActive(false);

    auto* anim = hit->gameObject()->AddComponent<zv::Animator>();
    anim->set_controller(XilofoneKeyAnimatorController());
    auto* key = hit->gameObject()->AddComponent<XilofoneKey>();
    key->_anim = anim;
    key->_note = note;
    key->Star = star->gameObject();
    // The picture goes to the key component; the bar itself was created above without a sprite.
    key->_noteSprite = ui::LoadSprite(Art(KEY_PICTURES[static_cast<std::size_t>(i)]));
    key->_label = label;
    return key;
}

// Returns a function, not an object: each call builds a new figure under the given parent,
// inactive and with its sprites' references already filled in.
zv::Prefab NoteTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* root =
            ui::Panel("MusicalNote", parent, ui::Place::Centre({}, {110.f, 110.f}));
        root->SetActive(false);
        auto* group = root->AddComponent<zv::CanvasGroup>();
        // Figures are drawn over the keyboard, so they must let presses through to the keys below.
        group->blocksRaycasts = false;
        group->interactable = false;
        // The clip moves, scales and turns this child and fades the root's group, which leaves the
        // root's own position and tilt free to differ from figure to figure.
        zv::GameObject* body = ui::Panel("Body", root->transform(), ui::Place::Fill());
        // The ink silhouette lies under the tinted one and shows round it as the outline.
        zv::Image* outline = ui::Picture("Outline", body->transform(), {}, ui::Place::Fill());
        outline->raycastTarget = false;
        zv::Image* fill = ui::Picture("Fill", body->transform(), {}, ui::Place::Fill());
        fill->raycastTarget = false;
        root->AddComponent<zv::Animator>()->set_controller(MusicalNoteAnimatorController());
        auto* note = root->AddComponent<MusicalNote>();
        note->_shapeSprite = outline;
        note->_colorSprite = fill;
        return root;
    };
}

NotesController* Notes(zv::Transform* canvas) {
    zv::GameObject* layer = ui::Panel("NotesPool", canvas, ui::Place::Centre({}, {0.f, 0.f}));
    auto* notes = layer->AddComponent<NotesController>();
    notes->_poolTransform = layer->transform();
    notes->_itemTemplate = NoteTemplate();
    for (const char* shape : NOTE_SHAPES) {
        // The pair travels as one object, so an outline is kept with the fill that belongs to it.
        auto s = std::make_shared<NotaShape>();
        s->ShapeSprite = ui::LoadSprite(Art(std::string("Note") + shape + "Shape"));
        s->BaseSprite = ui::LoadSprite(Art(std::string("Note") + shape + "Base"));
        notes->_shapes.push_back(std::move(s));
    }
    // The figures share the balloons' bright hues.
    if (auto colors = BalloonColors()) notes->_colors = colors->Colors();
    return notes;
}

// What TopRow hands back for the manager to be wired with. The pointers are plain links to
// components on scene objects and own nothing.
struct Controls {
    XilofonUI* ui = nullptr;
    PanelAnimation* songPanel = nullptr;
};

// Makes the toggle for the instrument at position i, starting in the off state with the off
// picture.
ToggleButton* InstrumentButton(zv::Transform* canvas, int i, const XilofonInstrument& instrument) {
    float x = FIRST_INSTRUMENT_X + INSTRUMENT_STEP * static_cast<float>(i);
    zv::Button* button =
        ui::ImageButton("Instrument" + instrument.name, canvas, instrument.buttonOff,
                        ui::Place::Centre({x, TOP_ROW_Y}, {INSTRUMENT_SIZE, INSTRUMENT_SIZE}));
    auto* toggle = button->gameObject()->AddComponent<ToggleButton>();
    toggle->TurnImage = ui::LoadSprite(instrument.buttonOn);
    toggle->OffImage = ui::LoadSprite(instrument.buttonOff);
    toggle->_currentState = false;
    // Captures only the index, which ChangeInstrument receives as is, so buttons and the manager's
    // instrument list must keep the same order. Without a manager, or without a XilofonUI on its
    // object, the tap does nothing.
    button->onClick.Subscribe(button, [i] {
        if (XilofonManager* manager = XilofonManager::Instance.get())
            if (auto* xui = manager->GetComponent<XilofonUI>()) xui->ChangeInstrument(i);
    });
    return toggle;
}

Controls TopRow(zv::Transform* canvas, zv::GameObject* managerObject,
                const std::vector<std::shared_ptr<XilofonInstrument>>& instruments,
                std::size_t songCount) {
    Controls c;
    // Has to sit on the manager's own object, because the instrument buttons reach it through the
    // manager's GetComponent.
    c.ui = managerObject->AddComponent<XilofonUI>();
    for (std::size_t i = 0; i < instruments.size(); ++i)
        c.ui->_instrumentsButtons.emplace_back(
            InstrumentButton(canvas, static_cast<int>(i), *instruments[i]));

    zv::Image* plate = ui::Picture("SongTitle", canvas, Art("TitlePlate"),
                                   ui::Place::Centre(TITLE_PLACE, TITLE_SIZE));
    plate->raycastTarget = false;
    ui::LabelStyle titleStyle{.fontSize = 40, .bold = true, .minFontSize = 24};
    zv::Text* title = ui::Label("Title", plate->transform(),
                                ui::Place::Centre({0.f, 3.f}, {500.f, 64.f}), {}, titleStyle);
    auto* songTitle = plate->gameObject()->AddComponent<SongTitle>();
    songTitle->_title = title;
    c.ui->_titleSong = songTitle;
    // The plate shows once a song is chosen.
    plate->gameObject()->SetActive(false);

    zv::Button* songs =
        ui::ImageButton("SongsButton", canvas, Art("SongsButton"),
                        ui::Place::Centre(SONGS_BUTTON, {ROUND_BUTTON, ROUND_BUTTON}));
    zv::Button* play =
        ui::ImageButton("PlayButton", canvas, Art("PlaySong"),
                        ui::Place::Centre(PLAY_BUTTON, {ROUND_BUTTON, ROUND_BUTTON}), [] {
                            if (XilofonManager* m = XilofonManager::Instance.get()) m->PlayMusic();
                        });
    // Stop shares its place with play and starts hidden, so just one of the two shows at first.
    // Both containers go to XilofonUI.
    zv::Button* stop =
        ui::ImageButton("StopButton", canvas, Art("StopSong"),
                        ui::Place::Centre(PLAY_BUTTON, {ROUND_BUTTON, ROUND_BUTTON}), [] {
                            if (XilofonManager* m = XilofonManager::Instance.get()) m->StopMusic();
                        });
    stop->gameObject()->SetActive(false);
    c.ui->_btnPlayContainer = play->gameObject();
    c.ui->_btnStopContainer = stop->gameObject();
    // Last, so the open list lies over everything but the win panel.
    c.songPanel = BuildSongPanel(canvas, songCount);
    zv::Ref<PanelAnimation> panel = c.songPanel;
    songs->onClick.Subscribe(songs, [panel] {
        if (panel) panel->ShowPanel();
    });
    return c;
}

// Copies each instrument out of the loaded set into an object of its own, since GetDictionary
// later writes its sound table into the instrument. A failed load or an empty set gives an empty
// list, and the scene is then built without toggles.
std::vector<std::shared_ptr<XilofonInstrument>> LoadInstruments() {
    std::vector<std::shared_ptr<XilofonInstrument>> out;
    if (auto set = zv::Resources::Load<XilofonInstrumentSet>(XILOFON_INSTRUMENTS_PATH))
        for (const XilofonInstrument& i : set->instruments)
            out.push_back(std::make_shared<XilofonInstrument>(i));
    if (out.empty()) zv::Log("Xylophone: no instruments, the keys stay silent");
    return out;
}

// Returns a copy of the book's songs; without a book the list is empty, which later yields a song
// panel with no pages.
std::vector<MusicXilofon> LoadSongs() {
    auto book = zv::Resources::Load<XilofonSongBook>(XILOFON_SONGS_PATH);
    if (!book || book->songs.empty()) zv::Log("Xylophone: no songs, free play only");
    return book ? book->songs : std::vector<MusicXilofon>{};
}

}  // namespace

void BuildXilofonScene() {
    std::vector<std::shared_ptr<XilofonInstrument>> instruments = LoadInstruments();
    std::vector<MusicXilofon> songs = LoadSongs();

    // The manager comes first, so it is awake (and its song list known) before the list wakes.
    zv::GameObject* managerObject = zv::GameObject::Create("XilofonManager");
    // The sources become the manager's first eight children in note order, and the loop near the
    // end fetches them by GetChild(i). A child added ahead of them would shift each note to a
    // wrong source.
    for (XilofonEnumNotes note : AllNotes()) {
        zv::GameObject* voice = zv::GameObject::Create("Note" + std::string(NoteName(note)),
                                                       managerObject->transform());
        voice->AddComponent<zv::AudioSource>()->set_playOnAwake(false);
    }
    XilofonManager* manager = managerObject->AddComponent<XilofonManager>();
    // The locals are empty after these moves, so the frame callback reads both lists from the
    // manager.
    manager->_instruments = std::move(instruments);
    manager->_musicList = std::move(songs);
    // Filled by reference inside the callback and read after BuildGameFrame returns, so the
    // callback must have run by then.
    std::array<XilofoneKey*, XILOFON_NOTE_COUNT> keys{};
    Controls controls;
    GameFrameSetup setup{.background = "Games/Xylophone/Background",
                         .backScene = GAMES_MENU_SCENE,
                         .gameName = "Xylophone"};
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        zv::Image* rails = ui::Picture("Frame", f.canvas, Art("Frame"),
                                       ui::Place::Centre({0.f, KEY_Y}, FRAME_SIZE));
        rails->raycastTarget = false;
        // The surface under the keys takes the presses; the keys take the slides.
        zv::Image* surface =
            ui::Picture("Keyboard", f.canvas, {}, ui::Place::Centre({0.f, KEY_Y}, {1040.f, 420.f}));
        surface->color = zv::Color::white().WithAlpha(0.f);
        for (int i = 0; i < XILOFON_NOTE_COUNT; ++i)
            keys[static_cast<std::size_t>(i)] = Key(surface->transform(), i);
        surface->gameObject()->AddComponent<XilofoneKeyClick>();
        // Comes after the keyboard so that figures float over the keys, and before the controls so
        // that they pass beneath the buttons.
        Notes(f.canvas);
        controls =
            TopRow(f.canvas, managerObject, manager->_instruments, manager->_musicList.size());
    });

    for (int i = 0; i < XILOFON_NOTE_COUNT; ++i) {
        auto index = static_cast<std::size_t>(i);
        manager->_audiosSources[index] =
            managerObject->transform()->GetChild(i)->GetComponent<zv::AudioSource>();
        manager->_keys[index] = keys[index];
    }
    // These links wait until here because the song panel comes from the callback and the win panel
    // and flow from the finished frame.
    manager->_panelAnimation = controls.songPanel;
    manager->Congratulations = frame.winPanel;
    manager->adsShower = frame.flow->GetComponent<ShowAdsInScene>();
    frame.winFlow->musicBackAfterWin = false;
    zv::Ref<XilofonManager> guide = manager;
    // Going on after a win stays in this scene and calls ShowGuidance on the manager; an empty Ref
    // makes it do nothing.
    frame.winFlow->next = [guide] {
        if (guide) guide->ShowGuidance();
    };
}

void RegisterXylophoneScenes() {
    // Hands over the builder under the scene's name without calling it, so no asset is loaded at
    // this point.
    zv::SceneManager::Register(XILOFON_SCENE, BuildXilofonScene);
}

}  // namespace zorvani
