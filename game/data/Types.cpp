#include "game/data/Types.h"

#include <array>

namespace Tessel {

namespace {
using namespace std::string_view_literals;

constexpr std::array gameStateNames{"LOBBY"sv, "IN_GAME"sv, "END_GAME"sv};
constexpr std::array levelResultNames{"NotDecided"sv, "Win"sv, "Lose"sv};
constexpr std::array typeLevelNames{"SANTA"sv,     "DRAG_QUEEN_WHITE"sv,
                                    "STRIKER"sv,   "PLAYMAKER"sv,
                                    "WITCH"sv,     "BRIDE"sv,
                                    "PINK_HAIR"sv, "CLOWN"sv,
                                    "NOVA"sv,      "DIVA"sv,
                                    "IDOL_BAND"sv, "DRAG_QUEEN_BLACK"sv,
                                    "OFFICE"sv,    "AFRICAN"sv,
                                    "ICE_QUEEN"sv, "BOOK_BEAUTY"sv,
                                    "ASIAN"sv,     "FAIRY"sv,
                                    "MERMAID"sv,   "CAT"sv,
                                    "GOTH_GIRL"sv, "FOOT_DOWN"sv,
                                    "MOUTH"sv,     "EAR"sv,
                                    "FOOT_UP"sv,   "ARMPIT"sv,
                                    "HAND_DOWN"sv, "LIP_NOSE"sv,
                                    "HEAD"sv,      "HAND_UP"sv,
                                    "EYE_FACE"sv,  "MERMAID_TRUE_FACE"sv,
                                    "LV_GO_PRO"sv, "LV_TV"sv,
                                    "LV_CAMERA"sv, "GZ_BOSS"sv,
                                    "GZ_ANGEL"sv,  "GZ_DJ"sv,
                                    "GZ_SPIDER"sv};
constexpr std::array typeSexNames{"BOY"sv, "GIRL"sv, "CAT"sv};
constexpr std::array typeEquipmentNames{"Mask"sv, "Hat"sv, "Skin"sv, "Pet"sv};
constexpr std::array typeItemNames{"Coin"sv, "Key"sv};
constexpr std::array typeGiftNames{"GOLD"sv, "MINI_CEW"sv, "X5_GOLD"sv, ""sv, "HAT"sv, "SKIN"sv, "PET"sv};
constexpr std::array typeActionCleanNames{"LOP_BAN"sv, "SHAVE"sv,     "CHE_KHUYET_DIEM"sv,
                                          "MOI_KHO"sv, "TEETH"sv,     "HAIR"sv,
                                          "SCAR"sv,    "FOOT_RUNG"sv, "FOOT_GIUA"sv};
constexpr std::array typeActionMakeUpNames{"LIPSTICK"sv, "CHEEK"sv,   "EYESHADOW"sv,
                                           "LASHES"sv,   "EYEBROW"sv, "HAIR_DYLING"sv};
constexpr std::array typeReStoreNames{"HIGHLIGHT"sv, "EYEBROW"sv, "LIP"sv, "COMP"sv, "LASH"sv, "EYESHADOW"sv};
constexpr std::array typeCutNames{"HAIR"sv, "SHAVE"sv};
constexpr std::array typeWashNames{"HAIR"sv, "TOOTH"sv};
constexpr std::array showTypeNames{"NO_AD"sv, "INTERSTITIAL"sv, "VIDEO_REWARD"sv, "BANNER"sv,
                                   "INTERSTITIAL_REWARD"sv};
constexpr std::array rewardAdStatusNames{"NoInternet"sv, "ShowVideoReward"sv, "ShowInterstitialReward"sv,
                                         "NoVideoNoInterstitialReward"sv};
constexpr std::array gameSoundNames{"BGM"sv,   "Footstep"sv,  "Spin"sv,
                                    "Lobby"sv, "ClockTick"sv, "RewardClick"sv};
constexpr std::array levelTypeNames{"Normal"sv};
}  // namespace

// clang-format off
template <> std::span<const std::string_view> EnumNames<GameState>() { return gameStateNames; }
template <> std::span<const std::string_view> EnumNames<LevelResult>() { return levelResultNames; }
template <> std::span<const std::string_view> EnumNames<TypeLevel>() { return typeLevelNames; }
template <> std::span<const std::string_view> EnumNames<TypeSex>() { return typeSexNames; }
template <> std::span<const std::string_view> EnumNames<TypeEquipment>() { return typeEquipmentNames; }
template <> std::span<const std::string_view> EnumNames<TypeItem>() { return typeItemNames; }
template <> std::span<const std::string_view> EnumNames<TypeGift>() { return typeGiftNames; }
template <> std::span<const std::string_view> EnumNames<TypeActionClean>() { return typeActionCleanNames; }
template <> std::span<const std::string_view> EnumNames<TypeActionMakeUp>() { return typeActionMakeUpNames; }
template <> std::span<const std::string_view> EnumNames<TypeReStore>() { return typeReStoreNames; }
template <> std::span<const std::string_view> EnumNames<TypeCut>() { return typeCutNames; }
template <> std::span<const std::string_view> EnumNames<TypeWash>() { return typeWashNames; }
template <> std::span<const std::string_view> EnumNames<TypeShampoo>() { return typeWashNames; }  // same names
template <> std::span<const std::string_view> EnumNames<ShowType>() { return showTypeNames; }
template <> std::span<const std::string_view> EnumNames<RewardAdStatus>() { return rewardAdStatusNames; }
template <> std::span<const std::string_view> EnumNames<GameSound>() { return gameSoundNames; }
template <> std::span<const std::string_view> EnumNames<LevelType>() { return levelTypeNames; }
// clang-format on

}  // namespace Tessel
