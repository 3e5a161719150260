// The scene-object lister, a developer tool of the debug panel: over any
// scene it lists the live object tree (every scene, the survivors
// included) with each object's active flag and components, and shows the
// selected object's declared fields with their current values beside it.
//
// Keys while it is open: Up / Down (PageUp / PageDown, Home / End) move the
// selection, Right opens an object (or steps into it), Left closes it (or
// steps out to its parent), Enter opens or closes it, [ and ] scroll the
// fields, Backspace closes the lister. A click on a row selects it. It only
// looks: nothing in the game changes while it is open.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/debug/SceneObjectTree.hpp"

class SceneObjectLister : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SceneObjectLister)

 public:
  const engine::Template* rowTemplate = nullptr;  // one row: a button with a text child "label"
  engine::Ref<engine::GameObject> rowParent;       // the column the rows are made in
  engine::Ref<engine::Text> inspector;             // the selected object's description
  engine::Ref<engine::Text> heading;               // what is listed, and the keys
  int visibleRows = 20;
  int inspectorLines = 28;
  engine::Color rowColor{1, 1, 1, 0};
  engine::Color selectedColor{1, 0.76f, 0.38f, 1};

  void Close();
  // The row shown at that place of the list (0 is the top one) is selected.
  void SelectShownRow(int place);
  void MoveSelection(int by);
  void OpenSelected(bool open);

  // What the list holds now, and which row is selected (a row index).
  const std::vector<SceneObjectTree::Row>& rows() const { return rows_; }
  int selectedRow() const { return selected_; }
  int firstShownRow() const { return first_; }

  void Start() override;
  void OnEnable() override;
  void Update() override;
  static void declare(engine::TypeBuilder<SceneObjectLister>& t);

 private:
  void makeRows();
  void refresh();
  void keys();
  void show();
  int rowOf(const engine::GameObject* go) const;

  SceneObjectTree tree_;
  std::vector<SceneObjectTree::Row> rows_;
  std::vector<engine::Ref<engine::GameObject>> shown_;
  engine::Ref<engine::GameObject> selectedObject_;
  std::string selectedScene_;  // a scene's heading when no object is selected
  int selected_ = 0;
  int first_ = 0;
  int inspectorScroll_ = 0;
};
