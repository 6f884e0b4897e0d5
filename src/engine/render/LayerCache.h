#pragma once
// Pictures of drawings that do not change (star fields, backdrops): each drawing's mesh is
// projected once at the camera's zoom and drawn into square pieces of window pixels, made
// as they come into view; every frame then only copies the pieces in view, moved by where
// the drawing is now and stretched by how far the zoom has moved since (within a band, past
// which the pieces are drawn anew). A drawing is drawn anew as well when anything but its
// position changes (rotation, scale, tint, mesh), and every piece when the window size or
// the quality level changes. Pieces out of view for a while are freed.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/OrthoProjection.h"
#include "engine/render/Renderer.h"

namespace rk {

class LayerCache {
 public:
  // Side in pixels of one piece: small, so that the many pieces of a sparse star field with
  // nothing in them cost nothing to copy.
  static constexpr int kPiece = 32;
  // Zoom ratio to the pieces' own beyond which they are drawn anew.
  static constexpr float kZoomBand = 1.12f;
  // Frames a piece (or a whole drawing) may stay out of view before it is freed.
  static constexpr std::uint64_t kKeepFrames = 90;
  // Frames a drawing that changed must hold still before it is cached again.
  static constexpr std::uint64_t kSettleFrames = 30;

  // A drawing (its component) through one camera.
  struct Key {
    std::uint64_t drawing = 0;
    std::uint64_t view = 0;
    bool operator==(const Key&) const = default;
  };

  // Once per frame before drawing; starts over when the window size or the quality level
  // changed.
  void BeginFrame(Renderer& renderer, int quality);
  // Draws `mesh` through `toWorld` and `projection` with `tint` from the pictures, making
  // the missing ones; false (nothing drawn) when the backend cannot make pictures.
  // `contentVersion` changes whenever the mesh's contents may have (the sprite library's).
  bool Draw(Renderer& renderer, const Key& key, const Mesh& mesh, const Affine2& toWorld,
            Color tint, const OrthoProjection& projection, std::size_t contentVersion);
  // Frees every picture.
  void Clear(Renderer& renderer);

  // Pieces drawn into pictures so far (tests and benchmarks).
  std::uint64_t PiecesMade() const { return piecesMade_; }
  std::size_t Drawings() const { return entries_.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.drawing * 0x9E3779B97F4A7C15ull ^ k.view);
    }
  };
  struct Box {
    float x0, y0, x1, y1;
  };
  // One square of a drawing's pixel grid.
  struct Piece {
    PictureHandle picture;
    std::uint64_t lastUsed = 0;  // frame
    bool made = false;           // drawn (an empty one needs no picture)
  };
  struct Entry {
    const Mesh* mesh = nullptr;
    std::size_t points = 0, indices = 0, version = 0;
    float a = 0, b = 0, c = 0, d = 0;  // the linear part of the drawing's world matrix
    Color tint;
    float ppu = 0;  // pixels per world unit the pieces were drawn at
    // The projected mesh at that zoom, its origin at the drawing's origin.
    std::vector<RenderVertex> vertices;
    // The pieces over the mesh's bounds (column i0.., row j0..), row by row, and for each
    // the triangles reaching into it: those of piece k are triangles[first[k] .. first[k+1]).
    int i0 = 0, j0 = 0, columns = 0, rows = 0;
    std::vector<Piece> pieces;
    std::vector<int> first, triangles;
    std::uint64_t lastUsed = 0;
    std::uint64_t stillSince = 0;  // frame of its last change (0: never changed)
  };

  bool Matches(const Entry& e, const Mesh& mesh, const Affine2& toWorld, Color tint,
               std::size_t version) const;
  // Takes what the drawing is now, dropping its pieces.
  void Remember(Renderer& renderer, Entry& e, const Mesh& mesh, const Affine2& toWorld, Color tint,
                std::size_t version);
  // Projects it at `ppu` for new pieces.
  void Reset(Renderer& renderer, Entry& e, const Mesh& mesh, const Affine2& toScreen, float ppu);
  // Draws piece k of `e` into a new picture; false when the backend cannot.
  bool Make(Renderer& renderer, Entry& e, int k);
  void Evict(Renderer& renderer);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::uint64_t frame_ = 0;
  int width_ = -1, height_ = -1, quality_ = -1;
  bool unsupported_ = false;
  std::uint64_t piecesMade_ = 0;
  std::vector<RenderVertex> pieceVertices_;
  std::vector<int> pieceIndices_;
  std::vector<Box> boxes_;
};

}  // namespace rk
