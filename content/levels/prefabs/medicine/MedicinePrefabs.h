#pragma once

namespace Content {

// The treatment tools of the level data: the cream with its wounds ("actionMedicines"), the
// syringe with its injection spots ("actionBotox") and the lipo cannula with the fat it takes
// away ("actionLipo"). Points are in character art units; a malformed entry throws
// std::runtime_error naming the field and the fault, before anything is built.
//
// actionMedicines reads: tool (default "tools/cream_tube"), rest, isZoomOut, distanceCheck,
// points (one per wound), layers (the wound picture: one for every wound or one per point;
// default "wound_scratch"), extra.isSmall (the cream grows to half size), extra.blob (the cream
// picture, default "cream_blob"), extra.face and extra.faceNew (the character's expression while
// hurt, default "expression_pain", and the one it changes to once every wound is healed, default
// "expression_smile"; giving either adds the face change). The tube slides in, pops its cap
// ("StartAnim", cap sound), and its opening fires "EndAnim".
//
// actionBotox reads: tool (default "tools/syringe"), rest, isZoomOut, distanceCheck, points (one
// per spot), layers (the blemish that fades: one for every spot or one per point), extra.injectAt
// (where the needle goes in, one per spot; default the spot). Each spot shows a pulsing marker.
// The syringe's entrance fires "EndAnim"; its push "ChocKim", "Push", "PlaySoundUhOh" and
// "EndAnimPush"; its pull "Pull" and "EndAnim".
//
// actionLipo reads: tool (default "tools/lipo_cannula"), rest, isZoomOut, distanceCheck, points
// (exactly one spot), layers (exactly one: the fat, a whole character layer such as "fat_chin"),
// extra.turnOn (character layers shown once the fat is gone), extra.pushAt (where the cannula
// goes in; default the spot). Its push fires "ChocKim", "Pull" twice and "EndAnimPush".
class MedicinePrefabs {
 public:
  static void Register();
};

}  // namespace Content
