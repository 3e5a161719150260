/*
 * Shows the live object tree through a fixed pool of UI rows, a window onto a longer list. Each
 * Update takes fresh rows from the tree, applies the pressed keys, then writes the window and the
 * inspector text. The selection is held both as an index and as an object with its scene name;
 * refresh looks the index up again from that identity, because indexes shift as objects come and
 * go. refresh also keeps the selected row inside the window, so it has to run after a change of
 * selection or opened state and before show.
 */
#include "game/vantrel/debug/SceneObjectLister.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

GRENDIVAR_DEFINE_COMPONENT(SceneObjectLister, engine::Behaviour)

void SceneObjectLister::declare(engine::TypeBuilder<SceneObjectLister>& t) {
  GRENDIVAR_FIELDS(t, rowTemplate, rowParent, inspector, heading, visibleRows, inspectorLines, rowColor,
                   selectedColor);
  t.method("Close", &SceneObjectLister::Close);
}

void SceneObjectLister::Close() { gameObject().setActive(false); }

void SceneObjectLister::Start() { makeRows(); }

void SceneObjectLister::OnEnable() {
  inspectorScroll_ = 0;
  refresh();
  show();
}

void SceneObjectLister::makeRows() {
  // The pool is built once; a second run would add another set of rows to the same column.
  if (!shown_.empty()) return;
  if (!rowTemplate || !rowParent) {
    engine::Log::error("SceneObjectLister: no row template or no place for the rows; the list stays empty");
    return;
  }
  // The clamped value is written back because refresh and show use it as the window's height: 0
  // becomes 1, 500 becomes 60.
  visibleRows = std::clamp(visibleRows, 1, 60);
  for (int i = 0; i < visibleRows; ++i) {
    engine::GameObject* row = rowTemplate->instantiate(&rowParent->transform());
    row->setName("Row" + std::to_string(i));
    // The listener captures the place in the window, not a row index, so it stays right when the
    // list scrolls.
    if (auto* button = row->getComponent<engine::Button>())
      button->addListener([this, i] { SelectShownRow(i); });
    shown_.push_back(row);
  }
  show();
}

// A null object stands for a scene's heading, which is then found by the name in selectedScene_.
// Gives -1 when no row matches.
int SceneObjectLister::rowOf(const engine::GameObject* go) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (go && rows_[i].object == go) return static_cast<int>(i);
    if (!go && !rows_[i].object && rows_[i].scene == selectedScene_) return static_cast<int>(i);
  }
  return -1;
}

// The tree changes under the list every frame; the selection follows its
// object, and falls back to the same place when the object is gone.
void SceneObjectLister::refresh() {
  rows_ = tree_.rows();
  int at = rowOf(selectedObject_.get());
  // A selected object can be alive and still have no row, as when a parent was closed. The old
  // index is then kept, cut to the last row: index 9 in a list of 6 rows becomes 5. An empty list
  // gives -1 here, which the next line raises to 0.
  if (at < 0) at = std::min(selected_, static_cast<int>(rows_.size()) - 1);
  selected_ = std::max(at, 0);
  // Stores the identity of the row settled on, so that after a fallback the next refresh follows
  // the new object.
  if (!rows_.empty()) {
    selectedObject_ = rows_[static_cast<size_t>(selected_)].object;
    selectedScene_ = rows_[static_cast<size_t>(selected_)].scene;
  }
  // Scrolls just far enough to show the selection: with 20 visible rows and the window at 0,
  // selecting row 25 moves it to 6, which shows rows 6 to 25. The last clamp stops the window at
  // the list's end, so 30 rows allow a start of at most 10.
  if (selected_ < first_) first_ = selected_;
  if (selected_ >= first_ + visibleRows) first_ = selected_ - visibleRows + 1;
  first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(rows_.size()) - visibleRows));
}

// The target is clamped, so callers may pass steps that are too large. The object and scene are
// set before refresh, which would otherwise find the old identity and move the selection back.
void SceneObjectLister::MoveSelection(int by) {
  if (rows_.empty()) return;
  int to = std::clamp(selected_ + by, 0, static_cast<int>(rows_.size()) - 1);
  if (to != selected_) inspectorScroll_ = 0;
  selected_ = to;
  selectedObject_ = rows_[static_cast<size_t>(to)].object;
  selectedScene_ = rows_[static_cast<size_t>(to)].scene;
  refresh();
}

void SceneObjectLister::SelectShownRow(int place) {
  // Turns a place in the window into a step from the selection: window start 6, place 3 and
  // selection 4 give row 9, a step of 5. A place past the end of the list is ignored.
  if (first_ + place < static_cast<int>(rows_.size())) MoveSelection(first_ + place - selected_);
}

void SceneObjectLister::OpenSelected(bool open) {
  if (rows_.empty()) return;
  // A copy, since MoveSelection and refresh replace rows_. A scene's heading has no object and
  // cannot be opened or closed.
  const SceneObjectTree::Row row = rows_[static_cast<size_t>(selected_)];
  if (!row.object) return;
  if (open && row.hasChildren && !row.expanded) {
    tree_.setExpanded(*row.object, true);
  } else if (open && row.expanded) {
    // Rows are depth first, so the row after an opened object is its first listed child.
    MoveSelection(1);
    return;
  } else if (!open && row.expanded) {
    tree_.setExpanded(*row.object, false);
  } else if (!open) {
    // Out to the parent's row (or the scene's heading).
    for (int i = selected_ - 1; i >= 0; --i)
      if (rows_[static_cast<size_t>(i)].depth < row.depth) {
        // The nearest row above with a smaller depth is the parent, because a parent is listed
        // before its children.
        MoveSelection(i - selected_);
        return;
      }
  }
  refresh();
}

void SceneObjectLister::keys() {
  using engine::Key;
  engine::Keyboard* k = engine::Keyboard::current();
  if (!k) return;
  auto hit = [k](Key key) { return k->wasPressedThisFrame(key); };
  if (hit(Key::Backspace)) {
    Close();
    // Stops here so that no other key pressed in the same frame acts on the closed list.
    return;
  }
  if (hit(Key::UpArrow)) MoveSelection(-1);
  if (hit(Key::DownArrow)) MoveSelection(1);
  if (hit(Key::PageUp)) MoveSelection(-visibleRows);
  if (hit(Key::PageDown)) MoveSelection(visibleRows);
  if (hit(Key::Home)) MoveSelection(-selected_);
  if (hit(Key::End)) MoveSelection(static_cast<int>(rows_.size()));
  if (hit(Key::RightArrow)) OpenSelected(true);
  if (hit(Key::LeftArrow)) OpenSelected(false);
  // A row without children is never marked expanded, so Enter asks to open it and changes nothing.
  if (hit(Key::Enter) && !rows_.empty()) OpenSelected(!rows_[static_cast<size_t>(selected_)].expanded);
  // Scrolls by half a page, 14 lines for the default 28. The upper limit depends on the text's
  // length, so show applies it.
  if (hit(Key::LeftBracket)) inspectorScroll_ = std::max(0, inspectorScroll_ - inspectorLines / 2);
  if (hit(Key::RightBracket)) inspectorScroll_ += inspectorLines / 2;
}

void SceneObjectLister::Update() {
  // Runs before the keys so that they act on rows matching the current tree.
  refresh();
  keys();
  // Backspace may just have switched the object off, and then there is nothing to draw.
  if (gameObject().activeInHierarchy()) show();
}

void SceneObjectLister::show() {
  for (size_t i = 0; i < shown_.size(); ++i) {
    engine::GameObject* row = shown_[i].get();
    if (!row) continue;
    const size_t at = static_cast<size_t>(first_) + i;
    const bool used = at < rows_.size();
    if (row->activeSelf() != used) row->setActive(used);
    if (!used) continue;
    if (auto* back = row->getComponent<engine::Image>())
      back->color = static_cast<int>(at) == selected_ ? selectedColor : rowColor;
    if (engine::GameObject* label = row->findChild("label"))
      if (auto* text = label->getComponent<engine::Text>()) text->setText(SceneObjectTree::label(rows_[at]));
  }
  if (heading) {
    // Headings are rows but not objects: two scenes with ten listed objects show 10 listed and 12
    // rows.
    int objects = 0;
    for (const auto& r : rows_) objects += r.object ? 1 : 0;
    heading->setText("Scene objects: " + std::to_string(objects) + " listed, row " + std::to_string(selected_ + 1) +
                     " of " + std::to_string(rows_.size()) + "    arrows, Enter, [ ], Backspace closes");
  }
  if (!inspector) return;
  std::vector<std::string> lines;
  if (engine::GameObject* go = selectedObject_.get())
    lines = SceneObjectTree::describe(*go);
  else if (!rows_.empty())
    lines = {"Scene \"" + selectedScene_ + "\"", "Right or Enter opens nothing here: pick an object below."};
  // Written back, so presses past the end do not add up: 40 lines with 28 shown stop at 12.
  inspectorScroll_ = std::clamp(inspectorScroll_, 0, std::max(0, static_cast<int>(lines.size()) - inspectorLines));
  std::string text;
  for (int i = inspectorScroll_; i < static_cast<int>(lines.size()) && i < inspectorScroll_ + inspectorLines; ++i)
    text += (text.empty() ? "" : "\n") + lines[static_cast<size_t>(i)];
  inspector->setText(text);
}
