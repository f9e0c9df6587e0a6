#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/Scene.h"

namespace platform::physics {

namespace {

constexpr float kFixed = core::Time::kFixedDeltaTime;
constexpr size_t kReserve = 1024;
constexpr size_t kSlotsPerSlab = 256;
constexpr float kTouching = 0.005f;  // contact points farther apart than this are not touching yet
// The share of a joint's anchor gap closed in one step: Bullet's world gives
// every constraint a fifth (tuned for contacts), and a limb would trail its
// parent by centimetres in flight.
constexpr btScalar kAnchorErp = 0.8f;
constexpr int kProjectionPasses = 8;          // a chain of joints deeper than this may be left stretched
constexpr btScalar kProjectionSlack = 1e-5f;  // m

using PI = PhysicsInternals;

template <typename F>
void SendTo(scene::SceneObject& object, F&& call) {
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (!components[i]->IsDestroyed()) call(*components[i]);
}

int Depth(const scene::Transform& t) {
  int depth = 0;
  for (const scene::Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

btTransform ColliderPose(const Collider& c) {
  const scene::Transform& t = c.GetTransform();
  return ToBt(t.TransformPoint(c.Center()), t.Rotation());
}

// The summed local versions of the transforms from `from` up to `to`, `to` left out.
uint32_t ChainVersion(const scene::Transform& from, const scene::Transform& to) {
  uint32_t sum = 0;
  for (const scene::Transform* t = &from; t && t != &to; t = t->Parent()) sum += t->LocalVersion();
  return sum;
}

}  // namespace

PhysicsWorld::Bullet::Bullet(PhysicsWorld& owner)
    : owner(owner),
      bodySlots(std::make_shared<ObjectSlots>(sizeof(btRigidBody), kSlotsPerSlab)),
      objectSlots(std::make_shared<ObjectSlots>(sizeof(btCollisionObject), kSlotsPerSlab)),
      shapeSlots(std::make_shared<ObjectSlots>(
          std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)}), kSlotsPerSlab)),
      held(kReserve),
      dispatcher(config),
      world(&dispatcher, &broadphase, &solver, &config),
      castSphere(0.5f) {
  world.getPairCache()->setOverlapFilterCallback(this);
  // The engine calls these for every manifold of every world; each finds its own
  // world through the owners of its objects and ignores objects not of ours.
  gContactStartedCallback = &PI::ManifoldStarted;
  gContactEndedCallback = &PI::ManifoldEnded;
}

void PhysicsWorld::Bullet::Hold(const btPersistentManifold& m) {
  const btCollisionObject* a = m.getBody0();
  const btCollisionObject* b = m.getBody1();
  HeldPair pair;
  if ((PI::IsTrigger(a) || PI::IsTrigger(b)) && !a->getCollisionShape()->isCompound() &&
      !b->getCollisionShape()->isCompound()) {
    Collider* ca = PI::ColliderOf(a, 0);
    Collider* cb = PI::ColliderOf(b, 0);
    if (ca && cb && ca != cb) {
      if (ca->Serial() > cb->Serial()) std::swap(ca, cb);
      pair = {ca, cb, ca->Serial(), cb->Serial()};
    }
  }
  held.Put(&m, pair);
}

void PhysicsInternals::ManifoldStarted(btPersistentManifold* const& m) {
  if (PhysicsWorld* w = WorldOf(m->getBody0())) w->bullet_->Hold(*m);
}

void PhysicsInternals::ManifoldEnded(btPersistentManifold* const& m) {
  if (PhysicsWorld* w = WorldOf(m->getBody0())) w->bullet_->held.Remove(m);
}

void PhysicsWorld::Bullet::Reserve(int objects, int joints) {
  world.Reserve(objects, joints);
  dispatcher.ReserveManifolds(SizedDynamicsWorld::ManifoldsFor(objects));
}

PhysicsWorld::Bullet::~Bullet() { world.getPairCache()->setOverlapFilterCallback(nullptr); }

bool PhysicsWorld::Bullet::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  // Called for every overlap of bounds in every step, pairs found before included: the
  // cheapest tests first. Only bodies are dynamic objects (a collider of a body has its
  // own object only as a trigger), so the object's flags tell which are.
  if (a->getUserIndex2() == b->getUserIndex2()) return false;  // one body's objects, or two static ones
  if (a->getUserIndex() == kParkedObject || b->getUserIndex() == kParkedObject) return false;
  // The rest from the third user index alone, which lies in the cache line of the other two.
  const int na = a->getUserIndex3();
  const int nb = b->getUserIndex3();
  if ((na & nb & kSolidUnmoved) != 0) return false;
  return owner.LayersCollide(na & kLayerOfNote, nb & kLayerOfNote);
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), triggers_(kReserve), contacts_(kReserve) {
  matrix_.fill(kAllLayers);
  if (settings_.maxStepsPerFrame < 1) settings_.maxStepsPerFrame = 1;
  MakeBulletWorld();
  events_.reserve(kReserve);
  exitScratch_.reserve(64);
  bodies_.reserve(256);
  writeOrder_.reserve(256);
  depthStarts_.reserve(16);
  ownObjects_.reserve(512);
  parked_.reserve(512);
  joints_.reserve(256);
  knownJoints_.reserve(256);
  brokenJoints_.reserve(16);
  colliderScratch_.reserve(64);
}

void PhysicsWorld::MakeBulletWorld() {
  bullet_.reset();  // the engine's callbacks are set by the new one
  bullet_ = std::make_unique<Bullet>(*this);
  bullet_->world.setGravity(ToBt(settings_.gravity));
  bullet_->world.getSolverInfo().m_numIterations = std::max(settings_.solverIterations, 1);
  // A world made afresh is sized for the load its predecessor carried, as the next game brings it back.
  if (reservedObjects_ > 0 || reservedJoints_ > 0) bullet_->Reserve(int(reservedObjects_), int(reservedJoints_));
}

bool PhysicsWorld::StartAfresh() {
  if (!bodies_.empty() || !ownObjects_.empty() || !parked_.empty() || !knownJoints_.empty()) return false;
  MakeBulletWorld();
  accumulator_ = 0;
  stepCount_ = 0;
  nextBodyNumber_ = 0;
  orderStale_ = true;
  boundsStale_ = false;
  return true;
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; whatever is still here lets go of the world.
  while (!joints_.empty()) joints_.back()->OnDisable();
  for (CharacterJoint* j : knownJoints_) j->constraint_.reset();  // switched off, none in the world
  while (!knownJoints_.empty()) UntrackJoint(*knownJoints_.back());
  while (!bodies_.empty()) bodies_.back()->OnDisable();  // their colliders stay behind on their own
  while (!ownObjects_.empty()) ownObjects_.back()->OnDisable();
  while (!parked_.empty()) DropParked(*parked_.back());
}

void PhysicsWorld::SetGravity(const core::Vec3& gravity) {
  settings_.gravity = gravity;
  bullet_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (ignore) {
    matrix_[size_t(a)] &= ~LayerBit(b);
    matrix_[size_t(b)] &= ~LayerBit(a);
  } else {
    matrix_[size_t(a)] |= LayerBit(b);
    matrix_[size_t(b)] |= LayerBit(a);
  }
  // Pairs already found were filtered with the old matrix: find them anew.
  for (RigidBody* body : bodies_) {
    const int layer = body->Object().Layer();
    if (layer == a || layer == b) RefilterPairs(*body->body_);
  }
  for (Collider* c : ownObjects_) {
    const int layer = c->Object().Layer();
    if (layer == a || layer == b) RefilterPairs(*c->object_);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return !LayersCollide(a, b);
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::NoteLayer(btCollisionObject& o) {
  const bool solidUnmoved = !PI::IsTrigger(&o) && o.isStaticOrKinematicObject();
  o.setUserIndex3(PI::LayerOf(&o) | (solidUnmoved ? kSolidUnmoved : 0));
}

void PhysicsWorld::NoteOwner(btCollisionObject& o) {
  const RigidBody* body = PI::BodyOf(&o);
  o.setUserIndex2(body ? body->body_->getUserIndex2() : 0);
}

void PhysicsWorld::NoteLayers() {
  // Only after a layer changed somewhere: an object notes its own when it enters the world.
  if (engine_ && layersNoted_ && engine_->LayerChanges() == notedLayerChanges_) return;
  for (RigidBody* body : bodies_) NoteLayer(*body->body_);
  for (Collider* c : ownObjects_) NoteLayer(*c->object_);
  if (!engine_) return;
  notedLayerChanges_ = engine_->LayerChanges();
  layersNoted_ = true;
}

void PhysicsWorld::Enter(btRigidBody& body) {
  NoteLayer(body);  // its owner number is given once, when it joins the world
  bullet_->world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Enter(btCollisionObject& object) {
  NoteOwner(object);
  NoteLayer(object);
  bullet_->world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.world_) return;
  body.world_ = this;
  engine_ = &body.GetEngine();
  nextBodyNumber_ = nextBodyNumber_ == std::numeric_limits<int>::max() ? 1 : nextBodyNumber_ + 1;
  if (!body.compound_) body.compound_ = std::make_unique<btCompoundShape>(false, 4);
  if (!body.body_) {
    // The engine's own sleeping thresholds: a body slower than them for two seconds sleeps.
    btRigidBody::btRigidBodyConstructionInfo info(body.settings_.mass, nullptr, &bullet_->empty);
    body.body_ = MakeInSlots<btRigidBody>(bullet_->bodySlots, info);
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(kBodyObject);
  }
  body.body_->setUserIndex2(nextBodyNumber_);
  body.body_->setCollisionShape(&bullet_->empty);
  body.shapePosition_ = core::Vec3(0);
  body.shapeRotation_ = core::IdentityQuat();
  body.PullPose();
  body.body_->setInterpolationWorldTransform(body.body_->getWorldTransform());
  body.colliders_.clear();
  body.ApplyMassAndFlags();
  Enter(*body.body_);
  bodies_.push_back(&body);
  orderStale_ = true;
  body.shapeDirty_ = true;
  ReattachCollidersUnder(body);
  for (CharacterJoint* j : joints_)
    if (!j->builtBody_) j->dirty_ = true;
}

void PhysicsWorld::ReattachCollidersUnder(RigidBody& body) {
  colliderScratch_.clear();
  body.Object().GetComponentsInChildren(colliderScratch_, false);
  for (size_t i = 0; i < colliderScratch_.size(); ++i) {
    Collider* c = colliderScratch_[i];
    if (c->world_ != this || c->body_ == &body) continue;
    if (c->Object().GetComponentInParent<RigidBody>() != &body) continue;
    RemoveCollider(*c);
    AddCollider(*c);
  }
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (body.world_ != this) return;
  for (CharacterJoint* j : joints_) {
    if (j->builtBody_ == &body || j->builtConnected_ == &body) {
      UnbuildJoint(*j);
      j->dirty_ = true;
    }
  }
  ForgetConstraintsOf(body);
  // A destroyed connected body leaves its joints, enabled or not, tied to the world, as an unset one does.
  if (body.IsDestroyed())
    for (CharacterJoint* j : knownJoints_)
      if (j->settings_.connectedBody == &body) j->settings_.connectedBody = nullptr;
  bullet_->world.removeRigidBody(body.body_.get());
  ForgetContactsOf(body.body_.get());
  body.world_ = nullptr;
  std::erase(bodies_, &body);
  orderStale_ = true;

  // The body's colliders stay where they are, as static colliders (or leave
  // the world with their own object shortly after, when it goes as a whole).
  colliderScratch_.assign(body.colliders_.begin(), body.colliders_.end());
  body.colliders_.clear();
  for (size_t i = ownObjects_.size(); i-- > 0;) {
    Collider* c = ownObjects_[i];
    if (c->body_ != &body) continue;  // the body's triggers
    bullet_->world.removeCollisionObject(c->object_.get());
    ownObjects_.erase(ownObjects_.begin() + long(i));
    colliderScratch_.push_back(c);
  }
  body.body_->setCollisionShape(&bullet_->empty);
  body.shapePosition_ = core::Vec3(0);
  body.shapeRotation_ = core::IdentityQuat();
  body.compound_ = std::make_unique<btCompoundShape>(false, 4);
  body.shapeDirty_ = true;
  for (size_t i = 0; i < colliderScratch_.size(); ++i) {
    Collider* c = colliderScratch_[i];
    c->world_ = nullptr;
    c->body_ = nullptr;
    AddCollider(*c);
  }
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
  orderStale_ = true;  // it may have become kinematic or dynamic
  body.ApplyMassAndFlags();
  NoteLayer(*body.body_);  // for its kind
  if (body.settings_.isKinematic) body.PullPose();
  // Its triggers' pairs do not depend on its kind, only its own do.
  RefilterPairs(*body.body_);
}

namespace {

// Visits the objects whose broadphase bounds overlap one object's and makes or
// drops their pairs as the pair filter says now.
struct PairRefilter : btDbvt::ICollide {
  PairRefilter(btBroadphaseProxy* proxy, btOverlappingPairCache& cache, btOverlapFilterCallback& filter,
               btDispatcher& dispatcher)
      : proxy(proxy), cache(cache), filter(filter), dispatcher(dispatcher) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    auto* other = static_cast<btBroadphaseProxy*>((a->data == proxy ? b : a)->data);
    if (other == proxy) return;
    if (filter.needBroadphaseCollision(proxy, other))
      cache.addOverlappingPair(proxy, other);  // an existing pair stays as it is
    else
      cache.removeOverlappingPair(proxy, other, &dispatcher);
  }
  btBroadphaseProxy* proxy;
  btOverlappingPairCache& cache;
  btOverlapFilterCallback& filter;
  btDispatcher& dispatcher;
};

}  // namespace

void PhysicsWorld::RefilterPairs(btCollisionObject& object) {
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  if (!proxy) return;
  PairRefilter refilter(proxy, *bullet_->world.getPairCache(), *bullet_, bullet_->dispatcher);
  for (btDbvt& set : bullet_->broadphase.m_sets) set.collideTTpersistentStack(set.m_root, proxy->leaf, refilter);
}

void PhysicsWorld::Park(Collider& c) {
  btCollisionObject* o = c.object_.get();
  // Its pairs go while it still names its owner, so that their manifolds are let go of as ours.
  bullet_->world.getPairCache()->removeOverlappingPairsContainingProxy(o->getBroadphaseHandle(), &bullet_->dispatcher);
  ForgetContactsOf(o);
  o->setUserIndex(kParkedObject);
  std::erase(ownObjects_, &c);
  parked_.push_back(&c);
  c.parkedIn_ = this;
}

void PhysicsWorld::ParkAhead(Collider& c) {
  if (c.world_ || c.parkedIn_) return;
  if (!c.isTrigger_ && c.Object().GetComponentInParent<RigidBody>()) return;
  AddCollider(c);
  RemoveCollider(c);
}

void PhysicsWorld::DropParked(Collider& c) {
  if (c.parkedIn_ != this) return;
  bullet_->world.removeCollisionObject(c.object_.get());
  std::erase(parked_, &c);
  c.parkedIn_ = nullptr;
  c.object_.reset();
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  engine_ = &c.GetEngine();
  RigidBody* body = c.Object().GetComponentInParent<RigidBody>();
  if (body && body->world_ != this) body = nullptr;
  c.body_ = body;
  const bool ownObject = !body || c.isTrigger_;
  if (c.parkedIn_ && (c.parkedIn_ != this || !ownObject)) c.parkedIn_->DropParked(c);
  scene::Transform& t = c.GetTransform();
  // The shape it had is kept while its dimensions and scale hold.
  const core::Vec3 scale = t.LossyScale();
  SlotPtr<btCollisionShape> old;
  if (!c.shape_ || c.shapeStale_ || scale != c.shapeScale_) {
    old = std::move(c.shape_);
    c.shape_ = c.MakeShape(scale, bullet_->shapeSlots);
    c.shapeScale_ = scale;
    c.shapeStale_ = false;
  }
  if (!ownObject) {
    body->colliders_.push_back(&c);
    body->shapeDirty_ = true;
    return;
  }
  if (!c.object_) c.object_ = MakeInSlots<btCollisionObject>(bullet_->objectSlots);
  btCollisionObject* o = c.object_.get();
  o->setCollisionShape(c.shape_.get());
  old.reset();  // after the object let go of it
  o->setUserPointer(&c);
  o->setUserIndex(kColliderObject);
  int flags = c.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->forceActivationState(ACTIVE_TAG);
  }
  o->setCollisionFlags(flags);
  o->setWorldTransform(ColliderPose(c));
  c.syncedVersion_ = t.Version();
  c.offsetKnown_ = false;
  ownObjects_.push_back(&c);
  if (c.parkedIn_ != this) {
    Enter(*o);
    return;
  }
  // Back from parking: bounds where it is now, then its pairs found.
  std::erase(parked_, &c);
  c.parkedIn_ = nullptr;
  NoteOwner(*o);
  NoteLayer(*o);
  bullet_->world.updateSingleAabb(o);
  RefilterPairs(*o);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  DeliverExitsOf(c);
  if (c.world_ != this) return;  // an exit callback took it out already
  if (c.object_) {
    Park(c);  // its shape stays with its object
  } else if (RigidBody* body = c.body_) {
    std::erase(body->colliders_, &c);
    RebuildShape(*body);  // now, while the shape it drops still exists
    c.shape_.reset();
  }
  c.world_ = nullptr;
  c.body_ = nullptr;
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (joint.world_) return;
  joint.world_ = this;
  joint.dirty_ = true;
  joints_.push_back(&joint);
}

void PhysicsWorld::TrackJoint(CharacterJoint& joint) {
  if (joint.tracker_) return;
  joint.tracker_ = this;
  knownJoints_.push_back(&joint);
}

void PhysicsWorld::UntrackJoint(CharacterJoint& joint) {
  if (joint.tracker_ != this) return;
  joint.tracker_ = nullptr;
  std::erase(knownJoints_, &joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  if (joint.world_ != this) return;
  UnbuildJoint(joint);
  std::erase(joints_, &joint);
  std::erase(brokenJoints_, &joint);
  joint.world_ = nullptr;
}

// ---------------------------------------------------------------------------
// Shapes and joints

void PhysicsWorld::RebuildShape(RigidBody& body) {
  body.shapeDirty_ = false;
  btRigidBody* rb = body.body_.get();
  const bool inWorld = rb->isInWorld();
  if (inWorld) bullet_->world.removeRigidBody(rb);
  body.compound_ = std::make_unique<btCompoundShape>(false, int(std::max<size_t>(body.colliders_.size(), 1)));
  const scene::Transform& bt = body.GetTransform();
  const core::Quat inverse = glm::inverse(bt.Rotation());
  const core::Vec3 origin = bt.Position();
  const bool unscaled = bt.LossyScale() == core::Vec3(1);
  // A collider's pose in the body's frame; one on the body's own unscaled object sits exactly at its centre.
  auto childPose = [&](const Collider& c, core::Vec3& position, core::Quat& rotation) {
    const scene::Transform& ct = c.GetTransform();
    if (&ct == &bt && unscaled) {
      position = c.center_;
      rotation = core::IdentityQuat();
      return;
    }
    position = inverse * (ct.TransformPoint(c.center_) - origin);
    rotation = inverse * ct.Rotation();
  };
  core::Vec3 position;
  core::Quat rotation;
  for (Collider* c : body.colliders_) {
    childPose(*c, position, rotation);
    body.compound_->addChildShape(ToBt(position, rotation), c->shape_.get());
  }
  // A lone collider is the body's shape itself, the body placed at the collider:
  // cheaper to collide than a compound, and its centre of mass where its shape is.
  body.shapePosition_ = core::Vec3(0);
  body.shapeRotation_ = core::IdentityQuat();
  if (body.colliders_.empty()) {
    rb->setCollisionShape(&bullet_->empty);
  } else if (body.colliders_.size() == 1) {
    childPose(*body.colliders_.front(), body.shapePosition_, body.shapeRotation_);
    rb->setCollisionShape(body.colliders_.front()->shape_.get());
  } else {
    rb->setCollisionShape(body.compound_.get());
  }
  body.PullPose();
  body.ApplyMassAndFlags();
  if (inWorld) Enter(*rb);
}

void PhysicsWorld::UnbuildJoint(CharacterJoint& joint) {
  if (joint.builtBody_) bullet_->world.removeConstraint(joint.constraint_.get());  // kept for the next build
  joint.builtBody_ = joint.builtConnected_ = nullptr;
}

void PhysicsWorld::ForgetConstraintsOf(const RigidBody& body) {
  const btRigidBody* rb = body.body_.get();
  auto forget = [&](CharacterJoint* j) {
    if (!j->constraint_ || j->builtBody_) return;
    if (&j->constraint_->getRigidBodyA() == rb || &j->constraint_->getRigidBodyB() == rb) j->constraint_.reset();
  };
  for (CharacterJoint* j : joints_) forget(j);
  for (CharacterJoint* j : knownJoints_) forget(j);
}

void PhysicsWorld::BuildJoint(CharacterJoint& joint) {
  UnbuildJoint(joint);
  joint.dirty_ = false;
  if (joint.IsDestroyed()) return;
  RigidBody* a = joint.Object().GetComponent<RigidBody>();
  if (!a || a->world_ != this) return;  // built once its body is in the world
  CharacterJointSettings& s = joint.settings_;
  RigidBody* b = s.connectedBody;
  if (b && (b->world_ != this || b == a)) return;

  // Frame of the joint on the own body: X along the twist axis, Z along the swing axis.
  const core::Vec3 scaleA = a->GetTransform().LossyScale();
  core::Vec3 x = core::Normalized(s.axis);
  if (core::Length(x) == 0) x = {1, 0, 0};
  core::Vec3 z = s.swingAxis - x * core::Dot(s.swingAxis, x);
  if (core::Length(z) < 1e-4f) z = std::fabs(x.y) < 0.9f ? core::Cross(x, {0, 1, 0}) : core::Cross(x, {1, 0, 0});
  z = core::Normalized(z);
  const core::Vec3 y = core::Cross(z, x);
  // Frames are worked out in the transforms' spaces, then moved into the simulated bodies'.
  btTransform frameA(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), ToBt(s.anchor * scaleA));
  const btTransform worldFrame = PI::TransformPose(*a) * frameA;

  btTransform frameB;
  if (b) {
    const btTransform wb = PI::TransformPose(*b);
    const core::Vec3 scaleB = b->GetTransform().LossyScale();
    if (s.autoConfigureConnectedAnchor) {
      const core::Vec3 local = FromBt(wb.invXform(worldFrame.getOrigin()));
      s.connectedAnchor = {scaleB.x != 0 ? local.x / scaleB.x : 0, scaleB.y != 0 ? local.y / scaleB.y : 0,
                           scaleB.z != 0 ? local.z / scaleB.z : 0};
    }
    frameB = btTransform(wb.getBasis().transpose() * worldFrame.getBasis(), ToBt(s.connectedAnchor * scaleB));
  } else {
    if (s.autoConfigureConnectedAnchor) s.connectedAnchor = FromBt(worldFrame.getOrigin());
    frameB = btTransform(worldFrame.getBasis(), ToBt(s.connectedAnchor));
  }

  // The solver's twist range is symmetric: centre the authored one on the own frame.
  const float low = std::min(s.lowTwistLimit.limit, s.highTwistLimit.limit);
  const float high = std::max(s.lowTwistLimit.limit, s.highTwistLimit.limit);
  frameA.setBasis(frameA.getBasis() *
                  btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -(low + high) * 0.5f * core::kDegToRad)));
  frameA = PI::ShapeOffset(*a).inverse() * frameA;
  if (b) frameB = PI::ShapeOffset(*b).inverse() * frameB;

  // The solver locks a swing only when both spans are tiny; one tiny span next to a wide one
  // misbehaves, so a span on its own is kept at 3 degrees or more.
  const bool swingLocked = std::fabs(s.swing1Limit.limit) < 3 && std::fabs(s.swing2Limit.limit) < 3;
  auto span = [](float degrees, float least) {
    return std::clamp(std::fabs(degrees), least, 179.0f) * core::kDegToRad;
  };
  const float leastSwing = swingLocked ? 1.0f : 3.0f;
  // The constraint kept from the last build serves again between the same bodies.
  btRigidBody& other = b ? *b->body_ : btTypedConstraint::getFixedBody();
  auto& c = joint.constraint_;
  if (c && (&c->getRigidBodyA() != a->body_.get() || &c->getRigidBodyB() != &other)) c.reset();
  if (c)
    c->setFrames(frameA, frameB);
  else
    c = std::make_unique<btConeTwistConstraint>(*a->body_, other, frameA, frameB);
  const JointLimitSpring& ts = s.twistLimitSpring;
  const JointLimitSpring& ss = s.swingLimitSpring;
  const float spring = std::max(ts.spring, ss.spring);
  const float damper = std::max(ts.damper, ss.damper);
  const float softness = spring > 0 ? 0.8f : 1.0f;
  const float bias = spring > 0 ? 0.3f * spring / (spring + damper) : 0.3f;
  joint.constraint_->setLimit(span(s.swing1Limit.limit, leastSwing), span(s.swing2Limit.limit, leastSwing),
                              span((high - low) * 0.5f, 1.0f), softness, bias, 1.0f);
  // The solver works out the joint's force and torque only for a joint that can break.
  joint.breakable_ = std::isfinite(s.breakForce) || std::isfinite(s.breakTorque);
  if (joint.breakable_ && !joint.feedback_) joint.feedback_ = std::make_unique<btJointFeedback>();
  joint.constraint_->setJointFeedback(joint.breakable_ ? joint.feedback_.get() : nullptr);
  for (int axis = 0; axis < 3; ++axis) joint.constraint_->setParam(BT_CONSTRAINT_ERP, kAnchorErp, axis);
  bullet_->world.addConstraint(joint.constraint_.get(), !s.enableCollision);
  joint.builtBody_ = a;
  joint.builtConnected_ = b;
  a->body_->activate(true);
  if (b) b->body_->activate(true);
}

// ---------------------------------------------------------------------------
// Stepping

void PhysicsWorld::OnSimulate(scene::Engine&, float gameDelta) {
  if (gameDelta > 0) accumulator_ += gameDelta;
  int steps = 0;
  while (accumulator_ + 1e-7 >= kFixed && steps < settings_.maxStepsPerFrame) {
    accumulator_ -= kFixed;
    if (accumulator_ < 0) accumulator_ = 0;
    Step();
    ++steps;
  }
  if (accumulator_ >= kFixed) accumulator_ = std::fmod(accumulator_, double(kFixed));
}

void PhysicsWorld::ReserveForLoad() {
  const size_t objects = bodies_.size() + ownObjects_.size() + parked_.size();
  const size_t joints = knownJoints_.size();
  if (objects <= reservedObjects_ && joints <= reservedJoints_) return;
  // Twice the load, so that a load growing a little at a time sizes them only a few times.
  reservedObjects_ = std::max(reservedObjects_, objects * 2);
  reservedJoints_ = std::max(reservedJoints_, joints * 2);
  bullet_->Reserve(int(reservedObjects_), int(reservedJoints_));
  // A collider's object moves between these two lists as it is switched off and on.
  ownObjects_.reserve(reservedObjects_);
  parked_.reserve(reservedObjects_);
}

void PhysicsWorld::Prepare() {
  ReserveForLoad();
  NoteLayers();
  PrepareBodies();
  for (size_t i = 0; i < joints_.size(); ++i) {
    CharacterJoint& j = *joints_[i];
    if (j.dirty_) BuildJoint(j);
    if (j.breakable_) *j.feedback_ = btJointFeedback();
  }
  SyncStatics();  // after the bodies, for triggers ride on them
}

void PhysicsWorld::Step() {
  Prepare();
  bullet_->world.stepSimulation(kFixed, 0, kFixed);
  boundsStale_ = true;  // the step moved bodies after bounding them; casts bring the bounds up to date
  ++stepCount_;
  CheckJoints();
  WriteBodies();
  SyncStatics();
  CollectEvents();
  Deliver();
}

void PhysicsWorld::SyncStatics() {
  for (Collider* c : ownObjects_) {
    if (c->body_) {
      PlaceOnBody(*c, *c->body_);
      continue;
    }
    const uint32_t version = c->GetTransform().Version();
    if (version == c->syncedVersion_) continue;
    // Its bounds follow in the next step, or in the next cast (boundsStale_).
    c->object_->setWorldTransform(ColliderPose(*c));
    c->syncedVersion_ = version;
  }
}

void PhysicsWorld::PlaceOnBody(Collider& c, const RigidBody& body) {
  const uint32_t chain = ChainVersion(c.GetTransform(), body.GetTransform());
  const bool offsetHolds = c.offsetKnown_ && chain == c.offsetChain_ && body.pullSerial_ <= c.offsetPoseSerial_;
  if (offsetHolds && c.placedPoseSerial_ == body.poseSerial_) return;  // neither moved
  c.placedPoseSerial_ = body.poseSerial_;
  const btTransform& w = body.body_->getWorldTransform();
  if (offsetHolds && c.offsetIdentity_) {
    c.object_->setWorldTransform(w);
    return;
  }
  if (offsetHolds) {
    const core::Mat3& m = c.offsetBasis_;
    const btTransform offset(
        btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]),
        ToBt(c.offsetPosition_));
    c.object_->setWorldTransform(w * offset);
    return;
  }
  // Placed from the transforms, and measured against the body for the steps to come.
  const btTransform pose = ColliderPose(c);
  c.object_->setWorldTransform(pose);
  const btTransform offset = w.inverseTimes(pose);
  const btMatrix3x3& b = offset.getBasis();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) c.offsetBasis_[col][row] = float(b[row][col]);
  c.offsetPosition_ = FromBt(offset.getOrigin());
  // A trigger the shape of the body's own collider sits where the body is, to rounding.
  constexpr float kSame = 1e-6f;
  c.offsetIdentity_ = core::Length(c.offsetPosition_) < kSame;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row)
      c.offsetIdentity_ = c.offsetIdentity_ && std::fabs(c.offsetBasis_[col][row] - (col == row ? 1.0f : 0.0f)) < kSame;
  c.offsetKnown_ = true;
  c.offsetChain_ = chain;
  c.offsetPoseSerial_ = body.poseSerial_;
}

void PhysicsWorld::PrepareBodies() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody* body = bodies_[i];
    if (body->shapeDirty_) RebuildShape(*body);
    btRigidBody* rb = body->body_.get();
    if (body->Object().GetTransform().Version() != body->syncedVersion_) {
      body->PullPose();
      if (!body->settings_.isKinematic) rb->activate(true);
    }
    body->stepStartVelocity_ = FromBt(rb->getLinearVelocity());
    if (body->settings_.isKinematic || !rb->isActive()) continue;
    if (body->settings_.drag > 0) rb->setLinearVelocity(rb->getLinearVelocity() / (1 + kFixed * body->settings_.drag));
    if (body->settings_.angularDrag > 0)
      rb->setAngularVelocity(rb->getAngularVelocity() / (1 + kFixed * body->settings_.angularDrag));
  }
}

void PhysicsWorld::OrderBodies() {
  // Dynamic bodies counted per hierarchy depth, then listed depth by depth, in their own order within one.
  depthStarts_.clear();
  for (RigidBody* body : bodies_) {
    body->depth_ = -1;
    if (body->settings_.isKinematic) continue;
    body->depth_ = Depth(body->GetTransform());
    const size_t next = size_t(body->depth_) + 1;
    if (depthStarts_.size() <= next) depthStarts_.resize(next + 1, 0);
    ++depthStarts_[next];
  }
  for (size_t d = 1; d < depthStarts_.size(); ++d) depthStarts_[d] += depthStarts_[d - 1];
  writeOrder_.resize(depthStarts_.empty() ? 0 : depthStarts_.back());
  for (RigidBody* body : bodies_)
    if (body->depth_ >= 0) writeOrder_[depthStarts_[size_t(body->depth_)]++] = body;
  orderStale_ = false;
  orderedHierarchy_ = engine_ ? engine_->HierarchyChanges() : 0;
}

void PhysicsWorld::WriteBodies() {
  // Parents first, so that a child's pose is the last word on it.
  if (orderStale_ || (engine_ && engine_->HierarchyChanges() != orderedHierarchy_)) OrderBodies();
  for (RigidBody* body : writeOrder_) {
    const scene::Transform& t = body->GetTransform();
    if (body->body_->isActive()) {
      core::Vec3 position;
      core::Quat rotation;
      PI::TransformPose(*body, position, rotation);
      body->Object().GetTransform().SetPositionAndRotation(position, rotation);
      ++body->poseSerial_;
    }
    // Reading the pose settles the transform, so that the next change bumps its
    // version again; a sleeping body under one that moved has moved with it.
    // Bodies written later are deeper and leave it settled.
    (void)t.Position();
    body->syncedVersion_ = t.Version();
  }
}

void PhysicsWorld::CheckJoints() {
  brokenJoints_.clear();
  for (CharacterJoint* j : joints_) {
    if (!j->builtBody_ || !j->breakable_) continue;
    const CharacterJointSettings& s = j->settings_;
    const btJointFeedback& f = *j->feedback_;
    if (f.m_appliedForceBodyA.length() > s.breakForce || f.m_appliedTorqueBodyA.length() > s.breakTorque)
      brokenJoints_.push_back(j);
  }
  for (CharacterJoint* j : brokenJoints_) {
    UnbuildJoint(*j);
    j->GetScene().Destroy(*j);
  }
  // A body put back to its joint's connected one moves the anchors of the
  // joints hanging from it: a child put back before its parent is torn off
  // again. Passes repeat until none moves a body, so a chain comes back
  // whole whatever order its joints were switched on in.
  for (int pass = 0; pass < kProjectionPasses && ProjectJoints(); ++pass) {
  }
}

bool PhysicsWorld::ProjectJoints() {
  bool moved = false;
  for (CharacterJoint* j : joints_) {
    if (!j->builtBody_ || !j->settings_.enableProjection) continue;
    btRigidBody& a = *j->builtBody_->body_;
    const btVector3 gap = PI::AnchorGap(*j);
    const btScalar distance = gap.length();
    const btScalar allowed = std::max(j->settings_.projectionDistance, 0.0f);
    // A hair over the allowed distance is left, so that rounding does not count as a move.
    if (distance <= allowed + kProjectionSlack || a.isStaticOrKinematicObject()) continue;
    btTransform pose = a.getWorldTransform();
    pose.setOrigin(pose.getOrigin() + gap * (1 - allowed / distance));
    a.setWorldTransform(pose);
    moved = true;
  }
  return moved;
}

// ---------------------------------------------------------------------------
// Contacts and triggers

namespace {

uint64_t Address(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void PhysicsWorld::ForgetContactsOf(const btCollisionObject* object) {
  const uint64_t o = Address(object);
  contacts_.RemoveIf([o](const auto& e) { return e.key.x == o || e.key.y == o; }, [](const ContactPair&) {});
}

void PhysicsWorld::CollectEvents() {
  events_.clear();
  // Every overlap of bounds has a manifold, most of them without points: only
  // those holding points are walked, and a trigger pair of lone shapes is
  // known from when its manifold gained them.
  auto& held = bullet_->held;
  for (size_t i = 0; i < held.Entries().size(); ++i) {
    const auto* m = static_cast<const btPersistentManifold*>(held.Entries()[i].key);
    const int points = m->getNumContacts();
    if (Bullet::HeldPair& pair = held.ValueAt(i); pair.a) {
      for (int p = 0; p < points; ++p) {
        if (m->getContactPoint(p).getDistance() > 0) continue;
        if (triggers_.Touch({pair.serialA, pair.serialB}, {pair.a, pair.b}, stepCount_, pair.touching))
          events_.push_back({EventKind::TriggerEnter, pair.a, pair.b, {}});
        break;
      }
      continue;
    }
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (PI::IsTrigger(a) || PI::IsTrigger(b)) {
      Collider* lastA = nullptr;
      Collider* lastB = nullptr;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > 0) continue;
        Collider* ca = PI::ColliderOf(a, pt.m_index0);
        Collider* cb = PI::ColliderOf(b, pt.m_index1);
        if (!ca || !cb || ca == cb) continue;
        if (ca == lastA && cb == lastB) continue;  // the points of one manifold mostly name the same pair
        lastA = ca;
        lastB = cb;
        if (ca->Serial() > cb->Serial()) std::swap(ca, cb);
        if (triggers_.Touch({ca->Serial(), cb->Serial()}, {ca, cb}, stepCount_))
          events_.push_back({EventKind::TriggerEnter, ca, cb, {}});
      }
      continue;
    }
    int deepest = -1;
    for (int p = 0; p < points; ++p)
      if (m->getContactPoint(p).getDistance() <= kTouching &&
          (deepest < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
        deepest = p;
    if (deepest < 0) continue;
    const uint64_t ka = Address(a), kb = Address(b);
    if (!contacts_.Touch({std::min(ka, kb), std::max(ka, kb)}, {}, stepCount_)) continue;

    const btManifoldPoint& pt = m->getContactPoint(deepest);
    Collider* ca = PI::ColliderOf(a, pt.m_index0);
    Collider* cb = PI::ColliderOf(b, pt.m_index1);
    if (!ca || !cb) continue;
    const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
    // The velocities the two had when the step began, before the solver parted them.
    auto velocityOf = [](const btCollisionObject* o) {
      const RigidBody* body = o->getUserIndex() == kBodyObject ? PI::BodyOf(o) : nullptr;
      return body ? body->stepStartVelocity_ : core::Vec3(0);
    };
    const core::Vec3 relative = velocityOf(a) - velocityOf(b);
    Contact contact;
    contact.thisCollider = ca;
    contact.otherCollider = cb;
    contact.thisBody = PI::BodyOf(a);
    contact.otherBody = PI::BodyOf(b);
    contact.point = FromBt(point);
    contact.normal = FromBt(pt.m_normalWorldOnB);
    contact.relativeVelocity = relative;
    contact.separation = float(pt.getDistance());
    events_.push_back({EventKind::Contact, ca, cb, contact});
    std::swap(contact.thisCollider, contact.otherCollider);
    std::swap(contact.thisBody, contact.otherBody);
    contact.normal = -contact.normal;
    contact.relativeVelocity = -relative;
    events_.push_back({EventKind::Contact, cb, ca, contact});
  }
  contacts_.EndUntouched(stepCount_, [](const ContactPair&) {});
  triggers_.EndUntouched(stepCount_, [&](const TriggerPair& p) {
    events_.push_back({EventKind::TriggerExit, p.a, p.b, {}});
  });
}

void PhysicsWorld::Deliver() {
  // Callbacks may add or remove colliders: walk by index over a stable copy of each event.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    switch (e.kind) {
      case EventKind::TriggerEnter:
        if (!e.a->InWorld() || !e.b->InWorld()) break;
        SendTo(e.a->Object(), [&](scene::SceneComponent& c) { c.OnTriggerEnter(*e.b); });
        SendTo(e.b->Object(), [&](scene::SceneComponent& c) { c.OnTriggerEnter(*e.a); });
        break;
      case EventKind::TriggerExit:
        SendTo(e.a->Object(), [&](scene::SceneComponent& c) { c.OnTriggerExit(*e.b); });
        SendTo(e.b->Object(), [&](scene::SceneComponent& c) { c.OnTriggerExit(*e.a); });
        break;
      case EventKind::Contact: {
        if (!e.a->InWorld() || !e.b->InWorld()) break;
        scene::SceneObject& target = e.contact.thisBody ? e.contact.thisBody->Object() : e.a->Object();
        SendTo(target, [&](scene::SceneComponent& c) { c.OnContactEnter(e.contact); });
        break;
      }
    }
  }
  events_.clear();
}

void PhysicsWorld::DeliverExitsOf(Collider& collider) {
  const size_t first = exitScratch_.size();
  const uint64_t serial = collider.Serial();
  triggers_.RemoveIf([serial](const auto& e) { return e.key.x == serial || e.key.y == serial; },
                     [&](const TriggerPair& p) {
                       exitScratch_.push_back({EventKind::TriggerExit, p.a, p.b, {}});
                     });
  for (size_t i = first; i < exitScratch_.size(); ++i) {
    const Event e = exitScratch_[i];
    SendTo(e.a->Object(), [&](scene::SceneComponent& c) { c.OnTriggerExit(*e.b); });
    SendTo(e.b->Object(), [&](scene::SceneComponent& c) { c.OnTriggerExit(*e.a); });
  }
  exitScratch_.resize(first);
}

}  // namespace platform::physics
