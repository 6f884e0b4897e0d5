/*
 * Turns a collider's geometry and placement into Box2D fixtures on the attached body. Fixtures
 * exist only while that body is live: Attach builds them at once if it is, otherwise
 * PhysicsBody::Enable calls Build later. Most setters go through Rebuild, which destroys the
 * fixtures, builds new ones and restores the body's mass, while the tracker is told when touching
 * pairs should survive the swap. Material changes are written into the existing fixtures instead.
 */
#include "engine/physics/PhysicsShape.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSplitter.h"

namespace rk {

PhysicsShape::PhysicsShape(PhysicsWorld& world) : world_(&world), id_(world.NextShapeId()) {
  world_->shapes_.push_back(this);
}

PhysicsShape::~PhysicsShape() {
  Attach(nullptr);
  if (world_ == nullptr) return;
  world_->tracker_.Forget(this);
  std::erase(world_->shapes_, this);
}

void PhysicsShape::Attach(PhysicsBody* body) {
  if (body == body_) return;
  // Has to precede the change of body_, through which the old fixtures are found and destroyed.
  DestroyFixtures();
  if (body_ != nullptr) {
    std::erase(body_->shapes_, this);
    body_->RefreshMass();
  }
  body_ = body;
  if (body_ == nullptr) return;
  body_->shapes_.push_back(this);
  Build();
  body_->RefreshMass();
}

// There is no equality check here, so each call on a live body rebuilds the fixtures.
void PhysicsShape::SetGeometry(const ShapeGeometry& geometry) {
  geometry_ = geometry;
  Rebuild(true);
}

void PhysicsShape::SetPlacement(const ShapePlacement& placement) {
  if (placement == placement_) return;
  placement_ = placement;
  Rebuild(true);
}

void PhysicsShape::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  // A plain rebuild ends every touching pair in its old kind; the next step begins it again
  // in the new one (Box2D's own sensor switch would keep the pair silently).
  Rebuild(false);
}

void PhysicsShape::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  Rebuild(true);
}

void PhysicsShape::SetMaterial(float density, float friction, float restitution) {
  if (density == density_ && friction == friction_ && restitution == restitution_) return;
  const bool densityChanged = density != density_;
  density_ = density;
  friction_ = friction;
  restitution_ = restitution;
  for (b2Fixture* f : fixtures_) {
    f->SetDensity(density);
    f->SetFriction(friction);
    f->SetRestitution(restitution);
  }
  // b2Fixture::SetDensity leaves the body's mass as it was until it is recomputed.
  if (densityChanged && body_ != nullptr) body_->RefreshMass();
}

void PhysicsShape::Rebuild(bool keepTouching) {
  if (body_ == nullptr || body_->b2() == nullptr) return;
  if (keepTouching) world_->tracker_.BeginRebuild(this);
  // Sleeping bodies would not collide with the new fixtures, so held pairs would end: wake
  // this body and everything touching it.
  for (b2ContactEdge* e = body_->b2()->GetContactList(); e != nullptr; e = e->next) {
    // Walked before DestroyFixtures, which takes this shape's contacts off the list. Box2D also
    // lists pairs whose bounding boxes merely overlap, so near neighbours wake too.
    e->other->SetAwake(true);
  }
  body_->b2()->SetAwake(true);
  DestroyFixtures();
  // Closes the bracket around the destruction, during which Box2D reports the ends. Build may
  // follow it, because contacts for new fixtures are not created before the next step.
  world_->tracker_.EndRebuild();
  Build();
  body_->RefreshMass();
}

void PhysicsShape::DestroyFixtures() {
  if (fixtures_.empty()) return;
  b2Body* b = body_ != nullptr ? body_->b2() : nullptr;
  if (b != nullptr) {
    for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
  }
  fixtures_.clear();
}

// Scales along the collider's own axes, then rotates, then moves. With scale (2, 1), a quarter
// turn and position (0, 3), the point (1, 0) goes to (2, 0), (0, 2) and finally (0, 5).
b2Vec2 PhysicsShape::Place(b2Vec2 p) const {
  const b2Vec2 scaled(p.x * placement_.scale.x, p.y * placement_.scale.y);
  return b2Mul(b2Rot(placement_.angle), scaled) + placement_.position;
}

void PhysicsShape::AddPolygon(const std::vector<b2Vec2>& points, const b2FixtureDef& base) {
  for (const std::vector<b2Vec2>& piece : PolygonSplitter::Split(points)) {
    b2PolygonShape poly;
    poly.Set(piece.data(), static_cast<int32>(piece.size()));
    b2FixtureDef def = base;
    def.shape = &poly;
    // CreateFixture clones the shape, so the local poly may go out of scope.
    fixtures_.push_back(body_->b2()->CreateFixture(&def));
  }
}

void PhysicsShape::Build() {
  // The check for existing fixtures makes a second call harmless instead of doubling them.
  if (body_ == nullptr || body_->b2() == nullptr || !fixtures_.empty()) return;
  b2FixtureDef base;
  base.density = density_;
  base.friction = friction_;
  base.restitution = restitution_;
  base.isSensor = trigger_;
  base.userData.pointer = reinterpret_cast<uintptr_t>(this);
  const ShapeGeometry& g = geometry_;
  const ShapePlacement& pl = placement_;
  // One sum tests all seven values, because NaN and infinity cannot cancel out: infinity minus
  // infinity is NaN.
  if (!std::isfinite(pl.position.x + pl.position.y + pl.angle + pl.scale.x + pl.scale.y +
                     g.offset.x + g.offset.y)) {
    return;  // no collision for a shape placed at NaN or infinity
  }
  switch (g.kind) {
    case ShapeKind::Circle: {
      // A Box2D circle cannot become an ellipse, so the larger absolute scale wins: radius 0.5 at
      // scale (-3, 2) gives 1.5.
      const float s = std::max(std::fabs(placement_.scale.x), std::fabs(placement_.scale.y));
      const float r = g.radius * s;
      // Written as a negation so that a NaN radius is skipped along with zero and negative ones.
      if (!(r > 0.0f)) break;
      b2CircleShape circle;
      circle.m_p = Place(g.offset);
      circle.m_radius = r;
      b2FixtureDef def = base;
      def.shape = &circle;
      fixtures_.push_back(body_->b2()->CreateFixture(&def));
      break;
    }
    case ShapeKind::Box: {
      const b2Vec2 h = 0.5f * g.size;
      AddPolygon({Place(g.offset + b2Vec2(-h.x, -h.y)), Place(g.offset + b2Vec2(h.x, -h.y)),
                  Place(g.offset + b2Vec2(h.x, h.y)), Place(g.offset + b2Vec2(-h.x, h.y))},
                 base);
      break;
    }
    case ShapeKind::Polygon: {
      std::vector<b2Vec2> pts;
      for (b2Vec2 p : g.points) pts.push_back(Place(g.offset + p));
      AddPolygon(pts, base);
      break;
    }
    case ShapeKind::Edge: {
      std::vector<b2Vec2> pts;
      for (b2Vec2 p : g.points) {
        const b2Vec2 q = Place(g.offset + p);
        // Compares with the last point kept, not the last one seen, so many tiny steps still add
        // up to an edge once they exceed the slop.
        if (pts.empty() || b2DistanceSquared(pts.back(), q) > b2_linearSlop * b2_linearSlop) {
          pts.push_back(q);
        }
      }
      // Two-sided segments: Box2D chains collide from one side only.
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Four kept points give three edges. With fewer than two points the loop does not run; i +
        // 1 < size() avoids the wrap-around that size() - 1 has on an empty list.
        b2EdgeShape edge;
        edge.SetTwoSided(pts[i], pts[i + 1]);
        b2FixtureDef def = base;
        def.shape = &edge;
        fixtures_.push_back(body_->b2()->CreateFixture(&def));
      }
      break;
    }
  }
}

}  // namespace rk
