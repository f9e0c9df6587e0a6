#pragma once
// The rigid-body world of one run. It steps at a fixed 1/60 s of game time
// (0..maxStepsPerFrame steps per frame, so a time scale near 0 stops it and
// 0.5 halves it), keeps bodies and transforms in step, and delivers contact
// and trigger callbacks to the components of the objects involved in the
// physics phase of the frame. Layers: a 32 x 32 collision matrix, and layer
// masks for casts; an object's layer is read when a pair starts to overlap, so
// a layer changed while two already touch counts from their next meeting.
// Casts allocate nothing and report every hit, nearest first.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/TouchingPairs.h"
#include "platform/scene/Engine.h"

class btCollisionObject;
class btRigidBody;

namespace platform::physics {

class Collider;
class RigidBody;
class CharacterJoint;
struct PhysicsInternals;

struct PhysicsSettings {
  core::Vec3 gravity{0, -9.81f, 0};
  int maxStepsPerFrame = 5;  // time beyond this is dropped, the game slows down instead of spiralling
  int solverIterations = 10;
};

class PhysicsWorld : public scene::EngineSystem {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;

  void OnSimulate(scene::Engine& engine, float gameDelta) override;
  // One fixed step with its callbacks.
  void Step();
  uint64_t StepCount() const { return stepCount_; }
  // An empty world starts again as a new one would: the physics engine's
  // world made anew (its broadphase tree, pair lists and their order, its
  // pools) and no time left over towards the next step, so what happens in
  // it next does not depend on what was in it before. False, changing
  // nothing, while it holds any object.
  bool StartAfresh();

  core::Vec3 Gravity() const { return settings_.gravity; }
  void SetGravity(const core::Vec3& gravity);

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Every collider along the ray within maxDistance whose layer is in `mask`,
  // nearest first, into `out`; returns how many (at most out.size()). A ray
  // does not report a collider it starts inside.
  int RaycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, LayerMask mask,
                 std::span<RaycastHit> out, bool includeTriggers = true);
  // The same for a sphere of `radius` swept along the ray; colliders the
  // sphere already overlaps at the origin are hits at distance 0.
  int SphereCastAll(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance,
                    LayerMask mask, std::span<RaycastHit> out, bool includeTriggers = true);
  // The nearest hit only; false when there is none.
  bool Raycast(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, LayerMask mask,
               RaycastHit& hit, bool includeTriggers = true);

  // The enabled joints, in the order they were enabled.
  std::span<CharacterJoint* const> Joints() const { return joints_; }

  struct Bullet;  // the physics engine's objects

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterJoint;

  // A trigger touching a collider, `a` the one made first; found by their
  // serial numbers, so that the order of callbacks does not depend on memory.
  struct TriggerPair {
    Collider* a;
    Collider* b;
  };
  // Two collision objects in contact; found by their addresses, for contacts
  // report only their beginning.
  struct ContactPair {};
  enum class EventKind { TriggerEnter, TriggerExit, Contact };
  struct Event {
    EventKind kind;
    Collider* a;
    Collider* b;
    Contact contact;  // as a sees it, for contacts
  };

  // Registration, by the components.
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);
  // Every joint that exists, enabled or not, so none keeps a destroyed connected body.
  void TrackJoint(CharacterJoint& joint);
  void UntrackJoint(CharacterJoint& joint);
  void ReattachCollidersUnder(RigidBody& body);
  // The pair filter runs for every overlap of bounds in every step, so it reads
  // only the collision objects: their owner's number (second user index: the
  // body's, given when it joins the world, 0 for none) and their layer and kind
  // (third user index), noted whenever the filter may run next: when the object
  // enters the world or changes kind, and before each step. So a layer is still
  // the one the object has when a pair starts.
  static void NoteLayer(btCollisionObject& object);
  static void NoteOwner(btCollisionObject& object);
  void NoteLayers();
  void Enter(btRigidBody& body);
  void Enter(btCollisionObject& object);
  // A body that became kinematic or dynamic: its flags and mass in place, its pairs filtered anew.
  void RefreshBody(RigidBody& body);
  // The pairs of an object with every object whose bounds overlap its own, found
  // anew through the pair filter: those it now refuses are dropped, those it
  // accepts are made. Bodies, proxies and pairs the filter still accepts stay
  // as they are, so nothing is allocated once the pair lists are grown.
  void RefilterPairs(btCollisionObject& object);
  // A disabled collider's own object stays in the engine's world, parked, and
  // comes back from there when the collider is enabled again.
  void Park(Collider& collider);
  // Parks the object of a collider that has not been in the world yet, if it
  // would have one of its own (a collider of a body has one only as a trigger).
  void ParkAhead(Collider& collider);
  void DropParked(Collider& collider);  // out of the world for good
  void UnbuildJoint(CharacterJoint& joint);
  // Joints keep their constraint while switched off, to be rebuilt in place;
  // one that ties a body leaving the world lets it go.
  void ForgetConstraintsOf(const RigidBody& body);

  void MakeBulletWorld();  // the physics engine's world, as the settings ask
  // The engine's work arrays sized from the bodies, colliders and joints there
  // are, when there are more than they were sized for.
  void ReserveForLoad();
  void Prepare();      // rebuilds changed shapes and joints, syncs moved transforms
  void SyncStatics();  // own collision objects follow their transforms, a body's triggers their body
  void PlaceOnBody(Collider& collider, const RigidBody& body);
  void PrepareBodies();  // changed shapes rebuilt, bodies follow transforms moved from outside, lose their drag
  void OrderBodies();    // the dynamic bodies by hierarchy depth, for WriteBodies
  void WriteBodies();    // transforms follow dynamic bodies
  void CheckJoints();    // breaking and projection
  bool ProjectJoints();  // one pass of projection; true when it moved a body
  void CollectEvents();
  void Deliver();
  void DeliverExitsOf(Collider& collider);
  void ForgetContactsOf(const btCollisionObject* object);
  void BuildJoint(CharacterJoint& joint);
  void RebuildShape(RigidBody& body);
  bool LayersCollide(int a, int b) const { return (matrix_[size_t(a)] & LayerBit(b)) != 0; }
  // The farthest any object's bounds reach beyond the bounds the broadphase
  // holds for it: the step moves bodies after bounding them, and triggers and
  // static colliders are placed after it.
  float BoundsDrift() const;
  int Cast(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance, LayerMask mask,
           std::span<RaycastHit> out, bool includeTriggers);

  PhysicsSettings settings_;
  std::unique_ptr<Bullet> bullet_;
  std::array<LayerMask, kLayerCount> matrix_;
  std::vector<RigidBody*> bodies_;
  std::vector<RigidBody*> writeOrder_;   // the dynamic bodies, parents before their children
  std::vector<size_t> depthStarts_;      // where each hierarchy depth begins in writeOrder_
  bool orderStale_ = true;               // a body came, went or changed kind since OrderBodies
  uint64_t orderedHierarchy_ = 0;        // the engine's count of parent changes then
  std::vector<Collider*> ownObjects_;    // colliders with their own collision object
  std::vector<Collider*> parked_;        // disabled colliders whose object waits in the world
  std::vector<CharacterJoint*> joints_;  // enabled
  std::vector<CharacterJoint*> knownJoints_;
  std::vector<CharacterJoint*> brokenJoints_;
  TouchingPairs<TriggerPair> triggers_;
  TouchingPairs<ContactPair> contacts_;
  std::vector<Event> events_;
  std::vector<Event> exitScratch_;
  std::vector<Collider*> colliderScratch_;
  double accumulator_ = 0;
  uint64_t stepCount_ = 0;
  bool delivering_ = false;
  int nextBodyNumber_ = 0;
  bool boundsStale_ = false;               // objects moved since the broadphase bounds were taken
  float boundsDrift_ = 0;                  // how far, at most, an object's bounds have moved off its broadphase bounds
  const scene::Engine* engine_ = nullptr;  // of the components registered, for its count of layer changes
  uint64_t notedLayerChanges_ = 0;
  bool layersNoted_ = false;
  size_t reservedObjects_ = 0;  // the load the engine's work arrays were sized for
  size_t reservedJoints_ = 0;

  friend struct PhysicsInternals;
};

}  // namespace platform::physics
