// The collision geometry of one collider, attached to a PhysicsBody. Geometry is given in
// the collider object's own units; the placement says where that object sits in the body's
// frame and how it is scaled. Every change rebuilds the Box2D fixtures; pairs that touch
// before and after a rebuild report no new Begin (and no End).
#pragma once

#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

namespace rk {

class Collider;
class PhysicsBody;
class PhysicsWorld;

enum class ShapeKind { Circle, Box, Polygon, Edge };

struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Circle;
  b2Vec2 offset{0.0f, 0.0f};
  float radius = 0.5f;         // circle
  b2Vec2 size{1.0f, 1.0f};     // box, full width and height
  std::vector<b2Vec2> points;  // polygon outline (any winding, may be concave); edge chain
  bool operator==(const ShapeGeometry&) const = default;
};

struct ShapePlacement {
  b2Vec2 position{0.0f, 0.0f};  // collider object's origin in the body frame
  float angle = 0.0f;           // its rotation relative to the body (radians)
  b2Vec2 scale{1.0f, 1.0f};     // its world scale (z ignored)
  bool operator==(const ShapePlacement&) const = default;
};

class PhysicsShape {
 public:
  explicit PhysicsShape(PhysicsWorld& world);
  ~PhysicsShape();
  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;

  // Attaches to a body (fixtures exist while the body is in the world); nullptr detaches.
  void Attach(PhysicsBody* body);
  PhysicsBody* body() const { return body_; }
  bool Live() const { return !fixtures_.empty(); }

  const ShapeGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const ShapeGeometry& geometry);
  const ShapePlacement& Placement() const { return placement_; }
  void SetPlacement(const ShapePlacement& placement);

  bool IsTrigger() const { return trigger_; }
  // Re-classifies touching pairs: each reports End in its old kind and Begin in the new one.
  void SetTrigger(bool trigger);
  int Layer() const { return layer_; }
  // Takes effect at the next step: pairs the matrix now forbids end, newly allowed ones begin.
  void SetLayer(int layer);
  void SetMaterial(float density, float friction, float restitution);
  float Density() const { return density_; }
  float Friction() const { return friction_; }
  float Restitution() const { return restitution_; }

  // Creation serial: queries return shapes in this order.
  uint64_t Id() const { return id_; }
  const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
  // Null once the world was destroyed before this object.
  PhysicsWorld* world() const { return world_; }
  // Rebuilds fixtures from the current settings; keepTouching suppresses re-reported pairs.
  void Rebuild(bool keepTouching);

  Collider* owner = nullptr;
  // Whether stay events are wanted for pairs of this shape (owners clear it when nobody on
  // their side listens; a pair reports stay when either side wants it).
  bool reportStay = true;

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  void Build();
  void DestroyFixtures();
  void AddPolygon(const std::vector<b2Vec2>& points, const b2FixtureDef& base);
  b2Vec2 Place(b2Vec2 p) const;

  PhysicsWorld* world_;
  uint64_t id_;
  PhysicsBody* body_ = nullptr;
  ShapeGeometry geometry_;
  ShapePlacement placement_;
  std::vector<b2Fixture*> fixtures_;
  bool trigger_ = false;
  int layer_ = 0;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float restitution_ = 0.0f;
};

}  // namespace rk
