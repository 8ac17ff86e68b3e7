// The three people of the demo story, 512 x 600 with transparent surroundings, into CHR\:
//   akari.png, akari_smile.png, akari_surprised.png  Akari, who helps at the cafe after school:
//                                                    long chestnut hair, a red ribbon, sailor
//                                                    uniform with a red scarf
//   akari_blink.png                                  her eyes shut: the second picture of the
//                                                    blink animation (same size and place)
//   minato.png, minato_smile.png, minato_surprised.png  Minato, her classmate: short dark hair,
//                                                    grey blazer and a teal tie
//   master.png, master_smile.png                     the master of the cafe: grey hair, round
//                                                    glasses, moustache, waistcoat and bow tie
#include <string>

#include "asset_registry.h"
#include "bust.h"

namespace advrun::demo {
namespace {

constexpr CharacterLook kAkari{HairStyle::kLongWithRibbon, Outfit::kSailorUniform,
                               {168, 98, 64, 255},  {170, 90, 60, 255},
                               {246, 246, 250, 255}, {210, 50, 64, 255}};
constexpr CharacterLook kMinato{HairStyle::kShortTousled, Outfit::kBlazer,
                                {44, 48, 70, 255},   {50, 100, 150, 255},
                                {72, 76, 92, 255},   {36, 130, 140, 255}};
constexpr CharacterLook kMaster{HairStyle::kSlickedBack, Outfit::kWaistcoat,
                                {182, 182, 188, 255}, {90, 70, 60, 255},
                                {48, 42, 46, 255},    {130, 30, 52, 255},
                                true};

struct PictureOfCharacter {
  const char* name;
  const CharacterLook* look;
  Expression expression;
};

constexpr PictureOfCharacter kPictures[] = {
    {"akari", &kAkari, Expression::kNormal},
    {"akari_smile", &kAkari, Expression::kSmile},
    {"akari_surprised", &kAkari, Expression::kSurprised},
    {"akari_blink", &kAkari, Expression::kEyesClosed},
    {"minato", &kMinato, Expression::kNormal},
    {"minato_smile", &kMinato, Expression::kSmile},
    {"minato_surprised", &kMinato, Expression::kSurprised},
    {"master", &kMaster, Expression::kNormal},
    {"master_smile", &kMaster, Expression::kSmile},
};

bool MakeCharacters(const AssetOutput& out) {
  for (const auto& picture : kPictures) {
    const Canvas bust = DrawBust(*picture.look, picture.expression);
    if (!AssetOutput::Write(out.chrTree, std::string("CHR\\") + picture.name + ".png",
                            bust.EncodePng())) {
      return false;
    }
  }
  return true;
}

}  // namespace
ADVRUN_DEMO_GENERATOR("characters", MakeCharacters);
}  // namespace advrun::demo
