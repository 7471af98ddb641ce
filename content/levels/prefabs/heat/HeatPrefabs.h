#pragma once

namespace Content {

// The tools that work while the finger is held: the ice pack with the swellings it takes down
// ("actionIcePack"), the lighter that burns off leeches ("actionZippoLeech") and the torch that
// melts a layer of ice ("actionFireWarm"). Points are in character art
// units; a malformed entry throws std::runtime_error naming the field and the fault, before anything is
// built.
//
// actionIcePack reads: tool (default "tools/ice_pack"), rest, isZoomOut, distanceCheck, points
// (one per swelling), layers (the swelling picture: one for every point or one per point;
// default "swelling"). It hums ("PlaySoundSonMoi") while held and fires no animation events.
//
// actionZippoLeech reads: tool (default "tools/zippo", whose flame is "<tool>_flame"), rest,
// isZoomOut, distanceCheck, points (one per leech), layers (the leech picture: one for every point
// or one per point; default "leech"), extra.enterEvents (default ["OpenZippo"]: the lid clicks
// as it slides in). Held, its animator's "isBurning" lights the flame and it roars
// ("PlaySoundFire"); each leech hit drops off the screen, and the drop's end is bound to
// "CheckFullDone". Its end fades out the background (worm) music.
//
// actionFireWarm reads: tool (default "tools/torch"), rest, isZoomOut, layers (exactly one: the ice
// over the character; default "ice_layer"), extra.speedFire (alpha thawed per second held, more
// than 0; default 0.25, which melts the ice in 4 s of holding). Its animator's "isBurning" makes
// the flame roar while held; it roars ("PlaySoundFire") and fires no animation events.
class HeatPrefabs {
 public:
  static void Register();
};

}  // namespace Content
