/*
 * Draws a label as one or more lines and estimates the box it fills. Lines splits the text at line
 * breaks and then by a character count derived from the wrap width; Draw and WorldBounds both rely
 * on it, so they agree on the number of lines. Text without wrapping or line breaks skips the
 * split.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"

namespace rk {
namespace {
// Share of the text's width that lies left of the anchor: 0 puts the text to its right, 1 to its
// left.
float AlignX(TextAlignment a) {
  return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Right ? 1.0f : 0.5f;
}
// Average advance of a DejaVu Sans glyph, in font sizes (bold runs a little wider).
constexpr float kAverageGlyph = 0.56f;
}  // namespace

std::vector<std::string> Text::Lines() const {
  std::vector<std::string> out;
  const float glyph = kAverageGlyph * fontSize * (bold ? 1.08f : 1.0f);
  // A wrap width of 300 at font size 44, not bold, gives 300 / 24.64, so 12 characters. The
  // minimum of 1 keeps the loop below moving when the width is less than one glyph; 0 means no
  // limit.
  const size_t maxChars =
      wrapWidth > 0 && glyph > 0 ? std::max<size_t>(1, static_cast<size_t>(wrapWidth / glyph)) : 0;
  size_t start = 0;
  // Because of <=, a trailing line break yields a last empty line and empty text yields one empty
  // line, so the result has at least one entry.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    while (maxChars > 0 && para.size() > maxChars) {
      // The search includes index maxChars itself, so a line of exactly that length followed by a
      // space is kept whole.
      size_t cut = para.rfind(' ', maxChars);
      // A word longer than the limit is cut hard. A space at index 0 is no use as a break, since
      // it would add an empty line.
      if (cut == std::string::npos || cut == 0) cut = maxChars;
      out.push_back(para.substr(0, cut));
      para.erase(0, para[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(para);
    start = end + 1;
  }
  return out;
}

void Text::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  const Affine2 m = WorldMatrixOf(object());
  const float rot = std::atan2(m.b, m.a) * 57.29578f;
  if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
    ctx.DrawText(text, ApplyPoint(m, {0, 0}), fontSize * ScaleY(m), bold, color, AlignX(alignment),
                 0.5f, rot);
    return;
  }
  const std::vector<std::string> lines = Lines();
  const float step = fontSize * lineSpacing;
  // Three lines at size 44 and spacing 1.25 have a step of 55 and sit at 55, 0 and -55.
  const float top = step * static_cast<float>(lines.size() - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Vec2 at = ApplyPoint(m, {0, top - step * static_cast<float>(i)});
    ctx.DrawText(lines[i], at, fontSize * ScaleY(m), bold, color, AlignX(alignment), 0.5f, rot);
  }
}

bool Text::WorldBounds(Vec2* min, Vec2* max) const {
  if (text.empty()) return false;
  const Affine2 m = WorldMatrixOf(object());
  const float h = fontSize * ScaleY(m);
  size_t widest = 0, count = 1;
  if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
    const std::vector<std::string> lines = Lines();
    count = lines.size();
    for (const std::string& l : lines) widest = std::max(widest, l.size());
  } else {
    widest = text.size();
  }
  const float w = 0.6f * h * static_cast<float>(widest);  // rough: for visibility only
  // The first line counts as one font height and each further one as lineSpacing: three lines at h
  // = 44 give 44 * 3.5 = 154.
  const float tall = h * (1 + lineSpacing * static_cast<float>(count - 1));
  const Vec2 c = ApplyPoint(m, {0, 0});
  const float left = c.x - AlignX(alignment) * w;
  *min = {left, c.y - tall / 2};
  *max = {left + w, c.y + tall / 2};
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Text, [](rk::TypeBuilder<rk::Text>& t) {
  t.Field("text", &rk::Text::text);
  t.Field("fontSize", &rk::Text::fontSize);
  t.Field("bold", &rk::Text::bold);
  t.Field("color", &rk::Text::color);
  t.Field("alignment", &rk::Text::alignment,
          {{"Left", rk::TextAlignment::Left},
           {"Center", rk::TextAlignment::Center},
           {"Right", rk::TextAlignment::Right}});
  t.Field("sortOrder", &rk::Text::sortOrder);
  t.Field("wrapWidth", &rk::Text::wrapWidth);
  t.Field("lineSpacing", &rk::Text::lineSpacing);
});
