/*
 * Owns the objects, scenes and systems and drives them through a frame in a fixed order:
 * BeforeFrame, physics steps, timers, starts and frame calls, routines, after-frame calls,
 * destruction, scene loads, then EndOfFrame. Components wait in caller lists, and their created_,
 * live_, started_ and destroying_ flags decide which calls they get. Destroying or loading during
 * a frame only queues the work, so the calls of that frame do not lose objects under them.
 * Building a scene is batched, so its objects wake together once the builder has returned.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/GameSpeed.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

World* World::current_ = nullptr;

namespace {
constexpr double kMaxFrameSeconds = 0.25;  // a stall (debugger, loading) must not fast-forward the game
// Bounds the work of one frame; RunFixedSteps drops whatever is left over.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World::World() : survivors_(std::make_unique<Scene>("KeptAcrossLoads", 0)) {
  Time::Reset();
  current_ = this;
}

World::~World() {
  // Everything gets its last calls while the world is still whole.
  inFrame_ = false;
  // Destroying the roots takes their children along. They are gathered first, and Destroy only
  // marks and queues; the last calls come in FlushDestruction.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  for (GameObject* root : roots) Destroy(root);
  FlushDestruction(true);
  // One by one, so a system going away never finds one already gone through the cache.
  for (auto& system : systems_) {
    system.reset();
    systemCache_.clear();
  }
  systems_.clear();
  if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* World::Create(std::string name, Transform* parent, bool active) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  object->activeSelf_ = active;
  // While a builder runs, new objects belong to the scene being built even if another one is
  // active. A parent given below overrides this with its own scene.
  object->scene_ = buildingScene_ ? buildingScene_ : activeScene_;
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

void World::AttachComponent(GameObject& object, Component& component) {
  components_.push_back(&component);
  // Listed for all calls at first; RunCalls later drops the ones the component does not need.
  for (auto* callers : {&fixedStepCallers_, &frameCallers_, &afterFrameCallers_, &unstarted_}) callers->push_back(&component);
  for (size_t slot = 0; slot < typeLists_.size(); ++slot)
    if (typeLists_[slot].kept && types_.Is(slot, component)) typeLists_[slot].members.push_back(&component);
  // A component added to a dying object gets no OnCreated; it is marked and goes with the object.
  if (object.destroying_) {
    component.destroying_ = true;
    return;
  }
  // The object is queued once per component added. Repeats do no harm, since ActivateTree skips
  // whatever its flags show as done.
  if (batchDepth_ > 0) {
    pendingActivation_.push_back(&object);
    return;
  }
  if (!object.activeInHierarchy()) return;  // created for real when first activated
  component.created_ = true;
  component.OnCreated();
  // Checked afresh because OnCreated may have disabled or destroyed the component or switched its
  // object off. live_ is set before OnEnabled so that a nested activation does not call it twice.
  if (component.enabled_ && !component.live_ && !component.destroying_ && object.activeInHierarchy()) {
    component.live_ = true;
    component.OnEnabled();
  }
}

// Only the outermost batch wakes objects; ending an inner one just lowers the depth.
void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Activating may create more objects; those are handled as they come.
  for (size_t i = 0; i < pendingActivation_.size(); ++i) {
    // The reference is empty if the object was freed since it was queued.
    GameObject* object = pendingActivation_[i].get();
    if (object && !object->destroying_ && object->activeInHierarchy()) ActivateTree(*object);
  }
  pendingActivation_.clear();
}

// Wakes an object's components in order, each with OnCreated once in its life and then OnEnabled,
// before going on to its active children. Parents are thus awake before their children.
void World::ActivateTree(GameObject& object) {
  if (batchDepth_ > 0) {
    pendingActivation_.push_back(&object);
    return;
  }
  // Component calls can free the object, so it is checked through this reference before it is
  // touched again.
  const Ref<GameObject> self(&object);
  // Index loop: a component's OnCreated may add components to its own object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroying_) continue;
    if (!c.created_) {
      c.created_ = true;
      c.OnCreated();
    }
    if (!self || !object.activeInHierarchy()) return;  // a call switched the object off again
    if (c.enabled_ && !c.live_ && !c.destroying_) {
      c.live_ = true;
      c.OnEnabled();
    }
    if (!self || !object.activeInHierarchy()) return;
  }
  // A copy, because a child's wake-up calls may attach or detach siblings and change the list
  // being walked.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    GameObject& g = child->gameObject();
    if (g.activeSelf_ && !g.destroying_ && object.activeInHierarchy()) ActivateTree(g);
  }
}

// Components stay created, so switching on again repeats OnEnabled but not OnCreated. Children
// that are switched off themselves are skipped, being inactive already.
void World::DeactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutinesOf(c);  // routines end with their object's activity, whatever the component's switch
    if (c.live_) {
      c.live_ = false;
      c.OnDisabled();
    }
  }
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) DeactivateTree(child->gameObject());
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  // Until its time comes a delayed object lives on unmarked. Asked at game time 10 with a delay of
  // 2, it goes at 12, and not at all while the scale is 0.
  if (delay > 0) {
    pendingDestroy_.push_back({object, Time::timeExact() + delay});
    return;
  }
  // Marked at once, so finds and frame calls skip the whole subtree from now on, though it is
  // freed only at the next flush. A due time of 0 has passed on any clock reading.
  MarkDestroying(*object);
  pendingDestroy_.push_back({object, 0});
}

void World::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  pendingComponentDestroy_.push_back(component);
}

// The whole tree is moved, from its root down, because a replacing load picks the roots to destroy
// by their scene.
void World::KeepAcrossLoads(GameObject* object) {
  if (!object) return;
  Transform& root = *object->transform().root();
  root.SetSceneOfTree(survivors_.get());
}

// Gives a component its last calls and takes it off the world's lists; the caller frees it.
// OnDisabled comes only if it was live, OnDestroyed only if it was created, so one that never woke
// goes silently.
void World::ComponentGone(Component& c) {
  StopRoutinesOf(c);
  CancelTimers(c, nullptr);
  if (c.live_) {
    c.live_ = false;
    c.OnDisabled();
  }
  if (c.created_) c.OnDestroyed();
  // The places are emptied, not erased, so that index loops over these lists keep their positions.
  // CompactComponents closes the gaps later.
  for (auto* list : {&components_, &fixedStepCallers_, &frameCallers_, &afterFrameCallers_, &unstarted_})
    if (auto it = std::find(list->begin(), list->end(), &c); it != list->end()) *it = nullptr;
  componentsDirty_ = true;
  callersDirty_ = true;
  // Only kept type lists are maintained, and here the order of the remaining members is preserved.
  for (size_t slot = 0; slot < typeLists_.size(); ++slot) {
    std::vector<Component*>& members = typeLists_[slot].members;
    if (!typeLists_[slot].kept || !types_.Is(slot, c)) continue;
    if (auto member = std::find(members.begin(), members.end(), &c); member != members.end()) members.erase(member);
  }
}

void World::DestroyNow(GameObject& root) {
  // Last calls first, children before parents, then free the whole subtree at once.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Parents are listed before their descendants, so walking backwards reaches children first. A
    // root A with children B and C is listed A, C, B and gets its last calls as B, C, A.
    order.push_back(g);
    for (Transform* child : g->transform().children()) stack.push_back(&child->gameObject());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (auto& c : (*it)->components_) ComponentGone(*c);
  // Takes the root out of the child list of a parent that stays, which would otherwise point at
  // freed memory.
  root.transform().SetParent(nullptr, false);
  for (GameObject* g : order) {
    auto found = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
    // Slots are emptied here and swept in one pass below, instead of shifting the array for each
    // object.
    if (found != objects_.end()) found->reset();
  }
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

// With all set, delayed destructions go too, whatever their due time. Frees memory and compacts
// the lists, so it must not run while a pass over components or routines is under way.
void World::FlushDestruction(bool all) {
  // Destroyed components first, on objects that stay.
  while (!pendingComponentDestroy_.empty()) {
    // The batch is moved out first because the last calls may queue further components while it is
    // walked.
    auto batch = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      ComponentGone(*c);
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
  }
  // OnDestroyed calls may destroy more; keep going until nothing is due.
  for (bool again = true; again;) {
    again = false;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
      if (all || p.due <= Time::timeExact()) due.push_back(p);
      else later.push_back(p);
    }
    // Put back before any last call runs, so that objects destroyed by those calls join this list
    // and are seen in the next round.
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
      GameObject* g = p.object.get();
      // Gone already when an ancestor earlier in the list took it along.
      if (!g) continue;
      // Delayed objects are marked only now; the others were marked in Destroy.
      if (!g->destroying_) MarkDestroying(*g);
      DestroyNow(*g);
      again = true;
    }
    // Last calls of objects may have destroyed single components elsewhere; these go before the
    // next round.
    if (!pendingComponentDestroy_.empty()) {
      FlushDestruction(all);
      again = true;
    }
  }
  SweepRoutines();
  CompactComponents();
}

// The flags spare the scan in frames where nothing was removed.
void World::CompactComponents() {
  if (componentsDirty_) components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  componentsDirty_ = false;
  if (callersDirty_)
    for (auto* callers : {&fixedStepCallers_, &frameCallers_, &afterFrameCallers_, &unstarted_})
      callers->erase(std::remove(callers->begin(), callers->end(), nullptr), callers->end());
  callersDirty_ = false;
}

bool World::Visible(const Component* c, bool includeInactive) const {
  if (!c || c->destroying_) return false;
  return includeInactive || c->owner_->activeInHierarchy();
}

// Searches in order of creation, so the oldest active object wins among equal names.
GameObject* World::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name == name && !o->destroying_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- prefabs

void World::RegisterPrefab(const std::string& name, PrefabFactory factory) { prefabs_[name] = std::move(factory); }

GameObject* World::Instantiate(const std::string& prefab, Transform* parent) {
  const auto it = prefabs_.find(prefab);
  if (it == prefabs_.end()) {
    Log::Error("no prefab \"" + prefab + "\"");
    return nullptr;
  }
  GameObject* root = it->second(*this);
  // The prefab's local pose is kept and read against the parent, and its tree moves to the
  // parent's scene.
  if (root && parent) root->transform().SetParent(parent, false);
  return root;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

Scene* World::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// True means the load was accepted, not that it has happened: during a frame the scene appears
// only at its end. An unknown name is logged and remembered, and nothing is unloaded.
bool World::LoadScene(const std::string& name, LoadMode mode) {
  if (!HasScene(name)) {
    Log::Error("no scene \"" + name + "\"");
    missingScene_ = name;
    return false;
  }
  if (inFrame_)
    pendingLoads_.emplace_back(name, mode);
  else
    PerformLoad(name, mode);
  return true;
}

// inFrame_ is still set here, so a load asked for while a scene is built or woken is queued and
// picked up by the next round, in the order asked.
void World::FlushSceneLoads() {
  while (!pendingLoads_.empty()) {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& [name, mode] : loads) PerformLoad(name, mode);
  }
}

// A Single load clears the old scenes completely, last calls included, before the builder runs.
// Additive goes straight to building.
void World::PerformLoad(const std::string& name, LoadMode mode) {
  if (mode == LoadMode::Single) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*this);
    // Only roots outside the survivors' scene are destroyed; Destroy queues them without touching
    // objects_, so the loop is not disturbed.
    for (auto& o : objects_)
      if (!o->transform().parent() && o->scene_ != survivors_.get() && !o->destroying_) Destroy(o.get());
    for (auto& p : pendingDestroy_) p.due = 0;  // delayed destruction of the old scene is now
    FlushDestruction(true);
    for (auto& s : scenes_) s->loaded_ = false;
    scenes_.clear();
    activeScene_ = nullptr;
    Time::MarkLevelLoad();
    GameSpeed::Restore();
  }
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
  Scene* scene = scenes_.back().get();
  // An added scene becomes active only if there is none; after a Single load there is none, so the
  // new one does.
  if (!activeScene_) activeScene_ = scene;
  // Outside a frame a builder may load another scene on the spot. The outer one is put back
  // afterwards, so its remaining objects are still assigned to it.
  Scene* outer = buildingScene_;
  buildingScene_ = scene;
  // Holds back OnCreated and OnEnabled until the whole scene stands, so a waking component can
  // find objects built after its own.
  BeginBatch();
  builders_[name](*this, *scene);
  buildingScene_ = outer;
  // Said before the scene's objects wake, so their own lines follow it.
  Log::Info("Loaded scene \"" + name + "\"" + (mode == LoadMode::Additive ? " (added)" : ""));
  EndBatch();
}

// ---------------------------------------------------------------- systems and the frame

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
  systems_.push_back(std::move(system));
  // The seconds share their index with systems_, so both must grow together.
  systemSeconds_.push_back(0);
  systemCache_.clear();
}

double World::SecondsIn(const WorldSystem* system) const {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].get() == system) return systemSeconds_[i];
  return 0;
}

template <class Call>
void World::EachSystem(Call call) {
  using Clock = std::chrono::steady_clock;
  // Index loop: a system may be added on first use while another runs.
  for (size_t i = 0; i < systems_.size(); ++i) {
    const auto start = Clock::now();
    call(*systems_[i]);
    // Adds up over all calls of the frame, so a system's figure includes each of its physics
    // steps.
    systemSeconds_[i] += std::chrono::duration<double>(Clock::now() - start).count();
  }
}

void World::Frame(double realSeconds) {
  const auto frameStart = std::chrono::steady_clock::now();
  // Cleared at the start and not at the end, so SecondsIn gives the whole last frame between
  // frames.
  std::fill(systemSeconds_.begin(), systemSeconds_.end(), 0.0);
  inFrame_ = true;
  ++frameIndex_;
  // A stall of 2 seconds counts as 0.25, and a negative time as 0.
  Time::Advance(std::clamp(realSeconds, 0.0, kMaxFrameSeconds));
  EachSystem([this](WorldSystem& s) { s.BeforeFrame(*this); });
  RunFixedSteps();
  RunTimers();
  RunStartsAndFrames();
  RunRoutines();
  RunAfterFrames();
  FlushDestruction();
  FlushSceneLoads();
  // From here on LoadScene loads at once, so a load asked for in EndOfFrame is not left waiting
  // for the next frame.
  inFrame_ = false;
  EachSystem([this](WorldSystem& s) { s.EndOfFrame(*this); });
  lastFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
}

template <class Call>
void World::RunCalls(std::vector<Component*>& callers, Component::FrameCall which, Call call) {
  // The count is fixed beforehand: components attached during the pass are not called in it.
  // Indexing keeps the loop valid if the list grows.
  const size_t count = callers.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = callers[i];
    // A component gets none of these calls before OnStarted. Starts come after the physics steps
    // in a frame, so its first physics step is in a later frame.
    if (!c || !c->live_ || !c->started_ || c->destroying_) continue;
    call(*c);
    // Still there (a component is only freed at the end of the frame, and its place emptied).
    if (callers[i] == c && (c->unneededCalls_ & which)) {
      callers[i] = nullptr;
      callersDirty_ = true;
    }
  }
}

// Turns uneven frames into equal steps and carries the rest over. With a step of 0.02, a frame of
// 0.05 runs two steps and leaves about 0.01 for the next.
void World::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // The small margin keeps rounding from putting off a step that is due exactly now.
  for (int n = 0; fixedAccumulator_ + 1e-9 >= step; ++n) {
    // A frame of 0.25 at a step of 0.02 would need 12 steps; 8 run and the rest is forgotten.
    if (n == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // the machine cannot keep up; drop the backlog rather than spiral
      break;
    }
    fixedAccumulator_ -= step;
    RunCalls(fixedStepCallers_, Component::kFixedStepCall, [](Component& c) { c.OnFixedStep(); });
    EachSystem([this, step](WorldSystem& s) { s.FixedStep(*this, static_cast<float>(step)); });
  }
}

void World::RunStartsAndFrames() {
  // Starts include components enabled by other starts in this same pass.
  bool started = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (c && c->live_ && !c->started_ && !c->destroying_) {
      // Set before the call, so that OnStarted comes once only.
      c->started_ = true;
      started = true;
      c->OnStarted();
    }
  }
  // Components that are not live yet stay listed and are looked at again each frame, until they
  // start or are destroyed.
  if (started)
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](const Component* c) { return c && c->started_; }),
                     unstarted_.end());
  // Runs after the starts, so a component started above can get its first OnFrame in the same
  // frame.
  RunCalls(frameCallers_, Component::kFrameCall, [](Component& c) { c.OnFrame(); });
}

void World::RunAfterFrames() { RunCalls(afterFrameCallers_, Component::kAfterFrameCall, [](Component& c) { c.OnAfterFrame(); }); }

// ---------------------------------------------------------------- timers

uint64_t World::AddTimer(Component& c, const std::string& op, float delay, float interval) {
  const uint64_t order = nextTimerOrder_++;
  timers_.push_back({&c, op, Time::timeExact() + std::max(0.0f, delay), interval, order});
  return order;
}

// Without an operation, all timers of the component are cancelled. They only lose their target
// here; RunTimers removes them.
void World::CancelTimers(const Component& c, const std::string* op) {
  for (auto& t : timers_)
    if (t.target.get() == &c && (!op || t.operation == *op)) t.target.reset();
}

bool World::HasTimer(const Component& c, const std::string* op) const {
  for (const auto& t : timers_)
    if (t.target.get() == &c && (!op || t.operation == *op)) return true;
  return false;
}

void World::RunTimers() {
  const double now = Time::timeExact();
  // Works on copies, because the calls below may add or cancel timers and so change timers_.
  std::vector<Timer> due;
  for (auto& t : timers_)
    if (t.target && t.due <= now + 1e-9) due.push_back(t);
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // Drop fired one-shots and move repeating timers on before calling, so a call may re-arm itself.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [now](const Timer& t) { return !t.target || (t.due <= now + 1e-9 && t.interval == 0); }),
                timers_.end());
  for (auto& t : timers_)
    if (t.due <= now + 1e-9) t.due += t.interval * std::max(1.0, std::ceil((now - t.due) / t.interval + 1e-9));
  for (auto& t : due) {
    Component* c = t.target.get();
    if (!c || c->destroying_) continue;
    // A one-shot has left timers_ by now, so only a repeating timer is looked up there; if an
    // earlier call in this pass cancelled it, it is skipped.
    if (t.interval == 0 || HasTimer(*c, &t.operation)) c->CallOperation(t.operation);
  }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::AddRoutine(Component& c, Routine routine) {
  if (!routine.valid() || c.destroying_ || !c.owner_->activeInHierarchy()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &c;
  // The entry owns the coroutine frame from here on, and SweepRoutines destroys it.
  entry->handle = routine.release();
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  const uint64_t id = raw->id;
  // Runs at once up to its first wait; it may stop itself or start others meanwhile.
  const bool finished = Routine::Begin(raw->handle);
  // Found again by id, as the list may have changed while the routine ran.
  for (auto& e : routines_)
    if (e->id == id && finished) e->stopped = true;
  return {id};
}

void World::StopRoutine(const Component& c, RoutineHandle h) {
  for (auto& e : routines_)
    if (e->id == h.id && e->owner.get() == &c) e->stopped = true;
}

// Only marks the entries, so a routine may stop its own component's routines, itself included,
// while it is running.
void World::StopRoutinesOf(const Component& c) {
  for (auto& e : routines_)
    if (e->owner.get() == &c) e->stopped = true;
}

void World::RunRoutines() {
  const size_t count = routines_.size();  // routines started during this pass begin next frame
  for (size_t i = 0; i < count; ++i) {
    // Entries are allocated singly, so this pointer stays good if a routine starts others and
    // routines_ has to grow.
    RoutineEntry* e = routines_[i].get();
    if (e->stopped) continue;
    Component* owner = e->owner.get();
    // Only the object's activity counts: a component that is merely disabled keeps its routines
    // going.
    if (!owner || owner->destroying_ || !owner->owner_->activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    if (Routine::Step(e->handle)) e->stopped = true;
  }
  SweepRoutines();
}

void World::SweepRoutines() {
  // Frames are destroyed only here, never while one of them is running.
  auto it = std::stable_partition(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; });
  // Moved off the list before any frame is destroyed, because that runs the destructors of the
  // routine's locals, and those must not meet a list in the middle of a change.
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  for (auto d = it; d != routines_.end(); ++d) dead.push_back(std::move(*d));
  routines_.erase(it, routines_.end());
  for (auto& d : dead) d->handle.destroy();
}
