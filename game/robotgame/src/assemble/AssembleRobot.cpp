/*
 * Runs the assembly board, where claws carry robot parts onto matching outlines. Start reads the
 * part file, builds a hidden solid and a hidden outline for each part, opens the first layer and
 * deals parts to the claws. A drop that fits shows the solid, removes the outline and sends the
 * claw for its next part; any other drop flashes where to go and sends the claw back. When a
 * layer's last outline is filled the next one opens, and after the last layer OnLevelComplete is
 * raised. Keys take the same path by raising the drag events themselves.
 */
#include "game/robotgame/src/assemble/AssembleRobot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/schedule/Tween.hpp"
#include "engine/ui/UIColorEffect.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/assemble/RobotPartsRectTransform.hpp"
#include "game/vantrel/behaviours/ParticleControl.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

GRENDIVAR_DEFINE_COMPONENT(AssembleRobot, engine::Behaviour)

using engine::GameObject;
using engine::Ref;

void AssembleRobot::declare(engine::TypeBuilder<AssembleRobot>& t) {
  GRENDIVAR_FIELDS(t, RobotAssembleDataJson, loaderRobotParts, loaderRobotPartsOutline,
                   prefabAssembleRobotPart, listZhuazi, ImageRectRed, _partCurrentCount);
}

namespace {
// Null when no UI camera is registered; spark() then takes positions as screen pixels.
const engine::Camera* uiCamera() {
  UICamera* registry = UICamera::instance.get();
  return registry ? registry->uiCamera.get() : nullptr;
}
}  // namespace

void AssembleRobot::Start() {
  InitAssembleRobotParts();
  GameEventRobotGame::OnZhuaziStartDrag.add(this, &AssembleRobot::OnZhuaziStartDrag);
  GameEventRobotGame::OnZhuaziStopDrag.add(this, &AssembleRobot::OnZhuaziStopDrag);
  GameEventRobotGame::OnZhuaziGetNewPart.add(this, &AssembleRobot::OnZhuaziGetNewPart);
  // OnDestroy can run on a board that never started; the flag keeps it from removing handlers that
  // were not added.
  subscribed_ = true;
}

void AssembleRobot::OnDestroy() {
  if (!subscribed_) return;
  GameEventRobotGame::OnZhuaziStartDrag.remove(this, &AssembleRobot::OnZhuaziStartDrag);
  GameEventRobotGame::OnZhuaziStopDrag.remove(this, &AssembleRobot::OnZhuaziStopDrag);
  GameEventRobotGame::OnZhuaziGetNewPart.remove(this, &AssembleRobot::OnZhuaziGetNewPart);
  subscribed_ = false;
}

// Level 3 uses the second part file and every other level the first. A missing second file falls
// back to the first with a warning, and an empty list gives null, which leaves the board empty.
const engine::TextAsset* AssembleRobot::chooseRobotAssembleData() const {
  bool second = GameData::data && GameData::levelCurrent == 3;
  if (second && RobotAssembleDataJson.size() > 1 && RobotAssembleDataJson[1]) return RobotAssembleDataJson[1];
  if (second) engine::Log::warning("AssembleRobot: no second part file; the first one is used");
  return RobotAssembleDataJson.empty() ? nullptr : RobotAssembleDataJson[0];
}

// Whatever this returns is sure to carry an AssembleRobotPart, so callers use the component
// without checking it. A template that lacks one is destroyed again and reported as null.
GameObject* AssembleRobot::makePart(engine::Transform* parent) {
  GameObject* part = prefabAssembleRobotPart->instantiate(parent);
  if (part && !part->getComponent<AssembleRobotPart>()) {
    engine::Log::error("AssembleRobot: the part template has no AssembleRobotPart");
    engine::Destroy(part);
    return nullptr;
  }
  return part;
}

// Builds the whole board up front. The order matters: the lists are filled first, then a layer is
// opened, and the claws come last because they need both the queue of parts and the open outlines.
void AssembleRobot::InitAssembleRobotParts() {
  const engine::TextAsset* file = chooseRobotAssembleData();
  if (!file) {
    engine::Log::error("AssembleRobot: no part file is set; the board stays empty");
    return;
  }
  JsonDataAssembleRobotParts::FromJson(file->text(), itemsData, file->path());
  listPart.clear();
  listPartOutline.clear();
  listItemData.clear();
  if (!prefabAssembleRobotPart || !loaderRobotParts || !loaderRobotPartsOutline) {
    engine::Log::error("AssembleRobot: the part template or a part container is not set; the board stays empty");
    return;
  }

  // Sized by the highest layer number, not by how many layers have parts: parts in layers 1, 1 and
  // 3 give three lists, the middle one empty.
  int layers = 0;
  for (const ItemData& d : itemsData.mclist) layers = std::max(layers, d.layername);
  listPart.resize(static_cast<size_t>(layers));
  listPartOutline.resize(static_cast<size_t>(layers));

  for (const ItemData& d : itemsData.mclist) {
    if (d.layername < 1) {
      engine::Log::warning("AssembleRobot: part '" + d.libname + "' has layer " + std::to_string(d.layername) +
                           " (layers start at 1); skipped");
      continue;
    }
    size_t k = static_cast<size_t>(d.layername - 1);
    // The part's address on the board, layer first: the second part of layer 3 gets (2, 1). It is
    // taken before the push below, so the list's size is the index the part is about to get, and
    // fill() uses the pair to find the solid that belongs to an outline.
    engine::Vector2 at{static_cast<float>(k), static_cast<float>(listPart[k].size())};
    GameObject* solid = makePart(&loaderRobotParts->transform());
    GameObject* outline = makePart(&loaderRobotPartsOutline->transform());
    if (!solid || !outline) return;
    solid->getComponent<AssembleRobotPart>()->Init(d, solid, false, at, AssembleRobotPart::kBoardYFix,
                                                   AssembleRobotPart::kBoardXFix);
    // Solids stay hidden until fill() shows them; outlines stay hidden until their layer opens.
    solid->setActive(false);
    outline->getComponent<AssembleRobotPart>()->Init(d, outline, true, at, AssembleRobotPart::kBoardYFix,
                                                     AssembleRobotPart::kBoardXFix);
    outline->getComponent<AssembleRobotPart>()->markSide();
    outline->setActive(false);
    listPart[k].push_back(solid);
    listPartOutline[k].push_back(outline);
  }

  // The claws' queue runs layer by layer, so the parts of the lower layers are handed out first.
  for (const auto& layer : listPart)
    for (const Ref<GameObject>& p : layer) listItemData.push_back(p->getComponent<AssembleRobotPart>()->itemData);

  _partCurrentCount = 0;
  openNextLayer();
  // openNextLayer() stops at the first layer with an outline, so a count of zero here means that
  // no layer had one.
  if (_partCurrentCount == 0) engine::Log::error("AssembleRobot: " + file->path() + " holds no part to build");
  InitZhuazi();
}

// Runs at set-up and again when a layer's last outline is filled. The count is still zero
// afterwards only when no layers are left, which is how OnZhuaziStopDrag() knows that the robot is
// finished.
void AssembleRobot::openNextLayer() {
  // A layer without parts (a gap in the file's numbering) is passed over,
  // so the board never waits on outlines that do not exist.
  while (!listPartOutline.empty() && _partCurrentCount == 0) {
    std::vector<Ref<GameObject>> layer = std::move(listPartOutline.front());
    listPartOutline.erase(listPartOutline.begin());
    for (const Ref<GameObject>& o : layer) {
      if (!o) continue;
      o->setActive(true);
      ++_partCurrentCount;
    }
  }
}

// Deals the first parts in queue order to claws drawn at random, each claw drawn at most once.
// With three claws and a first draw of 1, claw 1 gets the first part and claws 0 and 2 stay in the
// draw. If there are fewer parts than claws, the rest stay empty.
void AssembleRobot::InitZhuazi() {
  std::vector<size_t> free;
  for (size_t i = 0; i < listZhuazi.size(); ++i) free.push_back(i);
  while (!free.empty() && !listItemData.empty()) {
    // The upper bound must be exclusive, as the result indexes free directly.
    size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
    Zhuazi* claw = listZhuazi[free[j]].get();
    free.erase(free.begin() + static_cast<long>(j));
    if (!claw) {
      engine::Log::error("AssembleRobot: a claw of listZhuazi is missing");
      continue;
    }
    giveNextPart(*claw);
  }
  // Keys and the pad start on a claw whose part fits now.
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    // The search goes upwards from the board and ends at the nearest FocusGroup, even if no claw's
    // part has an open outline; firstFocus then keeps its value.
    auto* group = o->getComponent<FocusGroup>();
    if (!group) continue;
    for (const Ref<Zhuazi>& z : listZhuazi)
      if (AssembleRobotPart* p = z ? z->assembleRobotPart.get() : nullptr; p && openOutline(p->itemData.libname)) {
        group->firstFocus = &z->gameObject();
        break;
      }
    break;
  }
}

// Hands the front of the queue to the claw, both at set-up and after each filled outline. The
// entry is erased only once the part exists, so a failed instantiation does not lose it. With an
// empty queue the claw simply gets nothing.
void AssembleRobot::giveNextPart(Zhuazi& claw) {
  if (listItemData.empty() || !prefabAssembleRobotPart) return;
  GameObject* part = makePart(&claw.transform());
  if (!part) return;
  auto* p = part->getComponent<AssembleRobotPart>();
  p->Init(listItemData.front(), part, false, {0, 0}, 0, 0);
  p->markSide();
  if (engine::RectTransform* rt = part->rectTransform()) rt->setAnchoredPosition3D({0, 0, 0});
  claw.assembleRobotPart = p;
  listItemData.erase(listItemData.begin());
}

// The board does not change when a drag begins; what is carried is read from the claw when it is
// let go.
void AssembleRobot::OnZhuaziStartDrag(engine::Object*, engine::EventArgs&) {}

void AssembleRobot::OnZhuaziGetNewPart(engine::Object* sender, engine::EventArgs&) {
  if (auto* claw = dynamic_cast<Zhuazi*>(sender)) giveNextPart(*claw);
}

// Finds the open outline that the claw's part was dropped on, or null. The marker serves as a
// measuring point: it is moved to the drop position, and its anchored position is then compared
// with those of the outlines. That holds only while marker and outlines are anchored alike under
// matching parents.
GameObject* AssembleRobot::findFittingOutline(Zhuazi& claw) {
  GameObject* container = loaderRobotPartsOutline.get();
  GameObject* marker = ImageRectRed.get();
  if (!container || !marker) {
    engine::Log::error("AssembleRobot: the outline container or the marker ImageRectRed is not set");
    return nullptr;
  }
  RobotPartsRectTransform* area = RobotPartsRectTransform::instance.get();
  engine::RectTransform* plane = area ? area->rect() : nullptr;
  if (!plane) plane = container->rectTransform();  // the same plane when no part area is registered
  if (!plane) return nullptr;
  // The claw follows the pointer on a screen-pixel canvas, so its world
  // position is where the pointer let go.
  marker->transform().setPosition(
      TransformConvert::ScreenPointToUIPoint(*plane, claw.transform().position(), uiCamera()));
  engine::RectTransform* markerRect = marker->rectTransform();
  if (!markerRect) return nullptr;
  engine::Vector3 drop = markerRect->anchoredPosition3D();
  // The claw's own part decides. Zhuazi::currentPartName names the part of
  // the drag that started last, which with two fingers on two claws is not
  // the claw let go: judged by it, a head dropped on the body's outline
  // would fill the body and the head would be lost for good.
  AssembleRobotPart* carried = claw.assembleRobotPart.get();
  const std::string name = carried ? carried->itemData.libname : std::string();
  if (name.empty()) return nullptr;

  for (const auto& child : container->children()) {
    GameObject* o = child.get();
    auto* part = o->getComponent<AssembleRobotPart>();
    // Outlines of layers still closed are inactive, and filled ones may linger until the frame
    // ends; neither may take a part.
    if (!part || !o->activeSelf() || o->isDestroyRequested()) continue;
    if (part->itemData.libname != name) continue;
    engine::RectTransform* rt = o->rectTransform();
    // A distance of exactly kFitDistance is already too far. The first outline in child order that
    // is near enough wins, not the nearest.
    if (!rt || (drop - rt->anchoredPosition3D()).magnitude() >= kFitDistance) continue;
    return o;
  }
  return nullptr;
}

// Decides each drop, whether it comes from a pointer or from placeByKey(). Once the board is
// complete, claws are only sent back.
void AssembleRobot::OnZhuaziStopDrag(engine::Object* sender, engine::EventArgs&) {
  auto* claw = dynamic_cast<Zhuazi*>(sender);
  if (!claw || complete_) {
    if (claw) claw->GoBack();
    return;
  }
  GameObject* outline = findFittingOutline(*claw);
  if (!outline) {
    showWhereItGoes(*claw);
    claw->GoBack();
    return;
  }
  fill(*outline, *claw);
  // With three outlines open, the first two fills stop here; the third brings the count to 0 and
  // opens the next layer.
  if (--_partCurrentCount > 0) return;
  openNextLayer();
  if (_partCurrentCount == 0) {
    // Set before the event goes out, so a drop that happens while its handlers run is already
    // turned away.
    complete_ = true;
    GameEventRobotGame::OnLevelComplete.raise(this);
  }
}

// Swaps an outline for its solid and frees the claw. The outline's stored address selects the
// solid; if that address lies outside the lists, the outline is still used up but no solid or
// spark appears.
void AssembleRobot::fill(GameObject& outline, Zhuazi& claw) {
  auto* part = outline.getComponent<AssembleRobotPart>();
  size_t x = static_cast<size_t>(std::max(0, part->layerIndex()));
  size_t y = static_cast<size_t>(std::max(0, part->indexInLayer()));
  GameObject* solid = x < listPart.size() && y < listPart[x].size() ? listPart[x][y].get() : nullptr;
  if (solid) {
    solid->setActive(true);
    fadeIn(*solid);
  }
  // Hidden at once as well as destroyed (which waits for the frame's end),
  // so a second claw let go in the same frame cannot fill it again.
  outline.setActive(false);
  engine::Destroy(&outline);
  if (AssembleRobotPart* carried = claw.assembleRobotPart.get()) engine::Destroy(&carried->gameObject());
  // The claw must hold nothing before it leaves, since the next part is assigned only when
  // OnZhuaziGetNewPart arrives.
  claw.assembleRobotPart.reset();
  claw.GoGetNewPart();
  for (GameObject* board : {loaderRobotParts.get(), loaderRobotPartsOutline.get()})
    if (board)
      if (auto* shake = board->getComponent<RectTransformShake>()) shake->Shake();
  if (solid) spark(*solid);
}

// Runs the colour factor from 1 down to 0 over kFillFadeTime. The tween holds a Ref and looks it
// up at each step, so a solid destroyed midway is skipped.
void AssembleRobot::fadeIn(GameObject& solid) {
  auto* effect = solid.getComponentInChildren<engine::UIColorEffect>(true);
  if (!effect) return;
  effect->colorFactor = 1;
  Ref<engine::UIColorEffect> target = effect;
  engine::Tweens::to(effect, 1, 0, kFillFadeTime, [target](float v) {
    if (engine::UIColorEffect* e = target.get()) e->colorFactor = v;
  });
}

// Converts the solid's place from the UI to screen pixels and from there to the world, where the
// particles are drawn.
void AssembleRobot::spark(GameObject& solid) {
  const engine::Camera* cam = uiCamera();
  engine::Vector2 screen = TransformConvert::UIPointToScreenPoint(solid.transform().position(), cam);
  // On a canvas drawn without a camera, world positions are screen pixels.
  engine::Vector3 at = cam ? TransformConvert::ScreenPointToWorldPointOrthographic({screen.x, screen.y, 0}, cam)
                           : engine::Vector3{screen.x, screen.y, 0};
  // A pooled effect may still have the parent, place and rotation of its last use, so all three
  // are set before it is activated and played.
  GameObject* fx = GameObjectPool::getGameObjet(kSparkName);
  fx->transform().setParent(transform().parent(), true);
  fx->transform().setPosition(at);
  fx->transform().setEulerAngles({-70, static_cast<float>(engine::Random::Range(0, 180)), 0});
  fx->setActive(true);
  if (auto* control = fx->getComponent<ParticleControl>()) control->Play(0);
}

// Finds an open outline by part name alone, ignoring distance. Null means that no such outline is
// open now: its layer is still closed, or it has been filled.
GameObject* AssembleRobot::openOutline(const std::string& libname) const {
  GameObject* container = loaderRobotPartsOutline.get();
  if (!container || libname.empty()) return nullptr;
  for (const auto& child : container->children()) {
    auto* part = child->getComponent<AssembleRobotPart>();
    if (part && child->activeSelf() && !child->isDestroyRequested() && part->itemData.libname == libname)
      return child.get();
  }
  return nullptr;
}

// The hint after a failed drop: flashes the outline the part belongs to or, while that is not
// open, every outline that has to be filled first.
void AssembleRobot::showWhereItGoes(Zhuazi& claw) {
  AssembleRobotPart* carried = claw.assembleRobotPart.get();
  if (!carried || complete_) return;
  if (GameObject* home = openOutline(carried->itemData.libname)) {
    flash(*home);
    return;
  }
  // Its layer is not open yet: these come first.
  if (GameObject* container = loaderRobotPartsOutline.get())
    for (const auto& child : container->children())
      if (child->activeSelf() && !child->isDestroyRequested() && child->getComponent<AssembleRobotPart>()) flash(*child);
}

void AssembleRobot::flash(GameObject& outline) {
  auto* part = outline.getComponent<AssembleRobotPart>();
  engine::Image* image = part ? part->imageAssembleRobotPart.get() : nullptr;
  if (!image) return;
  // A repeated hint ends the running flash first, so two tweens never write the same colour; the
  // new one starts again from white.
  engine::Tweens::kill(image);
  Ref<engine::Image> target = image;
  const engine::Color bright{1.0f, 0.83f, 0.28f, 1};  // the ring's yellow
  engine::Tweens::to(image, 0, 1, kFlashTime, [target, bright](float t) {
    engine::Image* img = target.get();
    if (!img) return;
    // Swings from 0 to 1 and back kFlashes times: with 2 flashes, t = 0.25 gives cos(pi) = -1 and
    // k = 1, and t = 0.5 gives k = 0. It ends at 0 for a whole number of flashes, leaving the
    // image white.
    const float k = 0.5f - 0.5f * std::cos(t * static_cast<float>(kFlashes) * 2 * engine::mathf::PI);
    // Blends from white to the bright colour: k = 0.5 gives green 0.915 and blue 0.64.
    img->color = {1 + (bright.r - 1) * k, 1 + (bright.g - 1) * k, 1 + (bright.b - 1) * k, 1};
  }).setEase(engine::Ease::Linear);
}

// Places the claw's part without a pointer. A claw that is already moving is ignored, so a
// repeated key press cannot start a second carry; a part whose outline is not open only triggers
// the hint.
void AssembleRobot::placeByKey(Zhuazi& claw) {
  AssembleRobotPart* carried = claw.assembleRobotPart.get();
  if (!carried || complete_ || engine::Tweens::isTweening(&claw.transform())) return;
  GameObject* home = openOutline(carried->itemData.libname);
  if (!home) {
    showWhereItGoes(claw);
    return;
  }
  // As a drag: picked up, carried over its outline, let go there.
  claw.transform().setAsLastSibling();
  Zhuazi::currentPartName = carried->itemData.libname;
  GameEventRobotGame::OnZhuaziStartDrag.raise(&claw);
  Ref<Zhuazi> ref = &claw;
  // The stop event is raised only on arrival, so the fit test, the filling and the completion run
  // exactly as for a drag. The Ref covers a claw destroyed on the way.
  engine::Tweens::move(claw.transform(), home->transform().position(), kKeyCarryTime).onComplete([ref] {
    if (Zhuazi* z = ref.get()) GameEventRobotGame::OnZhuaziStopDrag.raise(z);
  });
}
