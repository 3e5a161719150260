// The studio splash: the maker's pixel-matrix mark, drawn as one image per
// set cell of a bitmap (a text asset, one line a row; "." and " " are empty
// cells, every other character names the image of its cell through
// `cellKeys` and `cellSprites`). Cells sit `cellPitch` world units apart at
// `cellScale`, centred on the splash's object, and pop up in a sweep from
// the top left; after `showSeconds` of real time the start-up goes on to the
// title. It is shown once, in the first scene, and holds the start-up hook
// (AlwaysLoadScene) while it is on screen.
//
// Its children (a camera, the phone logo) are inactive in content and shown
// with the cells. Only runs that ask for it show it (`enabled`, set by the app for a window
// started by a player, or by --splash): tests, replays and headless runs go
// straight to the title, frame for frame as before.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/schedule/Behaviour.hpp"

class StudioSplash : public engine::Behaviour {
  GRENDIVAR_COMPONENT(StudioSplash)

 public:
  static bool enabled;

  const engine::TextAsset* bitmap = nullptr;
  std::string cellKeys;                          // "#*o": the characters with an image
  std::vector<const engine::Sprite*> cellSprites;  // the image of each of those characters
  float cellPitch = 0.5f;                        // world units between cell centres
  float cellScale = 0.45f;                       // the images' scale
  float popSeconds = 0.45f;                      // the sweep that brings the cells up
  float growSeconds = 0.18f;                     // one cell growing to its size
  float showSeconds = 0.95f;                     // real time until the title loads
  int sortingOrder = 10;

  struct Cell {
    int column = 0, row = 0;
    char key = '#';
  };
  // The set cells of a bitmap, row by row; `columns` and `rows` get its size.
  static std::vector<Cell> parseBitmap(const std::string& text, int& columns, int& rows);

  // The cells made so far (children of the splash's object).
  const std::vector<engine::Ref<engine::SpriteRenderer>>& cells() const { return cells_; }
  bool isDone() const { return done_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<StudioSplash>& t);
  static void reset() { enabled = false; }

 private:
  void build();
  void finish();
  std::vector<engine::Ref<engine::SpriteRenderer>> cells_;
  std::vector<float> delays_;
  float elapsed_ = 0;
  bool holding_ = false;
  bool done_ = false;
};
