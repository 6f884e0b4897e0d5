#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace rk {
namespace {

bool Near(float x, float y) {
  return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::max(std::fabs(x), std::fabs(y)));
}

int Cell(float pixels) {
  return static_cast<int>(std::floor(pixels / static_cast<float>(LayerCache::kPiece)));
}

}  // namespace

void LayerCache::BeginFrame(Renderer& renderer, int quality) {
  ++frame_;
  if (renderer.Width() != width_ || renderer.Height() != height_ || quality != quality_) {
    Clear(renderer);
    width_ = renderer.Width();
    height_ = renderer.Height();
    quality_ = quality;
  }
  if (frame_ % 30 == 0) Evict(renderer);
}

void LayerCache::Clear(Renderer& renderer) {
  for (auto& [key, e] : entries_) {
    for (Piece& p : e.pieces) renderer.FreePicture(p.picture);
  }
  entries_.clear();
}

void LayerCache::Evict(Renderer& renderer) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    const bool gone = e.lastUsed + kKeepFrames < frame_;
    for (Piece& p : e.pieces) {
      if (p.made && (gone || p.lastUsed + kKeepFrames < frame_)) {
        renderer.FreePicture(p.picture);
        p = Piece{};
      }
    }
    it = gone ? entries_.erase(it) : std::next(it);
  }
}

bool LayerCache::Matches(const Entry& e, const Mesh& mesh, const Affine2& m, Color tint,
                         std::size_t version) const {
  return e.mesh == &mesh && e.points == mesh.points.size() && e.indices == mesh.indices.size() &&
         e.version == version && Near(e.a, m.a) && Near(e.b, m.b) && Near(e.c, m.c) &&
         Near(e.d, m.d) && e.tint.r == tint.r && e.tint.g == tint.g && e.tint.b == tint.b &&
         e.tint.a == tint.a;
}

void LayerCache::Remember(Renderer& renderer, Entry& e, const Mesh& mesh, const Affine2& toWorld,
                          Color tint, std::size_t version) {
  for (Piece& p : e.pieces) renderer.FreePicture(p.picture);
  e.pieces.clear();
  e.mesh = &mesh;
  e.points = mesh.points.size();
  e.indices = mesh.indices.size();
  e.version = version;
  e.a = toWorld.a;
  e.b = toWorld.b;
  e.c = toWorld.c;
  e.d = toWorld.d;
  e.tint = tint;
  e.ppu = 0;  // nothing projected yet
}

void LayerCache::Reset(Renderer& renderer, Entry& e, const Mesh& mesh, const Affine2& toScreen,
                       float ppu) {
  for (Piece& p : e.pieces) renderer.FreePicture(p.picture);
  e.ppu = ppu;
  // Project about the drawing's own origin: the pieces then hold whatever the position.
  Affine2 local = toScreen;
  local.tx = 0;
  local.ty = 0;
  DrawContext::Project(mesh, local, e.tint, &e.vertices);
  // Each triangle's bounds (a pixel of margin for the rasteriser's edges), and the grid
  // over all of them.
  const std::size_t count = mesh.indices.size() / 3;
  const int n = static_cast<int>(e.vertices.size());
  boxes_.resize(count);
  Box all{1e30f, 1e30f, -1e30f, -1e30f};
  for (std::size_t t = 0; t < count; ++t) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::size_t k = 0; k < 3; ++k) {
      const int v = mesh.indices[3 * t + k];
      if (v < 0 || v >= n) continue;
      const RenderVertex& p = e.vertices[static_cast<std::size_t>(v)];
      b = Box{std::min(b.x0, p.x - 1), std::min(b.y0, p.y - 1), std::max(b.x1, p.x + 1),
              std::max(b.y1, p.y + 1)};
    }
    boxes_[t] = b;
    all = Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
              std::max(all.y1, b.y1)};
  }
  e.pieces.clear();
  e.first.clear();
  e.triangles.clear();
  e.columns = e.rows = 0;
  if (all.x0 > all.x1) return;
  e.i0 = Cell(all.x0);
  e.j0 = Cell(all.y0);
  e.columns = Cell(all.x1) - e.i0 + 1;
  e.rows = Cell(all.y1) - e.j0 + 1;
  const std::size_t cells = static_cast<std::size_t>(e.columns) * static_cast<std::size_t>(e.rows);
  e.pieces.assign(cells, Piece{});
  // Bucket the triangles by piece: count, then place.
  e.first.assign(cells + 1, 0);
  auto eachCell = [&](const Box& b, auto&& f) {
    for (int j = Cell(b.y0); j <= Cell(b.y1); ++j)
      for (int i = Cell(b.x0); i <= Cell(b.x1); ++i) f((j - e.j0) * e.columns + (i - e.i0));
  };
  for (std::size_t t = 0; t < count; ++t) {
    if (boxes_[t].x0 <= boxes_[t].x1) eachCell(boxes_[t], [&](int k) { ++e.first[k + 1]; });
  }
  for (std::size_t k = 0; k < cells; ++k) e.first[k + 1] += e.first[k];
  e.triangles.resize(static_cast<std::size_t>(e.first[cells]));
  std::vector<int>& fill = pieceIndices_;  // scratch: the next free slot of each piece
  fill.assign(e.first.begin(), e.first.end() - 1);
  for (std::size_t t = 0; t < count; ++t) {
    if (boxes_[t].x0 <= boxes_[t].x1)
      eachCell(boxes_[t], [&](int k) { e.triangles[fill[k]++] = static_cast<int>(t); });
  }
}

bool LayerCache::Make(Renderer& renderer, Entry& e, int k) {
  Piece& piece = e.pieces[static_cast<std::size_t>(k)];
  piece.made = true;
  piece.picture = {};
  if (e.first[k] == e.first[k + 1]) return true;  // nothing reaches into it
  // Its triangles, moved so that the piece's corner is the picture's (0, 0).
  const float x0 = static_cast<float>((e.i0 + k % e.columns) * kPiece);
  const float y0 = static_cast<float>((e.j0 + k / e.columns) * kPiece);
  pieceVertices_.clear();
  pieceIndices_.clear();
  const Mesh& mesh = *e.mesh;
  for (int s = e.first[k]; s < e.first[k + 1]; ++s) {
    const std::size_t t = static_cast<std::size_t>(e.triangles[static_cast<std::size_t>(s)]);
    for (std::size_t v = 0; v < 3; ++v) {
      RenderVertex p = e.vertices[static_cast<std::size_t>(mesh.indices[3 * t + v])];
      // SDL's software rasteriser cuts vertices to whole pixels towards zero; flooring here
      // keeps a vertex left of or above the piece's corner where the neighbouring piece
      // (and the direct path) puts it, so pieces meet without seams.
      p.x = std::floor(p.x - x0);
      p.y = std::floor(p.y - y0);
      pieceIndices_.push_back(static_cast<int>(pieceVertices_.size()));
      pieceVertices_.push_back(p);
    }
  }
  const PictureHandle picture = renderer.BeginPicture(kPiece, kPiece);
  if (!picture.Valid()) return false;
  renderer.DrawTriangles(pieceVertices_, pieceIndices_, BlendMode::Alpha);
  if (!renderer.EndPicture()) return false;
  piece.picture = picture;
  ++piecesMade_;
  return true;
}

bool LayerCache::Draw(Renderer& renderer, const Key& key, const Mesh& mesh, const Affine2& toWorld,
                      Color tint, const OrthoProjection& projection, std::size_t contentVersion) {
  if (unsupported_) return false;
  const float ppu = projection.PixelsPerUnit();
  if (!(ppu > 0) || mesh.Empty()) return false;
  const Affine2 toScreen = DrawContext::ToScreen(projection, toWorld);
  Entry& e = entries_[key];
  e.lastUsed = frame_;
  if (!Matches(e, mesh, toWorld, tint, contentVersion)) {
    // A drawing that changed (a fading button, a resized panel) is drawn directly until it
    // has held still for a while, so that one changing every frame costs no pictures.
    if (e.mesh) e.stillSince = frame_;
    Remember(renderer, e, mesh, toWorld, tint, contentVersion);
  }
  if (e.stillSince != 0 && frame_ < e.stillSince + kSettleFrames) return false;
  float scale = e.ppu > 0 ? ppu / e.ppu : 0;
  if (scale < 1 / kZoomBand || scale > kZoomBand) {
    Reset(renderer, e, mesh, toScreen, ppu);
    scale = 1;
  }
  // The window in the drawing's own pixel grid: the pieces in view.
  const float ox = toScreen.tx, oy = toScreen.ty;
  const int i0 = std::max(e.i0, Cell(-ox / scale));
  const int j0 = std::max(e.j0, Cell(-oy / scale));
  const int i1 = std::min(e.i0 + e.columns - 1, Cell((projection.screenW - ox) / scale));
  const int j1 = std::min(e.j0 + e.rows - 1, Cell((projection.screenH - oy) / scale));
  // Make the missing pieces first: a backend that cannot has then drawn nothing yet.
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const int k = (j - e.j0) * e.columns + (i - e.i0);
      Piece& p = e.pieces[static_cast<std::size_t>(k)];
      p.lastUsed = frame_;
      if (!p.made && !Make(renderer, e, k)) {
        unsupported_ = true;  // draw directly from now on
        Clear(renderer);
        return false;
      }
    }
  }
  // Edges from the same rounding on both sides of a seam, so stretched pieces meet.
  auto edge = [&](float origin, int cell) {
    return static_cast<int>(std::lround(origin + scale * static_cast<float>(cell * kPiece)));
  };
  for (int j = j0; j <= j1; ++j) {
    const int y = edge(oy, j), h = edge(oy, j + 1) - y;
    for (int i = i0; i <= i1; ++i) {
      const Piece& p = e.pieces[static_cast<std::size_t>((j - e.j0) * e.columns + (i - e.i0))];
      if (!p.picture.Valid()) continue;
      const int x = edge(ox, i);
      renderer.DrawPicture(p.picture, PixelBox{x, y, edge(ox, i + 1) - x, h});
    }
  }
  return true;
}

}  // namespace rk
