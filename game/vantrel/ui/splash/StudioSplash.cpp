/*
 * Builds the splash from a text bitmap, animates its cells and holds the start-up until it ends.
 * Awake takes the hold, Start shows the children and creates the cells, Update grows them by
 * elapsed time, and finish gives the hold back. cells_ and delays_ are filled together and share
 * one index. done_ stops the later steps, whether the splash was not asked for, could not be built
 * or has run its time.
 */
#include "game/vantrel/ui/splash/StudioSplash.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Tween.hpp"
#include "game/vantrel/core/AlwaysLoadScene.hpp"

GRENDIVAR_DEFINE_COMPONENT(StudioSplash, engine::Behaviour)

bool StudioSplash::enabled;

namespace {
const engine::StaticReset resetStudioSplash(&StudioSplash::reset);
// A bitmap bigger than this is not a logo; it is refused rather than made.
constexpr int kMostCells = 4096;
}  // namespace

void StudioSplash::declare(engine::TypeBuilder<StudioSplash>& t) {
  GRENDIVAR_FIELDS(t, bitmap, cellKeys, cellSprites, cellPitch, cellScale, popSeconds, growSeconds, showSeconds,
                   sortingOrder);
}

// Collects the non-empty cells and measures the grid by its widest line. For example "#.",
// newline, ".#" gives cells (0,0) and (1,1) with 2 columns and 2 rows.
std::vector<StudioSplash::Cell> StudioSplash::parseBitmap(const std::string& text, int& columns, int& rows) {
  std::vector<Cell> out;
  columns = 0;
  rows = 0;
  int row = 0, column = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // One newline is added past the end, so a last line without its own is still counted.
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '\r') continue;
    if (c == '\n') {
      // Trailing empty lines are not rows of the mark.
      if (column > 0) rows = row + 1;
      columns = std::max(columns, column);
      ++row;
      column = 0;
      continue;
    }
    if (c != '.' && c != ' ') out.push_back({column, row, c});
    ++column;
  }
  return out;
}

// Awake holds the start-up before AlwaysLoadScene's Start can go on; the
// splash's own objects (its camera, the phone logo) wait inactive in content
// and come up at Start, so a run without the splash never draws them.
void StudioSplash::Awake() {
  if (!enabled) {
    // With done_ set here, Start leaves the children inactive and Update does nothing.
    done_ = true;
    return;
  }
  AlwaysLoadScene::hold();
  holding_ = true;
}

void StudioSplash::Start() {
  if (done_) return;
  for (const auto& child : gameObject().children()) child->setActive(true);
  build();
}

void StudioSplash::build() {
  if (!bitmap) {
    engine::Log::error("StudioSplash: no bitmap; the title comes at once");
    finish();
    return;
  }
  int columns = 0, rows = 0;
  std::vector<Cell> set = parseBitmap(bitmap->text(), columns, rows);
  if (set.size() > static_cast<size_t>(kMostCells)) {
    engine::Log::error("StudioSplash: the bitmap has " + std::to_string(set.size()) + " cells, more than " +
                       std::to_string(kMostCells) + "; the title comes at once");
    finish();
    return;
  }
  // The largest column + row in the grid, so the bottom right corner starts at exactly popSeconds.
  // In a 3 by 3 mark this is 4, and the middle cell waits 0.45 * 2 / 4 = 0.225 s. The minimum of 1
  // prevents a division by zero for a single cell.
  const float sweep = static_cast<float>(std::max(1, columns + rows - 2));
  std::string unknown;
  for (const Cell& cell : set) {
    size_t key = cellKeys.find(cell.key);
    // A character without an image falls back to index 0 and is listed once for the warning after
    // the loop.
    if (key == std::string::npos || key >= cellSprites.size()) {
      if (unknown.find(cell.key) == std::string::npos) unknown += cell.key;
      key = 0;
    }
    engine::GameObject* go = engine::World::current().createGameObject("Cell", &transform());
    // Centres the grid: 3 columns at pitch 0.5 lie at x -0.5, 0 and 0.5. Rows count downwards, so
    // y falls as the row grows.
    go->transform().setLocalPosition({(static_cast<float>(cell.column) - static_cast<float>(columns - 1) / 2) * cellPitch,
                                      (static_cast<float>(rows - 1) / 2 - static_cast<float>(cell.row)) * cellPitch, 0});
    // Cells start at zero size and stay invisible until Update reaches their delay.
    go->transform().setLocalScale({0, 0, 1});
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->sprite = cellSprites.empty() ? nullptr : cellSprites[key];
    r->sortingOrder = sortingOrder;
    cells_.push_back(r);
    delays_.push_back(popSeconds * static_cast<float>(cell.column + cell.row) / sweep);
  }
  if (!unknown.empty())
    engine::Log::warning("StudioSplash: no image for the cells marked '" + unknown + "'; they take the first image");
}

void StudioSplash::Update() {
  if (done_) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  for (size_t i = 0; i < cells_.size(); ++i) {
    engine::SpriteRenderer* r = cells_[i].get();
    if (!r) continue;
    // Negative before the cell's delay, which the clamp turns into size 0. A growSeconds of 0
    // skips the division and shows cells at full size at once.
    float t = growSeconds > 0 ? (elapsed_ - delays_[i]) / growSeconds : 1;
    t = std::clamp(t, 0.0f, 1.0f);
    float s = cellScale * engine::evaluateEase(engine::Ease::OutBack, t);
    r->gameObject().transform().setLocalScale({s, s, 1});
  }
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  if (elapsed_ + 1e-6f >= showSeconds) finish();
}

// May run more than once, as OnDestroy calls it again after a normal end; holding_ makes sure the
// hold is released only once.
void StudioSplash::finish() {
  done_ = true;
  if (!holding_) return;
  holding_ = false;
  AlwaysLoadScene::release();
}

void StudioSplash::OnDestroy() {
  // Never leave the start-up held.
  finish();
}
