// The two fixed id lists of localized texts and pictures, and the dictionary key of each id.
// Leaves out the dictionaries themselves: they are data assets, one per language.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zorvani {

// The key of each id in the dictionaries is its name exactly as written here.
// clang-format off
#define ZORVANI_LOCALIZATION_IDS(X)                                                                \
    X(Zorvani) X(Download) X(Adults) X(Enter) X(Options) X(Language) X(Sounds) X(Music)            \
    X(Privacy_Policy) X(parental_Control) X(Share) X(one) X(two) X(three) X(four) X(five) X(six)   \
    X(seven) X(eight) X(nine) X(Notice) X(Accept) X(Cancel) X(Choose_a_Song) X(Yes) X(No)          \
    X(Like_our_Game) X(Pleasehelpus) X(Youropinionallows) X(EraseDrawing) X(Good_Job) X(Welcome)   \
    X(Whydoweshowads) X(Thuswecan) X(Thankyouforchoosingus) X(navidad) X(nochedepaz)               \
    X(blacksheep) X(oldmcdonald) X(doremi) X(estrellita) X(felizcumple) X(maryhad) X(itsybitsy)    \
    X(puentelondres) X(loselefantes) X(popeye) X(buencompañero) X(Topos_CatchTheMole)              \
    X(Colors_red) X(Colors_brown) X(Colors_yellow) X(Colors_blue) X(Colors_green)                  \
    X(Colors_orange) X(Colors_violet) X(Animals) X(Circus) X(Free) X(Halloween) X(Christmas)       \
    X(Monsters) X(Numbers) X(Princess) X(Sports) X(Toys) X(Notes_Do) X(Notes_Re) X(Notes_Mi)       \
    X(Notes_Fa) X(Notes_Sol) X(Notes_La) X(Notes_Si) X(Notes_Do2) X(GameOver) X(Score)             \
    X(ShareMessage) X(ShareDrawMessage) X(TermsAndServicesTitle) X(Terms_ByClicking)               \
    X(TermsWeKeepThisGame) X(Terms_See) X(TermsPoput_LinkText) X(Terms_Learn)                      \
    X(MoreGamesOnGoogle) X(OnGooglePlay) X(Fruits) X(Vehicles) X(Vegetables) X(Album)              \
    X(Decoring) X(Neon)                                                                            \
    X(Mi_Monstruo) X(New) X(GameName_BuildGame) X(GameName_ShapesGame)                  \
    X(GameName_DrawingStudio) X(GameName_MagicPaint) X(GameName_TilePainting)                      \
    X(GameName_Puzzles) X(GameName_MonsterMaker) X(GameName_FruitCatch) X(GameName_Xylophone)

#define ZORVANI_LOCALIZATION_SPRITES_IDS(X)                                                        \
    X(TitleImage) X(FlagImage) X(GoodJob) X(ShareAppImage) X(ShareDrawBackground)                  \
    X(Game_Title_Bateria) X(Game_Title_Formas) X(Game_Title_Pintar) X(Game_Title_Topos)            \
    X(Game_Title_Piano) X(Game_Title_Sonidos) X(Game_Title_Decorar) X(Game_Title_Memoria)          \
    X(Game_Title_Jigsaw) X(Game_Title_Dress) X(Game_Title_Size) X(Game_Title_Matematicas)          \
    X(Game_Title_Letras) X(Game_Title_Numeros) X(Game_Title_Sapo) X(Game_Title_Colores)            \
    X(Game_Title_Neon) X(Game_Title_PuzzleClassic) X(Game_Title_PinturaMagica)                     \
    X(Game_Title_Dibujar) X(Game_Title_Pixels) X(Game_Title_FruitsCatch)                           \
    X(Game_Title_Slide) X(Game_Title_Flip) X(Game_Title_Rotate)
// clang-format on

#define ZORVANI_ID_ENUMERATOR(name) name,

enum class LocalizationIds { ZORVANI_LOCALIZATION_IDS(ZORVANI_ID_ENUMERATOR) };
enum class LocalizationSpritesIds { ZORVANI_LOCALIZATION_SPRITES_IDS(ZORVANI_ID_ENUMERATOR) };

#undef ZORVANI_ID_ENUMERATOR

#define ZORVANI_ID_COUNTER(name) +1
inline constexpr std::size_t LOCALIZATION_ID_COUNT = 0 ZORVANI_LOCALIZATION_IDS(ZORVANI_ID_COUNTER);
inline constexpr std::size_t LOCALIZATION_SPRITES_ID_COUNT =
    0 ZORVANI_LOCALIZATION_SPRITES_IDS(ZORVANI_ID_COUNTER);
#undef ZORVANI_ID_COUNTER

// The dictionary key of an id; empty for a value outside the list.
std::string_view NameOf(LocalizationIds id);
std::string_view NameOf(LocalizationSpritesIds id);

// Every id of each list, in list order (for checks over whole dictionaries).
const std::array<LocalizationIds, LOCALIZATION_ID_COUNT>& AllLocalizationIds();
const std::array<LocalizationSpritesIds, LOCALIZATION_SPRITES_ID_COUNT>&
AllLocalizationSpritesIds();

}  // namespace zorvani
