#pragma once
// The object store and the frame loop. It owns every game object, runs the lifecycle calls,
// timers and routines in a fixed order each frame, loads scenes by name and keeps the prefab
// factories. One World runs at a time; `World::Current()` finds it from code that has no object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WorldSystem.h"

enum class LoadMode { Single, Additive };

class World {
 public:
  using SceneBuilder = std::function<void(World&, Scene&)>;
  using PrefabFactory = std::function<GameObject*(World&)>;  // builds an inactive tree

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World* Current() { return current_; }

  // Objects. A new object goes into the scene being built, or else the active scene.
  GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
  void Destroy(GameObject* object, float delay = 0.0f);  // at the end of the frame (or after delay)
  void Destroy(Component* component);                    // at the end of the frame
  void KeepAcrossLoads(GameObject* object);              // survives replacing loads (roots only)

  // Prefabs: named factories that build an inactive object tree; the caller sets fields and
  // then activates it.
  void RegisterPrefab(const std::string& name, PrefabFactory factory);
  bool HasPrefab(const std::string& name) const { return prefabs_.count(name) != 0; }
  GameObject* Instantiate(const std::string& prefab, Transform* parent = nullptr);

  // Look-ups over live objects (not those marked for destruction).
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  // By type, in the order the components were attached. Each type asked for keeps its list of
  // components from then on, so a look-up passes over its own kind only.
  template <class T>
  T* FindByType(bool includeInactive = false) const {
    for (Component* c : OfType<T>())
      if (Visible(c, includeInactive)) return types_.As<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllByType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : OfType<T>())
      if (Visible(c, includeInactive)) out.push_back(types_.As<T>(c));
    return out;
  }
  size_t objectCount() const { return objects_.size(); }

  // Scenes. Loads requested during a frame happen at its end; outside a frame, at once.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  std::vector<std::string> SceneNames() const;
  bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);  // false if unknown
  // The last scene asked for that does not exist, empty while every load found its scene. The
  // program ends a run on it, so a missing scene can never look like an empty one.
  const std::string& missingScene() const { return missingScene_; }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene& GetSceneAt(int index) const { return *scenes_.at(static_cast<size_t>(index)); }
  Scene* GetSceneByName(const std::string& name) const;
  Scene* activeScene() const { return activeScene_; }
  bool IsSceneLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }

  // Components' lifecycle calls are held back until a batch ends, so a builder can set every
  // field before the first OnCreated (as a scene file would). Scene builders run in a batch.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Systems: backends and services the frame loop drives; found by type.
  void AddSystem(std::unique_ptr<WorldSystem> system);
  // Asked for many times a frame, so each answer is kept until the next system is added.
  template <class T>
  T* system() const {
    const size_t slot = ComponentTypes::Slot<T>();
    if (slot < systemCache_.size() && systemCache_[slot].known) return static_cast<T*>(systemCache_[slot].system);
    T* found = nullptr;
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
    systemCache_[slot] = {true, found};
    return found;
  }

  // One frame: input, fixed steps, timers, starts and frame updates, routines, after-frame
  // updates, destruction, scene loads, then the systems' end of frame (drawing, saving).
  void Frame(double realSeconds);
  // Wall-clock cost of the last frame, in seconds: all of it, and the part spent inside one
  // system (physics steps, drawing), so benchmarks can tell game logic from the backends.
  double lastFrameSeconds() const { return lastFrameSeconds_; }
  double SecondsIn(const WorldSystem* system) const;
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  int64_t frameIndex() const { return frameIndex_; }

 private:
  friend class Component;
  friend class GameObject;
  struct Timer {
    Ref<Component> target;   // skipped once destroyed
    std::string operation;   // registered name
    double due;              // game time
    double interval;         // 0 for a one-shot
    uint64_t order;          // ties on `due` keep scheduling order
  };
  struct RoutineEntry {
    uint64_t id;             // what RoutineHandle carries
    Ref<Component> owner;    // the routine ends with it
    Routine::Handle handle;  // owned coroutine frame
    bool stopped = false;    // destroyed at the next sweep
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due;              // game time
  };

  bool Visible(const Component* c, bool includeInactive) const;
  template <class T>
  const std::vector<Component*>& OfType() const {
    const size_t slot = ComponentTypes::Slot<T>();
    if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
    TypeList& list = typeLists_[slot];
    if (!list.kept) {
      types_.Prepare<T>();
      list.kept = true;
      for (Component* c : components_)
        if (c && types_.As<T>(c)) list.members.push_back(c);
    }
    return list.members;
  }
  void AttachComponent(GameObject& object, Component& component);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject& object);
  void ComponentGone(Component& component);  // last calls and bookkeeping before freeing
  void RunFixedSteps();
  void RunTimers();
  void RunStartsAndFrames();
  void RunRoutines();
  void RunAfterFrames();
  void FlushDestruction(bool all = false);
  void FlushSceneLoads();
  void PerformLoad(const std::string& name, LoadMode mode);
  void SweepRoutines();
  void CompactComponents();
  // One of the three frame calls over the components that may need it, in attaching order;
  // components added by the calls wait for the next pass.
  template <class Call>
  void RunCalls(std::vector<Component*>& callers, Component::FrameCall which, Call call);
  template <class Call>
  void EachSystem(Call call);

  uint64_t AddTimer(Component& c, const std::string& op, float delay, float interval);
  void CancelTimers(const Component& c, const std::string* op);
  bool HasTimer(const Component& c, const std::string* op) const;
  RoutineHandle AddRoutine(Component& c, Routine routine);
  void StopRoutine(const Component& c, RoutineHandle h);
  void StopRoutinesOf(const Component& c);

  static World* current_;
  mutable ComponentTypes types_;                         // before the objects: they hold on to it
  struct TypeList {
    bool kept = false;                 // asked for once: kept up to date from then on
    std::vector<Component*> members;   // attached components of the type, in attaching order
  };
  mutable std::vector<TypeList> typeLists_;              // by ComponentTypes::Slot<T>()
  std::vector<std::unique_ptr<GameObject>> objects_;     // every object, in creation order
  std::vector<Component*> components_;                   // every attached component, in order
  // The same, less those known not to need the call: a component is dropped from a list the
  // first time the call reaches Component's own (empty) version.
  std::vector<Component*> fixedStepCallers_, frameCallers_, afterFrameCallers_;
  std::vector<Component*> unstarted_;                    // attached, OnStarted not yet called
  std::vector<std::unique_ptr<Scene>> scenes_;           // loaded scenes, in load order
  std::unique_ptr<Scene> survivors_;                     // objects kept across replacing loads
  Scene* activeScene_ = nullptr;                         // where new objects go outside builders
  Scene* buildingScene_ = nullptr;                       // the scene whose builder is running
  int nextSceneHandle_ = 1;
  std::map<std::string, SceneBuilder> builders_;
  std::map<std::string, PrefabFactory> prefabs_;
  std::vector<std::pair<std::string, LoadMode>> pendingLoads_;
  std::string missingScene_;  // see missingScene()
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<Ref<GameObject>> pendingActivation_;      // held back by a batch
  std::vector<Timer> timers_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<double> systemSeconds_;                    // per system, this frame
  struct CachedSystem {
    bool known = false;      // looked up since the last system was added
    void* system = nullptr;  // the T* found, or none
  };
  mutable std::vector<CachedSystem> systemCache_;        // by ComponentTypes::Slot<T>()
  double lastFrameSeconds_ = 0;
  double fixedAccumulator_ = 0;                          // game time not yet stepped
  uint64_t nextTimerOrder_ = 1;
  uint64_t nextRoutineId_ = 1;
  int64_t frameIndex_ = 0;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  bool componentsDirty_ = false;                         // a component was freed this frame
  bool callersDirty_ = false;                            // a caller list holds empty places
  bool quitRequested_ = false;
};

// Holds back lifecycle calls for as long as it lives.
class LifecycleBatch {
 public:
  explicit LifecycleBatch(World& world) : world_(world) { world_.BeginBatch(); }
  ~LifecycleBatch() { world_.EndBatch(); }
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;

 private:
  World& world_;
};
