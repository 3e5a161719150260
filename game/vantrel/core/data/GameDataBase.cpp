/*
 * Loads and stores the progress record as one file, and refuses to write over a file that could
 * not be read. LoadData takes bytes from SaveFolder through NrbfReader into a record; SaveData
 * goes the other way through NrbfWriter and gives the bytes to the file writer. Both wait for the
 * save in flight before they build the file name with getpath. They share `untouchable`: LoadData
 * sets it, SaveData compares its target with it, and reset clears it.
 */
#include "game/vantrel/core/data/GameDataBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/AtomicFileWriter.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "game/vantrel/core/data/NrbfWriter.hpp"
#include "game/vantrel/core/data/SaveFolder.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

namespace {
// A real save is under a kilobyte; anything far larger is not one.
constexpr size_t MaxSaveBytes = 1 << 20;
}  // namespace

std::string GameDataBase::path;
std::string GameDataBase::untouchable;
const char* const GameDataBase::libraryName = "RobotGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {
const engine::StaticReset resetGameDataBase(&GameDataBase::reset);
}  // namespace

std::string GameDataBase::getpath(const std::string& _gameName) {
  const bool debug = GameDebug::instance && GameDebug::instance->isDebug;
  // The name follows the switch as it is at this call: "Grendivar-v2" gives
  // "<folder>/Grendivar-v2.save", or "<folder>/Grendivar-v2-temp.save" while isDebug is set.
  path = SaveFolder::path() + "/" + _gameName + (debug ? "-temp.save" : ".save");
  return path;
}

std::unique_ptr<GameDataRobotGame> GameDataBase::LoadData(const std::string& _gameName) {
  // The file is read only once the save in flight has landed (and its own
  // temporary, which has this process's id, is gone).
  waitForSave();
  const std::string file = getpath(_gameName);
  for (const std::string& stale : engine::removeStaleTemporaries(file))
    engine::Log::info("GameDataBase.LoadData() removed " + stale + ", left by a save that did not finish");
  std::vector<uint8_t> bytes;
  std::string error;
  const SaveFolder::Read read = SaveFolder::readAll(file, MaxSaveBytes, bytes, error);
  if (read == SaveFolder::Read::Missing) return nullptr;
  if (read == SaveFolder::Read::Failed) {
    // Nothing is known of what it holds: it may be the player's progress.
    untouchable = file;
    engine::Log::error("GameDataBase.LoadData() cannot read the save (" + error +
                       "); it is left untouched and this game's progress stays in memory");
    // Null makes GameData::LoadData create a fresh record and save it at once; `untouchable`, set
    // above, is what makes SaveData refuse that write.
    return nullptr;
  }
  // A result that is neither Missing, Failed nor Ok skips the parse and is moved aside below with
  // the error text readAll gave.
  if (read == SaveFolder::Read::Ok) {
    NrbfReadResult r = NrbfReader::read(bytes);
    if (r.ok) {
      auto record = std::make_unique<GameDataRobotGame>();
      record->gold = r.record.gold;
      record->levelUnlock = r.record.levelUnlock;
      // A list stored as null leaves the record's own list as it was constructed;
      // GameData::LoadData calls UpdateNewProperty on the record afterwards.
      if (r.record.listScoreLevel) record->listScoreLevel.assign(r.record.listScoreLevel->begin(), r.record.listScoreLevel->end());
      if (r.record.listStartLevel) record->listStartLevel.assign(r.record.listStartLevel->begin(), r.record.listStartLevel->end());
      return record;
    }
    error = r.error;
  }
  const std::string aside = engine::moveAside(file, ".corrupt");
  if (aside.empty()) {
    untouchable = file;
    engine::Log::error("GameDataBase.LoadData() unreadable save " + file + " (" + error +
                       ") could not be moved aside; it is left untouched and this game's progress stays in memory");
  } else {
    engine::Log::warning("GameDataBase.LoadData() unreadable save kept as " + aside + " (" + error + ")");
  }
  return nullptr;
}

void GameDataBase::SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData,
                            std::function<void(bool saved)> done) {
  // The save before this one ends first, its outcome heard before this one's.
  waitForSave();
  const std::string file = getpath(_gameName);
  // The full paths are compared, so a refused normal save does not block the "-temp.save" file,
  // nor the other way round.
  if (!untouchable.empty() && file == untouchable) {
    engine::Log::error("GameDataBase.SaveData() 存储失败 ex:the save " + file +
                       " could not be read and is not written over");
    // Here `done` runs before SaveData returns, unlike on the normal path, so a caller must be
    // ready for both.
    if (done) done(false);
    return;
  }
  SavedProgress saved;
  saved.gold = _gameData.gold;
  saved.levelUnlock = _gameData.levelUnlock;
  // Both optionals are filled even when a list is empty, so the writer is never asked here for a
  // null list.
  saved.listScoreLevel.emplace(_gameData.listScoreLevel.begin(), _gameData.listScoreLevel.end());
  saved.listStartLevel.emplace(_gameData.listStartLevel.begin(), _gameData.listStartLevel.end());
  // The bytes are built before the write is handed over, so the caller may change the record as
  // soon as this returns.
  const std::vector<uint8_t> bytes = NrbfWriter::write(saved, libraryName);
  engine::AtomicFileWriter::current().write(
      file, std::string(bytes.begin(), bytes.end()),
      [done = std::move(done)](const engine::AtomicFileWriter::Outcome& outcome) {
        if (outcome.written) engine::Log::info("GameDataBase.SaveData() 成功存储");
        else engine::Log::error("GameDataBase.SaveData() 存储失败 ex:" + outcome.error);
        if (done) done(outcome.written);
      });
}

bool GameDataBase::SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData) {
  bool saved = false;
  // The callback writes to a local variable, so the wait below must come before the return. A
  // refused save has already set it to false.
  SaveData(_gameName, _gameData, [&saved](bool ok) { saved = ok; });
  waitForSave();
  return saved;
}

void GameDataBase::waitForSave() {
  // With no writer in the current world there is nothing to wait for, and the call does nothing.
  if (engine::AtomicFileWriter* writer = engine::World::current().findService<engine::AtomicFileWriter>()) writer->wait();
}

void GameDataBase::reset() {
  path.clear();
  untouchable.clear();
}
