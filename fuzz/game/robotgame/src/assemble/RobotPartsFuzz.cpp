// The assembly board's part file: any text read as a part file, then at the
// place of "robot/RobotParts.json" while the board's scene loads and runs a
// few frames, so the board lays out whatever parts the file lists.
//
// Promises checked: text that is not a JSON object gives an empty record
// and false; every number read is one the field can hold (finite); the board
// builds from any file without a crash, a hang or a leak.
#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "game/robotgame/src/assemble/JsonDataAssembleRobotParts.hpp"

namespace {

std::string contentRoot() { return fuzz::scratchFolder() + "/content"; }

void checkRecord(const JsonDataAssembleRobotParts& parts, bool ok) {
  if (!ok && (!parts.name.empty() || !parts.mclist.empty())) fuzz::fail("a refused file left parts behind");
  for (const ItemData& d : parts.mclist) {
    for (float v : {d.width, d.height, d.offx, d.offy, d.x, d.y, d.scalex, d.scaley, d.rotation})
      if (!std::isfinite(v)) fuzz::fail("part '" + d.libname + "' holds a number that is not finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerGameTypes(engine::TypeRegistry::global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::text(data, size);
  fuzz::clearFolder(contentRoot());
  fuzz::writeFile(contentRoot() + "/robot/RobotParts.json", text);
  fuzz::freshWorld({contentRoot()});
  engine::StaticReset::resetAll();

  JsonDataAssembleRobotParts parts;
  checkRecord(parts, JsonDataAssembleRobotParts::FromJson(text, parts, "fuzz input"));

  engine::World::current().scenes().loadScene("AssembleRobotScene");
  for (int i = 0; i < 4; ++i) engine::World::current().step(1.0f / 60.0f);
  return 0;
}
