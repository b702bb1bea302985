// The xylophone's data: its eight notes, songs as notes with their lengths in beats, and the
// instruments as one clip per note, read from "Games/Xylophone/Songs" and ".../Instruments".
// Leaves out playing them: the manager sounds the clips and walks the songs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localization/localization_ids.h"
#include "platform/audio/audio.h"

namespace zorvani {

// A note, and also the index of its key and of its sound source.
enum class XilofonEnumNotes : int32_t { Do = 0, Re, Mi, Fa, Sol, La, Si, Do2 };
inline constexpr int XILOFON_NOTE_COUNT = 8;

// "Do" ... "Do2"; empty outside the eight notes.
std::string_view NoteName(XilofonEnumNotes note);
std::optional<XilofonEnumNotes> ParseNoteName(std::string_view name);
const std::array<XilofonEnumNotes, XILOFON_NOTE_COUNT>& AllNotes();

struct MusicXilofonNote {
    XilofonEnumNotes note = XilofonEnumNotes::Do;
    // The note's length in beats: playback waits tempo x SECONDS_PER_BEAT before the next.
    int tempo = 1;
};

class MusicXilofon {
  public:
    static constexpr float SECONDS_PER_BEAT = 0.34f;
    static constexpr int MAX_TEMPO = 16;
    static constexpr std::size_t MAX_NOTES = 512;

    LocalizationIds id = LocalizationIds::navidad;
    std::string MusicName;
    std::vector<MusicXilofonNote> MusicNotes;

    // The localized title of `id`, kept in MusicName; empty without the localization service.
    std::string GetMusicName();
};

// Reads "Do:2 Mi Sol:4 | Do2:2": notes by name, each with ":beats" (1 when left out); "|"
// marks bars for the reader and is skipped. Null, with the reason, on an unknown note or a
// length outside 1 ... MAX_TEMPO.
std::optional<std::vector<MusicXilofonNote>> ParseSongNotes(std::string_view text,
                                                            std::string& error);

// The song list. A song with an unknown title id, a bad note or no notes is left out with a
// diagnostic line; the others stay.
struct XilofonSongBook {
    static constexpr std::size_t MAX_SONGS = 200;
    std::vector<MusicXilofon> songs;
};
void from_json(const nlohmann::json& j, XilofonSongBook& out);

struct XilofonNote {
    XilofonEnumNotes Id = XilofonEnumNotes::Do;
    std::string Sound;  // resource path of the clip
};

using XilofonSoundTable = std::map<std::string, std::shared_ptr<const zv::AudioClip>, std::less<>>;

// One sound set. Its clips load when its table is first built, so only chosen instruments
// take memory.
class XilofonInstrument {
  public:
    std::string name;
    // The toggle's pictures.
    std::string buttonOn;
    std::string buttonOff;
    std::vector<XilofonNote> _notes;

    // Note name -> clip, built on the first call and kept. A clip that fails to load is left
    // out of the table with the loader's diagnostic line.
    const XilofonSoundTable& GetDictionary();

  private:
    std::optional<XilofonSoundTable> _dictionary;
};

// An instrument must name all eight notes; one that does not is left out with a line.
struct XilofonInstrumentSet {
    static constexpr std::size_t MAX_INSTRUMENTS = 16;
    std::vector<XilofonInstrument> instruments;
};
void from_json(const nlohmann::json& j, XilofonInstrumentSet& out);

inline constexpr const char* XILOFON_SONGS_PATH = "Games/Xylophone/Songs";
inline constexpr const char* XILOFON_INSTRUMENTS_PATH = "Games/Xylophone/Instruments";

}  // namespace zorvani
