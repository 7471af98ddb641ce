#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tessel {

// The enumerations several subsystems share. Their integer values are stored in the preference
// store and in level data, so they must never be renumbered.

enum class GameState { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };

enum class LevelResult { NotDecided = 0, Win = 1, Lose = 2 };

// The character of a level.
enum class TypeLevel {
  SANTA = 0,
  DRAG_QUEEN_WHITE = 1,
  STRIKER = 2,
  PLAYMAKER = 3,
  WITCH = 4,
  BRIDE = 5,
  PINK_HAIR = 6,
  CLOWN = 7,
  NOVA = 8,
  DIVA = 9,
  IDOL_BAND = 10,
  DRAG_QUEEN_BLACK = 11,
  OFFICE = 12,
  AFRICAN = 13,
  ICE_QUEEN = 14,
  BOOK_BEAUTY = 15,
  ASIAN = 16,
  FAIRY = 17,
  MERMAID = 18,
  CAT = 19,
  GOTH_GIRL = 20,
  FOOT_DOWN = 21,
  MOUTH = 22,
  EAR = 23,
  FOOT_UP = 24,
  ARMPIT = 25,
  HAND_DOWN = 26,
  LIP_NOSE = 27,
  HEAD = 28,
  HAND_UP = 29,
  EYE_FACE = 30,
  MERMAID_TRUE_FACE = 31,
  LV_GO_PRO = 32,
  LV_TV = 33,
  LV_CAMERA = 34,
  GZ_BOSS = 35,
  GZ_ANGEL = 36,
  GZ_DJ = 37,
  GZ_SPIDER = 38,
};

// The voice set of a character.
enum class TypeSex { BOY = 0, GIRL = 1, CAT = 2 };

// Avatar item kinds; the value names are part of preference keys.
enum class TypeEquipment { Mask = 0, Hat = 1, Skin = 2, Pet = 3 };

// Currency of a change event.
enum class TypeItem { Coin = 0, Key = 1 };

// Lucky-wheel prize kinds; 3 is not used by this game.
enum class TypeGift { GOLD = 0, MINI_CEW = 1, X5_GOLD = 2, HAT = 4, SKIN = 5, PET = 6 };

enum class TypeActionClean {
  LOP_BAN = 0,
  SHAVE = 1,
  CHE_KHUYET_DIEM = 2,
  MOI_KHO = 3,
  TEETH = 4,
  HAIR = 5,
  SCAR = 6,
  FOOT_RUNG = 7,
  FOOT_GIUA = 8,
};

enum class TypeActionMakeUp {
  LIPSTICK = 0,
  CHEEK = 1,
  EYESHADOW = 2,
  LASHES = 3,
  EYEBROW = 4,
  HAIR_DYLING = 5
};

enum class TypeReStore { HIGHLIGHT = 0, EYEBROW = 1, LIP = 2, COMP = 3, LASH = 4, EYESHADOW = 5 };

enum class TypeCut { HAIR = 0, SHAVE = 1 };
enum class TypeWash { HAIR = 0, TOOTH = 1 };
enum class TypeShampoo { HAIR = 0, TOOTH = 1 };

// Kind of advertisement asked for.
enum class ShowType { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3, INTERSTITIAL_REWARD = 4 };

// Answer to a rewarded request.
enum class RewardAdStatus {
  NoInternet = 0,
  ShowVideoReward = 1,
  ShowInterstitialReward = 2,
  NoVideoNoInterstitialReward = 3,
};

enum class GameSound { BGM = 0, Footstep = 1, Spin = 2, Lobby = 3, ClockTick = 4, RewardClick = 5 };

// Level categories of the level progression; the game has one.
enum class LevelType { Normal = 0 };

// Value names indexed by integer value; an empty name marks an unused value.
template <class E>
std::span<const std::string_view> EnumNames();

template <>
std::span<const std::string_view> EnumNames<GameState>();
template <>
std::span<const std::string_view> EnumNames<LevelResult>();
template <>
std::span<const std::string_view> EnumNames<TypeLevel>();
template <>
std::span<const std::string_view> EnumNames<TypeSex>();
template <>
std::span<const std::string_view> EnumNames<TypeEquipment>();
template <>
std::span<const std::string_view> EnumNames<TypeItem>();
template <>
std::span<const std::string_view> EnumNames<TypeGift>();
template <>
std::span<const std::string_view> EnumNames<TypeActionClean>();
template <>
std::span<const std::string_view> EnumNames<TypeActionMakeUp>();
template <>
std::span<const std::string_view> EnumNames<TypeReStore>();
template <>
std::span<const std::string_view> EnumNames<TypeCut>();
template <>
std::span<const std::string_view> EnumNames<TypeWash>();
template <>
std::span<const std::string_view> EnumNames<TypeShampoo>();
template <>
std::span<const std::string_view> EnumNames<ShowType>();
template <>
std::span<const std::string_view> EnumNames<RewardAdStatus>();
template <>
std::span<const std::string_view> EnumNames<GameSound>();
template <>
std::span<const std::string_view> EnumNames<LevelType>();

// The value's name ("Hat", "OFFICE"); a value without a name is written as its number, so a
// damaged value still gives a readable log line.
template <class E>
requires std::is_enum_v<E> std::string ToString(E value) {
  const auto names = EnumNames<E>();
  const auto index = static_cast<int>(value);
  if (index >= 0 && index < static_cast<int>(names.size()) && !names[index].empty())
    return std::string(names[index]);
  return std::to_string(index);
}

// The value with exactly this name, if there is one.
template <class E>
requires std::is_enum_v<E> std::optional<E> ParseEnum(std::string_view name) {
  const auto names = EnumNames<E>();
  for (size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// Number of values of a dense enumeration (one without unused values), e.g. LevelType.
template <class E>
requires std::is_enum_v<E>
int EnumCount() { return static_cast<int>(EnumNames<E>().size()); }

}  // namespace Tessel
