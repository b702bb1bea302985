/*
 * Turns the JSON resources into songs and instruments and maps note names to enum values and back.
 * A top-level list that is absent, of the wrong type or too long throws, while a song with an
 * unknown title or unreadable notes, or an instrument lacking a note, is logged and skipped. Songs
 * pass through SongFrom to ParseSongNotes. Instruments keep only clip paths at this stage;
 * GetDictionary loads the sounds on first use.
 */
#include "xylophone/xilofon_data.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"

namespace zorvani {
namespace {

// The position is the enum value: NoteName indexes with it and ParseNoteName casts it back. The
// same texts are the note keys in the instrument JSON and the keys of the sound table.
constexpr std::array<std::string_view, XILOFON_NOTE_COUNT> NOTE_NAMES{"Do",  "Re", "Mi", "Fa",
                                                                      "Sol", "La", "Si", "Do2"};

std::optional<LocalizationIds> ParseTitleId(std::string_view name) {
    for (LocalizationIds id : AllLocalizationIds())
        if (NameOf(id) == name) return id;
    return std::nullopt;
}

// The index counts from 0 and the log from 1, so index 2 is reported as song 3. The title is
// checked first, so a song with two faults reports only that one.
std::optional<MusicXilofon> SongFrom(const nlohmann::json& j, std::size_t index) {
    std::string where = "Xylophone song " + std::to_string(index + 1);
    std::string idName = j.value("id", std::string());
    std::optional<LocalizationIds> id = ParseTitleId(idName);
    if (!id) {
        zv::Log(where + " has an unknown title id: " + idName);
        return std::nullopt;
    }
    std::string error;
    // An absent "notes" entry reads as empty text, which the parser refuses with "no notes".
    auto notes = ParseSongNotes(j.value("notes", std::string()), error);
    if (!notes) {
        zv::Log(where + " (" + idName + ") is left out: " + error);
        return std::nullopt;
    }
    MusicXilofon song;
    song.id = *id;
    song.MusicNotes = std::move(*notes);
    return song;
}

}  // namespace

// An enum can hold a value outside its names, so the range is checked before indexing.
std::string_view NoteName(XilofonEnumNotes note) {
    auto i = static_cast<int>(note);
    return i >= 0 && i < XILOFON_NOTE_COUNT ? NOTE_NAMES[static_cast<std::size_t>(i)]
                                            : std::string_view();
}

// Matches the whole name and its case: "do" and "Do3" both give null.
std::optional<XilofonEnumNotes> ParseNoteName(std::string_view name) {
    for (std::size_t i = 0; i < NOTE_NAMES.size(); ++i)
        if (NOTE_NAMES[i] == name) return static_cast<XilofonEnumNotes>(i);
    return std::nullopt;
}

const std::array<XilofonEnumNotes, XILOFON_NOTE_COUNT>& AllNotes() {
    static const std::array<XilofonEnumNotes, XILOFON_NOTE_COUNT> all{
        XilofonEnumNotes::Do,  XilofonEnumNotes::Re, XilofonEnumNotes::Mi, XilofonEnumNotes::Fa,
        XilofonEnumNotes::Sol, XilofonEnumNotes::La, XilofonEnumNotes::Si, XilofonEnumNotes::Do2};
    return all;
}

// Looks the title up again on each call and overwrites MusicName, so the stored text is only as
// fresh as the last call.
std::string MusicXilofon::GetMusicName() {
    LocalizationManager* l10n = LocalizationManager::Instance.get();
    MusicName = l10n ? l10n->FindTextForId(NameOf(id)) : std::string();
    return MusicName;
}

std::optional<std::vector<MusicXilofonNote>> ParseSongNotes(std::string_view text,
                                                            std::string& error) {
    std::vector<MusicXilofonNote> notes;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(" \t\r\n|", at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\r\n|", start);
        // For the last token end is npos, and the huge count is cut to the rest of the text. In
        // "Do:2 Mi" the tokens are "Do:2" and "Mi", after which at becomes 7 and the loop ends.
        std::string_view token = text.substr(start, end - start);
        at = end == std::string_view::npos ? text.size() : end;

        std::string_view name = token.substr(0, token.find(':'));
        MusicXilofonNote n;
        std::optional<XilofonEnumNotes> note = ParseNoteName(name);
        if (!note) {
            error = "unknown note \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        n.note = *note;
        // Without a colon the name is the whole token and the tempo keeps its default of 1.
        if (name.size() < token.size()) {
            std::string_view beats = token.substr(name.size() + 1);
            auto [ptr, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), n.tempo);
            // The number must use up all the text after the colon: "Do:" and "Do:2x" fail here, as
            // do "Do:0" and "Do:17".
            if (ec != std::errc() || ptr != beats.data() + beats.size() || n.tempo < 1 ||
                n.tempo > MusicXilofon::MAX_TEMPO) {
                error = "bad length \"" + std::string(token) + "\"";
                return std::nullopt;
            }
        }
        // Tested before the append, so the 512th note is accepted and the 513th rejects the whole
        // song.
        if (notes.size() == MusicXilofon::MAX_NOTES) {
            error = "more than " + std::to_string(MusicXilofon::MAX_NOTES) + " notes";
            return std::nullopt;
        }
        notes.push_back(n);
    }
    // Text made only of spaces and bars also ends up here.
    if (notes.empty()) {
        error = "no notes";
        return std::nullopt;
    }
    return notes;
}

void from_json(const nlohmann::json& j, XilofonSongBook& out) {
    // These checks come before the clear, so when one of them throws, the songs already in out are
    // kept.
    const nlohmann::json& songs = j.at("songs");
    if (!songs.is_array()) throw std::invalid_argument("\"songs\" is not a list");
    if (songs.size() > XilofonSongBook::MAX_SONGS) throw std::invalid_argument("too many songs");
    out.songs.clear();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (!songs[i].is_object()) {
            zv::Log("Xylophone song " + std::to_string(i + 1) + " is not an object");
            continue;
        }
        // Passes the position in the file, skipped entries included, so logged numbers match the
        // JSON and not the resulting list.
        if (auto song = SongFrom(songs[i], i)) out.songs.push_back(std::move(*song));
    }
}

const XilofonSoundTable& XilofonInstrument::GetDictionary() {
    if (_dictionary) return *_dictionary;
    // The table exists before any clip loads, so a clip that fails is not tried again on later
    // calls. The returned reference points into this instrument and lasts no longer than it does.
    _dictionary.emplace();
    for (const XilofonNote& n : _notes)
        if (auto clip = zv::Resources::Load<zv::AudioClip>(n.Sound))
            _dictionary->emplace(std::string(NoteName(n.Id)), std::move(clip));
    return *_dictionary;
}

void from_json(const nlohmann::json& j, XilofonInstrumentSet& out) {
    const nlohmann::json& list = j.at("instruments");
    if (!list.is_array()) throw std::invalid_argument("\"instruments\" is not a list");
    if (list.size() > XilofonInstrumentSet::MAX_INSTRUMENTS)
        throw std::invalid_argument("too many instruments");
    out.instruments.clear();
    for (const nlohmann::json& item : list) {
        XilofonInstrument instrument;
        instrument.name = item.value("name", std::string());
        instrument.buttonOn = item.value("buttonOn", std::string());
        instrument.buttonOff = item.value("buttonOff", std::string());
        // Tested with contains first, because operator[] on a const json object requires the key
        // to exist.
        const nlohmann::json* notes = item.contains("notes") ? &item["notes"] : nullptr;
        bool complete = notes && notes->is_object();
        // Stops at the first note without a string path. The paths are gathered in note order
        // whatever their order in the JSON, and other keys are ignored.
        for (XilofonEnumNotes note : AllNotes()) {
            if (!complete) break;
            auto it = notes->find(NoteName(note));
            complete = it != notes->end() && it->is_string();
            if (complete) instrument._notes.push_back({note, it->get<std::string>()});
        }
        if (!complete) {
            zv::Log("Xylophone instrument \"" + instrument.name +
                    "\" is left out: it must name a clip for each of the eight notes");
            continue;
        }
        out.instruments.push_back(std::move(instrument));
    }
}

}  // namespace zorvani
