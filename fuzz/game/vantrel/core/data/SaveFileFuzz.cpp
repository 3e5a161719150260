// The save file: any bytes at the place of "Grendivar-v2.save", read by the
// save store as the title scene reads them, and by savetool.
//
// Promises checked:
// - the store returns a record exactly when the stream reader accepts the
//   bytes; a refused stream has a reason;
// - a refused file is never lost: it is moved aside with every byte intact,
//   and nothing is left at the save's place;
// - what the reader accepts, the writer writes and the reader reads back as
//   the same record (a list stored as null comes back empty), and writing
//   that again gives the same bytes;
// - savetool shows an accepted file as JSON that, written back by savetool,
//   is the same record again, and refuses the others with exit 1;
// - the game's own uses of a record (padding, the total, a completion) hold
//   on whatever numbers the file held.
#include <sstream>

#include "engine/core/StaticReset.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "game/vantrel/core/data/NrbfWriter.hpp"
#include "tools/savetool/SaveTool.hpp"

namespace {

SavedProgress withoutNulls(SavedProgress r) {
  if (!r.listScoreLevel) r.listScoreLevel.emplace();
  if (!r.listStartLevel) r.listStartLevel.emplace();
  return r;
}

void checkRoundTrip(const SavedProgress& accepted) {
  const SavedProgress expected = withoutNulls(accepted);
  const std::vector<uint8_t> bytes = NrbfWriter::write(accepted, GameDataBase::libraryName);
  const NrbfReadResult back = NrbfReader::read(bytes);
  if (!back.ok) fuzz::fail("the writer's file is refused: " + back.error);
  if (!(back.record == expected)) fuzz::fail("the record changed on its way through the writer");
  if (NrbfWriter::write(back.record, GameDataBase::libraryName) != bytes)
    fuzz::fail("writing the same record twice gave different bytes");
}

void checkStore(std::string_view bytes, const NrbfReadResult& direct) {
  const std::string folder = fuzz::scratchFolder() + "/data";
  fuzz::clearFolder(folder);
  const std::string save = folder + "/" + GameData::gameName + ".save";
  if (!fuzz::writeFile(save, bytes)) fuzz::fail("cannot write " + save);
  std::unique_ptr<GameDataRobotGame> loaded = GameDataBase::LoadData(GameData::gameName);
  if (direct.ok != (loaded != nullptr)) fuzz::fail("the store and the stream reader disagree about the file");
  std::vector<std::string> left = fuzz::listFolder(folder);
  if (loaded) {
    if (loaded->gold != direct.record.gold || loaded->levelUnlock != direct.record.levelUnlock)
      fuzz::fail("the store's record is not the stream's");
    if (left.size() != 1) fuzz::fail("a readable save was moved");
    // What the game does with it next: pad, total, complete a level.
    loaded->UpdateNewProperty(GameData::levelMax);
    if (loaded->listScoreLevel.size() < size_t(GameData::levelMax) + 2) fuzz::fail("the lists were not padded");
    (void)loaded->GetTotalScore();
    for (int level = -1; level <= GameData::levelMax + 2; ++level)
      loaded->SetLevelComplete(level, 9999.0f, 3, GameData::levelMax);
  } else {
    if (left.size() != 1 || left[0].rfind(GameData::gameName + ".save.corrupt", 0) != 0)
      fuzz::fail("a refused save was not moved aside");
    std::string kept;
    if (!fuzz::readFile(folder + "/" + left[0], kept) || kept != bytes)
      fuzz::fail("the save moved aside is not the file that was there");
  }
}

void checkSaveTool(std::string_view bytes, const NrbfReadResult& direct) {
  const std::string folder = fuzz::scratchFolder() + "/tool";
  fuzz::clearFolder(folder);
  const std::string file = folder + "/in.save";
  if (!fuzz::writeFile(file, bytes)) fuzz::fail("cannot write " + file);
  std::istringstream none;
  std::ostringstream shown, err;
  const int rc = runSaveTool({"show", file}, none, shown, err);
  if (rc != (direct.ok ? 0 : 1)) fuzz::fail("savetool show exits " + std::to_string(rc));
  if (!direct.ok) return;
  std::istringstream json(shown.str());
  std::ostringstream out2, err2;
  const std::string again = folder + "/again.save";
  if (runSaveTool({"write", again}, json, out2, err2) != 0)
    fuzz::fail("savetool cannot write back what it showed: " + err2.str());
  std::string written;
  if (!fuzz::readFile(again, written)) fuzz::fail("savetool wrote nothing");
  const NrbfReadResult back = NrbfReader::read(reinterpret_cast<const uint8_t*>(written.data()), written.size());
  if (!back.ok || !(back.record == withoutNulls(direct.record)))
    fuzz::fail("savetool's show and write changed the record");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::freshWorld();
  engine::StaticReset::resetAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const NrbfReadResult direct = NrbfReader::read(data, size);
  if (!direct.ok && direct.error.empty()) fuzz::fail("a stream was refused without a reason");
  if (direct.ok) checkRoundTrip(direct.record);
  checkStore(bytes, direct);
  checkSaveTool(bytes, direct);
  return 0;
}
