#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "engine/core/color_bytes.h"

namespace engine {

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 1024;
constexpr int kPad = 2;
constexpr int kSamples = 4;  // per axis, for smooth edges

// A straight (not premultiplied) colour with coverage.
using Rgba = Vec4;
using Shader = std::function<Rgba(Vec2)>;

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Signed distances in pixels, negative inside.
float RoundBox(Vec2 p, Vec2 half, float radius) {
    Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(Vec2 p, float radius) {
    return glm::length(p) - radius;
}
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
    const Vec2* v = points.begin();  // read in place: this runs for every sample of a shape
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}
float Star(Vec2 p, float r, float inner) {
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0, 1);
    float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side > 0 ? 1.0f : -1.0f);
}
// A heart of about unit height standing on y = 0.
float Heart(Vec2 p) {
    p.x = std::abs(p.x);
    if (p.y + p.x > 1.0f)
        return glm::length(p - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    Vec2 a = p - Vec2(0, 1), b = p - 0.5f * std::max(p.x + p.y, 0.0f) * Vec2(1);
    return std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}

// A band of the circle of radius r round the origin, `half` radians either side of the direction `facing`, with
// round ends.
float Arc(Vec2 p, float r, float facing, float half, float width) {
    const float c = std::cos(-facing), s = std::sin(-facing);
    Vec2 q{p.x * c - p.y * s, p.x * s + p.y * c};
    q.y = std::abs(q.y);
    const Vec2 end{std::cos(half), std::sin(half)};
    if (end.x * q.y - end.y * q.x <= 0)  // within `half` of the facing
        return std::abs(glm::length(q) - r) - width;
    return glm::length(q - r * end) - width;
}
float Box(Vec2 p, Vec2 centre, Vec2 half) {
    return RoundBox(p - centre, half, 0);
}
Vec2 Turn(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Rgba Grey(float v, float alpha) {
    return {v, v, v, alpha};
}
Rgba Mix(Rgba a, Rgba b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

const Rgba kInk{0.13f, 0.11f, 0.2f, 1};

// An icon: a filled shape with a dark outline, lighter towards the top and with a small shine.
Shader Icon(std::function<float(Vec2)> shape, Rgba fill, float outline = 5, Rgba ink = kInk) {
    return [shape = std::move(shape), fill, outline, ink](Vec2 p) {
        float d = shape(p);
        Rgba body = Mix(fill * Vec4(0.82f, 0.82f, 0.82f, 1), Mix(fill, Rgba(1, 1, 1, 1), 0.25f), Smooth(-30, 30, p.y));
        Rgba c = d < -2.5f ? body : Mix(body, ink, Smooth(-3.5f, -1.5f, d));
        if (d > -1.5f)
            c = ink;
        c.a = Coverage(d - outline);
        return c;
    };
}

// An icon of several coloured parts, each shaded like Icon's and outlined where it meets the parts below it; the
// whole carries one outline.
struct IconPart {
    std::function<float(Vec2)> shape;
    Rgba fill;
};
Shader LayeredIcon(std::vector<IconPart> parts, float outline = 5) {
    return [parts = std::move(parts), outline](Vec2 p) {
        float all = 1e9f;
        Rgba c = kInk;
        for (const IconPart& part : parts) {
            const float d = part.shape(p);
            all = std::min(all, d);
            if (d < -1.5f) {
                Rgba body = Mix(part.fill * Vec4(0.82f, 0.82f, 0.82f, 1), Mix(part.fill, Rgba(1, 1, 1, 1), 0.25f),
                                Smooth(-30, 30, p.y));
                c = Mix(body, kInk, Smooth(-3.5f, -1.5f, d));
            }
        }
        c.a = Coverage(all - outline);
        return c;
    };
}

class Painter {
public:
    explicit Painter(SpriteSheet& sheet) : sheet_(sheet) {}

    // Reserves a w x h area (plus padding) and paints it; p is relative to the area's centre, y up.
    Rect Paint(int w, int h, const Shader& shader) {
        if (penX_ + w + 2 * kPad > sheet_.width()) {
            penX_ = 0;
            penY_ += rowHeight_;
            rowHeight_ = 0;
        }
        if (penY_ + h + 2 * kPad > sheet_.height())
            throw std::logic_error("the interface sprite sheet is too small");
        int x0 = penX_ + kPad, y0 = penY_ + kPad;
        penX_ += w + 2 * kPad;
        rowHeight_ = std::max(rowHeight_, h + 2 * kPad);
        Vec2 centre{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
                auto sample = [&](int sx, int sy) {
                    Vec2 offset{(static_cast<float>(sx) + 0.5f) / kSamples, (static_cast<float>(sy) + 0.5f) / kSamples};
                    Rgba c = shader(pixel + offset - centre);
                    return Vec4(Vec3(c) * c.a, c.a);
                };
                // Where the pixel's outer samples agree the shape is flat there, or its colour a gentle slope that
                // the corners average as well as all the samples would: skip the rest.
                Vec4 corners[4] = {sample(0, 0), sample(kSamples - 1, 0), sample(0, kSamples - 1),
                                   sample(kSamples - 1, kSamples - 1)};
                Vec4 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
                Vec4 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
                Vec4 sum(0);
                if (glm::all(glm::lessThan(hi - lo, Vec4(1.0f / 64, 1.0f / 64, 1.0f / 64, 1.0f / 512)))) {
                    sum = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
                } else {
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx)
                            sum += sample(sx, sy);
                    sum /= static_cast<float>(kSamples * kSamples);
                }
                // Keep colour where coverage is thin, so filtering at the edge does not darken it.
                Vec3 rgb = sum.a > 1e-4f ? Vec3(sum) / sum.a : Vec3(shader(pixel + Vec2(0.5f) - centre));
                Put(x0 + x, y0 + y, Rgba(rgb, sum.a));
            }
        Extrude(x0, y0, w, h);
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h)};
    }

private:
    std::uint8_t* At(int x, int y) {
        int row = sheet_.height() - 1 - y;  // stored from the top
        return &sheet_.rgba()[(static_cast<std::size_t>(row) * static_cast<std::size_t>(sheet_.width()) +
                               static_cast<std::size_t>(x)) *
                              4];
    }
    void Put(int x, int y, Rgba c) {
        std::uint8_t* p = At(x, y);
        for (int k = 0; k < 4; ++k)
            p[k] = ColorByte(c[k]);
    }
    // Copies the edge pixels outwards into the padding.
    void Extrude(int x0, int y0, int w, int h) {
        for (int y = y0 - kPad; y < y0 + h + kPad; ++y)
            for (int x = x0 - kPad; x < x0 + w + kPad; ++x) {
                int cx = std::clamp(x, x0, x0 + w - 1), cy = std::clamp(y, y0, y0 + h - 1);
                if (cx == x && cy == y)
                    continue;
                std::copy_n(At(cx, cy), 4, At(x, y));
            }
    }

    SpriteSheet& sheet_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

constexpr float kPi = 3.14159265f;

// Icons that say what their button does: each setting, trader offer, bonus and village building has its own.
template <class Add>
void PaintButtonIcons(Add& add) {
    const Rgba white{1, 1, 1, 1};
    const Rgba gold{1.0f, 0.78f, 0.18f, 1};
    const Rgba steel{0.78f, 0.82f, 0.9f, 1};
    const Rgba red{0.9f, 0.25f, 0.25f, 1};
    const Rgba wood{0.62f, 0.38f, 0.2f, 1};
    const Rgba slate{0.3f, 0.36f, 0.52f, 1};
    const Rgba sky{0.55f, 0.88f, 1.0f, 1};

    // A speaker with two sound waves.
    add("icon_sound", 96, 96,
        Icon(
            [](Vec2 p) {
                const float body =
                    std::min(Box(p, {-27, 0}, {9, 11}), Polygon(p, {{-22, -11}, {-4, -27}, {-4, 27}, {-22, 11}}));
                const float waves = std::min(Arc(p - Vec2(-4, 0), 16, 0, kPi * 0.28f, 3.5f),
                                             Arc(p - Vec2(-4, 0), 30, 0, kPi * 0.28f, 3.5f));
                return std::min(body, waves);
            },
            white));
    // A phone with buzz lines at both sides.
    add("icon_vibration", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          Vec2 m{std::abs(p.x), p.y};
                          return std::min(Arc(m, 26, 0, kPi * 0.16f, 3), Arc(m, 36, 0, kPi * 0.12f, 3));
                      },
                      gold},
                     {[](Vec2 p) {
                          return RoundBox(p, {13, 25}, 6);
                      },
                      slate},
                     {[](Vec2 p) {
                          return RoundBox(p - Vec2(0, 2), {7, 15}, 2);
                      },
                      sky}}));
    // A circular arrow: go round again.
    add("icon_restart", 96, 96,
        Icon(
            [](Vec2 p) {
                const float ring = Arc(p, 24, -kPi * 0.5f, kPi * 0.78f, 5);
                const float end = -kPi * 0.5f + kPi * 0.78f;
                const Vec2 radial{std::cos(end), std::sin(end)};
                const Vec2 tangent{-radial.y, radial.x};
                const Vec2 at = radial * 24.0f;
                const Vec2 a = at + radial * 14.0f, b = at - radial * 14.0f, tip = at + tangent * 16.0f;
                return std::min(ring, Polygon(p, {a, tip, b}));
            },
            white));
    // Three stacked bars: the list of the game's screens, which the settings' MENU button leads back to (a gear
    // there said "settings" inside the settings).
    add("icon_menu", 96, 96,
        Icon(
            [](Vec2 p) {
                return std::min({RoundBox(p - Vec2(0, 22), {30, 6}, 6), RoundBox(p, {30, 6}, 6),
                                 RoundBox(p - Vec2(0, -22), {30, 6}, 6)});
            },
            white));
    // A boot with speed lines behind it.
    add("icon_speed", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          float d = 1e9f;
                          for (float y : {18.0f, 2.0f, -14.0f})
                              d = std::min(d, Segment(p, {-38, y}, {-24, y}) - 3.5f);
                          return d;
                      },
                      white},
                     {[](Vec2 p) {
                          return Polygon(p, {{-12, 34}, {12, 34}, {12, 4}, {30, -2}, {36, -12}, {36, -24}, {-12, -24}});
                      },
                      {0.95f, 0.45f, 0.2f, 1}},
                     {[](Vec2 p) {
                          return Box(p, {12, -21}, {24, 3});
                      },
                      {0.45f, 0.25f, 0.15f, 1}}}));
    // A horseshoe magnet, tipped, with steel poles.
    add("icon_magnet", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          Vec2 q = Turn(p, -kPi * 0.2f);
                          const float bend = Arc(q - Vec2(0, 2), 20, -kPi * 0.5f, kPi * 0.5f, 8);
                          const float arms = std::min(Box(q, {-20, 13}, {8, 11}), Box(q, {20, 13}, {8, 11}));
                          return std::min(bend, arms);
                      },
                      red},
                     {[](Vec2 p) {
                          Vec2 q = Turn(p, -kPi * 0.2f);
                          return std::min(Box(q, {-20, 30}, {8, 7}), Box(q, {20, 30}, {8, 7}));
                      },
                      steel}}));
    // A golden ring with a soft glow and two sparkles.
    add("icon_aura", 96, 96, [gold](Vec2 p) {
        const float ring = std::abs(Circle(p, 24)) - 6;
        float sparkle = 1e9f;
        for (Vec2 at : {Vec2{29, 27}, Vec2{-30, -25}})
            sparkle = std::min(sparkle, Star(p - at, 13, 0.42f));
        const float d = std::min(ring, sparkle);
        Rgba body = Mix(gold * Vec4(0.85f, 0.85f, 0.85f, 1), Mix(gold, Rgba(1, 1, 1, 1), 0.45f), Smooth(-30, 30, p.y));
        Rgba c = d < -2.5f ? body : Mix(body, kInk, Smooth(-3.5f, -1.5f, d));
        if (d > -1.5f)
            c = kInk;
        c.a = Coverage(d - 4);
        if (d > 3.5f) {
            // The glow round the ring, outside its outline.
            const float glow = 1 - Smooth(0, 14, std::abs(Circle(p, 24)) - 10);
            c = Rgba(1.0f, 0.92f, 0.5f, glow * 0.6f);
            c.a = std::max(c.a, 0.0f);
        }
        return c;
    });
    // A mug of ale with a head of foam: the tavern.
    add("icon_tavern", 96, 96,
        LayeredIcon({{[](Vec2 p) { return Arc(p - Vec2(14, -6), 13, 0, kPi * 0.6f, 5); }, gold},
                     {[](Vec2 p) {
                          return RoundBox(p - Vec2(-8, -8), {20, 26}, 5);
                      },
                      gold},
                     {[](Vec2 p) {
                          return std::min(
                              {Circle(p - Vec2(-20, 20), 9), Circle(p - Vec2(-7, 25), 11), Circle(p - Vec2(6, 20), 9)});
                      },
                      white}}));
    // A bank with pillars and a diamond on its roof: the village's diamonds are banked there.
    add("icon_bank", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          float d = std::min(Polygon(p, {{-40, 8}, {0, 38}, {40, 8}}), Box(p, {0, -32}, {38, 5}));
                          for (float x : {-25.0f, 0.0f, 25.0f})
                              d = std::min(d, Box(p, {x, -11}, {6, 16}));
                          return d;
                      },
                      {0.92f, 0.9f, 0.82f, 1}},
                     {[](Vec2 p) {
                          return Polygon(p - Vec2(0, 19), {{-10, 4}, {-5, 9}, {5, 9}, {10, 4}, {0, -9}});
                      },
                      {0.3f, 0.78f, 1.0f, 1}}}));
    // A little house with a red roof and a door.
    add("icon_house", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return Box(p, {0, -16}, {26, 20});
                      },
                      {0.96f, 0.92f, 0.82f, 1}},
                     {[](Vec2 p) {
                          return Polygon(p, {{-38, 2}, {0, 36}, {38, 2}});
                      },
                      red},
                     {[](Vec2 p) {
                          return Box(p, {0, -26}, {8, 10});
                      },
                      wood}}));
    // Two crossed swords: a blow that strikes all round.
    std::vector<IconPart> swords;
    for (float side : {1.0f, -1.0f}) {
        swords.push_back({[side](Vec2 q) {
                              q.x *= side;
                              return Segment(q, {-20, -20}, {26, 26}) - 4;
                          },
                          steel});
        swords.push_back(
            {[side](Vec2 q) {
                 q.x *= side;
                 return std::min(Segment(q, {-27, -13}, {-13, -27}) - 3.5f, Segment(q, {-22, -22}, {-32, -32}) - 3.5f);
             },
             wood});
    }
    add("icon_swords", 96, 96, LayeredIcon(std::move(swords)));
    // A round bomb with a lit fuse.
    add("icon_bomb", 96, 96,
        LayeredIcon({{[](Vec2 p) { return Arc(p - Vec2(24, 14), 12, kPi * 0.85f, kPi * 0.35f, 3); }, wood},
                     {[](Vec2 p) { return Circle(p - Vec2(-6, -8), 27); }, slate},
                     {[](Vec2 p) {
                          return Box(p, {13, 13}, {7, 7});
                      },
                      steel},
                     {[](Vec2 p) { return Star(p - Vec2(31, 30), 11, 0.45f); }, gold}}));
    // One sword held up: the blow of the village's units grows.
    add("icon_sword", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return Polygon(p, {{-9, -12}, {-9, 26}, {0, 38}, {9, 26}, {9, -12}});
                      },
                      steel},
                     {[](Vec2 p) {
                          return std::min(Box(p, {0, -15}, {22, 5}), Box(p, {0, -28}, {5, 10}));
                      },
                      wood},
                     {[](Vec2 p) { return Circle(p - Vec2(0, -38), 5); }, gold}}));
    // A present with a ribbon: rewards to collect.
    add("icon_gift", 96, 96,
        LayeredIcon(
            {{[](Vec2 p) { return std::min(Circle(p - Vec2(-11, 24), 10), Circle(p - Vec2(11, 24), 10)); }, gold},
             {[](Vec2 p) {
                  return Box(p, {0, -14}, {28, 22});
              },
              red},
             {[](Vec2 p) {
                  return Box(p, {0, 12}, {34, 8});
              },
              red},
             {[](Vec2 p) {
                  return std::min(Box(p, {0, -14}, {6, 22}), Box(p, {0, 12}, {6, 8}));
              },
              gold}}));
    // A little sailing boat: the hero's way from island to island on the map.
    add("icon_ship", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return Box(p, {2, 6}, {2.5f, 30});
                      },
                      wood},
                     {[](Vec2 p) {
                          return Polygon(p, {{6, 34}, {34, -8}, {6, -8}});
                      },
                      white},
                     {[](Vec2 p) {
                          return Polygon(p, {{-2, 28}, {-2, -8}, {-26, -8}});
                      },
                      {0.95f, 0.4f, 0.35f, 1}},
                     {[](Vec2 p) {
                          return Polygon(p, {{-40, -14}, {40, -14}, {28, -34}, {-28, -34}});
                      },
                      wood}}));
    // A glider's wing seen from below, its frame down the middle.
    add("icon_glider", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return Polygon(p, {{0, 30}, {40, -14}, {0, -4}, {-40, -14}});
                      },
                      white},
                     {[](Vec2 p) {
                          return Polygon(p, {{0, 30}, {12, -7}, {0, -4}, {-12, -7}});
                      },
                      red},
                     {[](Vec2 p) {
                          return Segment(p, {0, -4}, {0, -30}) - 3;
                      },
                      wood}}));
    // A flame, hot yellow at its heart: the dragon's breath.
    auto flame = [](Vec2 p, float size) {
        p /= size;
        // A drop standing on its round end, its tip bent a little.
        p.x -= 0.18f * std::max(0.0f, p.y) * p.y / 30;
        return std::min(Circle(p - Vec2(0, -10), 22), Polygon(p, {{-21, -4}, {0, 38}, {21, -4}})) * size;
    };
    add("icon_flame", 96, 96,
        LayeredIcon({{[flame](Vec2 p) { return flame(p, 1); }, {0.98f, 0.42f, 0.15f, 1}},
                     {[flame](Vec2 p) { return flame(p - Vec2(0, -12), 0.5f); }, gold}}));
    // A hammer over an anvil: the forge.
    add("icon_forge", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return std::min(
                              {Polygon(p, {{-36, -2}, {30, -2}, {30, -10}, {14, -18}, {-20, -18}, {-36, -8}}),
                               Box(p, {-3, -25}, {9, 8}), Box(p, {-3, -34}, {20, 4})});
                      },
                      slate},
                     {[](Vec2 p) {
                          return Segment(Turn(p, kPi * 0.22f), {10, 2}, {10, 40}) - 4;
                      },
                      wood},
                     {[](Vec2 p) {
                          return Box(Turn(p, kPi * 0.22f), {10, 34}, {16, 7});
                      },
                      steel}}));
    // A screen showing a play mark: an advert to watch.
    add("icon_advert", 96, 96,
        LayeredIcon({{[](Vec2 p) {
                          return RoundBox(p, {38, 28}, 8);
                      },
                      slate},
                     {[](Vec2 p) {
                          return RoundBox(p, {30, 20}, 4);
                      },
                      sky},
                     {[](Vec2 p) {
                          return Polygon(p, {{-9, -13}, {14, 0}, {-9, 13}}) - 2;
                      },
                      white}}));
}

}  // namespace

std::unique_ptr<UiSpriteSet> UiSpriteSet::Generate() {
    std::unique_ptr<UiSpriteSet> set(new UiSpriteSet());
    set->sheet_ = std::make_shared<SpriteSheet>("interface", kSheetWidth, kSheetHeight);
    Painter painter(*set->sheet_);
    auto add = [&](const char* name, int w, int h, const Shader& shader, SpriteBorder border = {}) {
        Rect rect = painter.Paint(w, h, shader);
        set->sprites_[name] = std::make_unique<Sprite>(name, set->sheet_, rect, border);
    };

    add("white", 4, 4, [](Vec2) { return Grey(1, 1); });

    // A card: white face and a slightly darker rim, so one tint gives both.
    add("panel", 96, 96,
        [](Vec2 p) {
            float d = RoundBox(p, {47, 47}, 34);
            Rgba c = Mix(Grey(1, 1), Grey(0.8f, 1), Smooth(-8, -5, d));
            c.a = Coverage(d);
            return c;
        },
        {44, 44, 44, 44});
    // A dialog's frame, tinted by one colour like the card: a soft shadow under it, a dark outline, a rim that is
    // lighter along the top, a thin light edge inside the rim and a face that shades a little towards the rim, so
    // the window stands off the game behind it. The stretched middle rows and columns are flat.
    add("window", 176, 176,
        [](Vec2 p) {
            const float frame = RoundBox(p - Vec2(0, 4), {82, 80}, 44);
            if (frame > 0) {
                const float drop = RoundBox(p - Vec2(0, -4), {82, 80}, 44);
                const float a = 1 - Smooth(-4, 10, drop);
                return Rgba(0, 0, 0, a * a * 0.45f);
            }
            const Rgba outline = Grey(0.3f, 1);
            const Rgba rim = Mix(Grey(0.72f, 1), Grey(0.86f, 1), Smooth(20, 70, p.y));
            const Rgba edge = Grey(1, 1);
            const Rgba face = Mix(Grey(0.84f, 1), Grey(0.97f, 1), Smooth(-27, -47, frame));
            Rgba c = Mix(face, edge, Smooth(-27.5f, -26.5f, frame));
            c = Mix(c, rim, Smooth(-23.5f, -22.5f, frame));
            c = Mix(c, outline, Smooth(-7.5f, -6.5f, frame));
            c.a = 1;
            return c;
        },
        {60, 60, 60, 60});
    // A title ribbon over a dialog: a raised band with an outline and a darker lip, and folded tails with a notch at
    // either end, tinted by one colour. The rows that stretch lie above the notches.
    add("ribbon", 240, 150,
        [](Vec2 p) {
            const float tail =
                Polygon(Vec2(std::abs(p.x), p.y), {{70, 24}, {118, 24}, {118, 2}, {102, -18}, {118, -40}, {70, -34}});
            const float band = RoundBox(p - Vec2(0, 2), {86, 62}, 20);
            const float face = RoundBox(p - Vec2(0, 10), {79, 53}, 15);
            const float outer = std::min(band, tail - 1);
            Rgba c = Grey(0.55f, 1);  // the tails, folded behind the band
            if (band < 0) {
                const Rgba faceColour = Mix(Grey(0.9f, 1), Grey(1, 1), Smooth(24, 50, p.y));
                c = Mix(faceColour, Grey(0.62f, 1), Smooth(-0.8f, 0.8f, face));
            }
            c = Mix(c, Grey(0.28f, 1), Smooth(-6.0f, -4.5f, outer));
            if (band >= -4.5f && band < 5.0f && tail < 0)
                c = Grey(0.28f, 1);  // the band's outline over the tails
            c.a = Coverage(outer);
            return c;
        },
        {116, 83, 116, 57});
    add("panel_plain", 96, 96,
        [](Vec2 p) {
            float d = RoundBox(p, {47, 47}, 30);
            return Rgba(1, 1, 1, Coverage(d));
        },
        {42, 42, 42, 42});
    // A fat button: a dark outline, a darker lip below the face, a face that is lighter at the top.
    add("button", 112, 128,
        [](Vec2 p) {
            float outer = RoundBox(p, {55, 63}, 38);
            float face = RoundBox(p - Vec2(0, 8), {49, 51}, 32);
            // Flat through the stretched middle rows, so a tall button shows no band; lighter towards the top.
            Rgba faceColour = Mix(Grey(0.88f, 1), Grey(1.0f, 1), Smooth(20, 52, p.y));
            Rgba lip = Grey(0.6f, 1);
            Rgba c = Mix(faceColour, lip, Smooth(-0.8f, 0.8f, face));
            c = Mix(c, Grey(0.28f, 1), Smooth(-5.5f, -4.0f, outer));
            c.a = Coverage(outer);
            return c;
        },
        {46, 60, 46, 44});
    // The same button held down: the face pushed flat onto the lip, so no lip shows below it, and the rim above it
    // in shade, as if the face sat deeper in the outline. Same size and slices as the button, to stand in for it.
    add("button_pressed", 112, 128,
        [](Vec2 p) {
            float outer = RoundBox(p, {55, 63}, 38);
            float face = RoundBox(p - Vec2(0, -3), {49, 54}, 32);
            Rgba faceColour = Mix(Grey(0.86f, 1), Grey(0.5f, 1), Smooth(22, 50, p.y));
            Rgba c = Mix(faceColour, Grey(0.48f, 1), Smooth(-0.8f, 0.8f, face));
            c = Mix(c, Grey(0.22f, 1), Smooth(-5.5f, -4.0f, outer));
            c.a = Coverage(outer);
            return c;
        },
        {46, 60, 46, 44});
    // Light round a held button: full behind the button and a band past its outline, then fading out, so the button
    // drawn over it stands in a broad rim of light that reads as a press from across the screen. The button's size
    // and slices grown by 40 pixels each way.
    add("press_glow", 192, 208,
        [](Vec2 p) {
            float d = RoundBox(p, {55, 63}, 38);
            float a = 1 - Smooth(15, 40, d);
            return Rgba(1, 1, 1, a);
        },
        {86, 100, 86, 84});
    add("shadow", 128, 128,
        [](Vec2 p) {
            float d = RoundBox(p, {28, 28}, 16);
            float a = 1 - Smooth(-12, 34, d);
            return Rgba(0, 0, 0, a * a * 0.9f);
        },
        {60, 60, 60, 60});
    add("circle", 128, 128, [](Vec2 p) { return Rgba(1, 1, 1, Coverage(Circle(p, 63))); });
    // A band round the edge of a circle: ripples and halos.
    add("ring", 128, 128, [](Vec2 p) { return Rgba(1, 1, 1, Coverage(std::abs(Circle(p, 55)) - 8)); });
    // A burst of light behind a reward: twelve soft beams from a bright heart, fading out before the square's
    // edge, so that it reads as a glow and never as a flat disc.
    add("rays", 128, 128, [](Vec2 p) {
        const float r = glm::length(p) / 63.0f;
        const float beam = Smooth(0.35f, 0.75f, std::cos(std::atan2(p.y, p.x) * 12.0f) * 0.5f + 0.5f);
        const float fade = 1.0f - Smooth(0.2f, 1.0f, r);
        const float heart = 1.0f - Smooth(0.0f, 0.45f, r);
        return Rgba(1, 1, 1, std::clamp(beam * fade + heart * 0.8f, 0.0f, 1.0f));
    });
    // A raised knob for sliders: outline, lip and face like the button.
    add("knob", 96, 96, [](Vec2 p) {
        float outer = Circle(p, 47);
        float face = Circle(p - Vec2(0, 4), 38);
        Rgba faceColour = Mix(Grey(0.86f, 1), Grey(1, 1), Smooth(-25, 30, p.y));
        Rgba c = Mix(faceColour, Grey(0.62f, 1), Smooth(-0.8f, 0.8f, face));
        c = Mix(c, Grey(0.28f, 1), Smooth(-5.5f, -4, outer));
        c.a = Coverage(outer);
        return c;
    });
    add("pill", 64, 64, [](Vec2 p) { return Rgba(1, 1, 1, Coverage(RoundBox(p, {31, 31}, 31))); }, {31, 31, 31, 31});
    // A sunken track: a shade along its upper inside edge.
    add("pill_track", 64, 64,
        [](Vec2 p) {
            float d = RoundBox(p, {31, 31}, 31);
            float inner = RoundBox(p + Vec2(0, 5), {31, 31}, 31);
            Rgba c = Mix(Grey(1, 1), Grey(0.55f, 1), Smooth(-1, 4, inner));
            c.a = Coverage(d);
            return c;
        },
        {31, 31, 31, 31});
    // Spotlight holes: clear in the middle, fading to solid.
    add("spot_round", 128, 128, [](Vec2 p) { return Rgba(1, 1, 1, Smooth(0.62f, 1.0f, glm::length(p) / 64.0f)); });
    add("spot_box", 96, 96,
        [](Vec2 p) {
            Vec2 q = glm::max(glm::abs(p) - Vec2(8), Vec2(0));
            return Rgba(1, 1, 1, Smooth(0.0f, 40.0f, glm::length(q)));
        },
        {40, 40, 40, 40});

    // Open water built of blocks like the islands' sea: square cells a shade apart, lighter towards the horizon at
    // the top, tinted by the image's colour.
    add("sea", 40, 72, [](Vec2 p) {
        const int cx = static_cast<int>(std::floor(p.x / 4.0f)), cy = static_cast<int>(std::floor(p.y / 4.0f));
        const unsigned h = static_cast<unsigned>(cx * 73856093) ^ static_cast<unsigned>(cy * 19349663);
        const float shade = static_cast<float>((h ^ (h >> 13)) % 5U) * 0.025f;
        return Grey(0.7f + 0.22f * Smooth(-36, 36, (static_cast<float>(cy) + 0.5f) * 4.0f) + shade, 1);
    });
    // A crest of foam on the water, in steps like the blocks: it climbs, tops and breaks.
    add("wave", 96, 48, [](Vec2 p) {
        float d = Box(p, {-30, -10}, {12, 5});
        d = std::min(d, Box(p, {-10, -2}, {12, 5}));
        d = std::min(d, Box(p, {8, 6}, {10, 5}));
        d = std::min(d, Box(p, {22, -2}, {6, 5}));
        return Rgba(1, 1, 1, Coverage(d));
    });
    add("icon_star", 96, 96, Icon([](Vec2 p) { return Star(p - Vec2(0, -3), 40, 0.48f); }, {1.0f, 0.8f, 0.15f, 1}));
    // The same star with a white face, for stars that take their colour from the image: lit or left empty.
    add("star_slot", 96, 96, Icon([](Vec2 p) { return Star(p - Vec2(0, -3), 40, 0.48f); }, {1, 1, 1, 1}));
    // A coin: a face lighter towards the top, a ring and a mark in the rim's colour, a dark outline.
    auto coin = [](Rgba rim, Rgba low, Rgba high) {
        return [rim, low, high](Vec2 p) {
            float d = Circle(p, 38);
            Rgba face = Mix(low, high, Smooth(-30, 30, p.y));
            Rgba c = std::abs(Circle(p, 26)) < 3.5f ? rim : face;
            if (std::abs(p.x) < 4.5f && std::abs(p.y) < 14)
                c = rim;  // the coin's mark
            c = Mix(c, kInk, Smooth(-3.5f, -1.5f, d));
            c.a = Coverage(d - 5);
            return c;
        };
    };
    add("icon_coin", 96, 96, coin({0.93f, 0.62f, 0.1f, 1}, {0.98f, 0.72f, 0.12f, 1}, {1, 0.9f, 0.4f, 1}));
    add("icon_coin_silver", 96, 96, coin({0.55f, 0.6f, 0.68f, 1}, {0.74f, 0.78f, 0.84f, 1}, {0.97f, 0.98f, 1, 1}));
    add("icon_gem", 96, 96,
        Icon(
            [](Vec2 p) {
                return Polygon(p, {{-38, 12}, {-20, 32}, {20, 32}, {38, 12}, {0, -38}});
            },
            {0.3f, 0.78f, 1.0f, 1}));
    add("icon_heart", 96, 96,
        Icon([](Vec2 p) { return Heart((p + Vec2(0, 35)) / 68.0f) * 68.0f; }, {0.96f, 0.26f, 0.32f, 1}));
    const auto tick = [](Vec2 p) {
        return std::min(Segment(p, {-28, 2}, {-9, -18}), Segment(p, {-9, -18}, {28, 24})) - 8;
    };
    add("icon_check", 96, 96, Icon(tick, {0.4f, 0.9f, 0.3f, 1}));
    // A white tick, to stand on a coloured badge.
    add("icon_check_white", 96, 96, Icon(tick, {1, 1, 1, 1}));
    add("icon_cross", 96, 96,
        Icon(
            [](Vec2 p) {
                return std::min(Segment(p, {-24, -24}, {24, 24}), Segment(p, {-24, 24}, {24, -24})) - 8;
            },
            {1, 1, 1, 1}));
    add("icon_plus", 96, 96,
        Icon(
            [](Vec2 p) {
                return std::min(Segment(p, {-28, 0}, {28, 0}), Segment(p, {0, -28}, {0, 28})) - 8;
            },
            {1, 1, 1, 1}));
    // Eight square-ish teeth round a wheel with a ring cut round its hub: the settings button's mark.
    add("icon_gear", 96, 96,
        Icon(
            [](Vec2 p) {
                const float r = glm::length(p);
                const float teeth = Smooth(-0.25f, 0.25f, std::cos(std::atan2(p.y, p.x) * 8.0f)) * 9.0f;
                return std::min(std::max(r - (26.0f + teeth), 12.0f - r), r - 6.0f);
            },
            {1, 1, 1, 1}));
    add("icon_lock", 96, 96, [](Vec2 p) {
        float body = RoundBox(p - Vec2(0, -12), {30, 24}, 7);
        float arch = p.y > 12 ? std::abs(Circle(p - Vec2(0, 12), 19)) - 5.5f
                              : std::abs(std::abs(p.x) - 19) - 5.5f + std::max(0.0f, 2 - p.y) * 10;
        float d = std::min(body, arch);
        Rgba metal = Mix(Rgba(0.6f, 0.64f, 0.74f, 1), Rgba(0.9f, 0.92f, 0.98f, 1), Smooth(-30, 30, p.y));
        Rgba gold = Mix(Rgba(0.9f, 0.62f, 0.12f, 1), Rgba(1, 0.85f, 0.35f, 1), Smooth(-36, 8, p.y));
        Rgba c = body < arch ? gold : metal;
        float hole = std::min(Circle(p - Vec2(0, -6), 6), RoundBox(p - Vec2(0, -18), {2.5f, 8}, 2));
        if (body < 0 && hole < 0)
            c = kInk;
        c = Mix(c, kInk, Smooth(-3.5f, -1.5f, d));
        c.a = Coverage(d - 5);
        return c;
    });
    add("icon_play", 96, 96,
        Icon(
            [](Vec2 p) {
                return Polygon(p, {{-20, -30}, {32, 0}, {-20, 30}}) - 4;
            },
            {1, 1, 1, 1}));

    PaintButtonIcons(add);

    // The badges a bonus button wears for its state. Each carries its own colour inside a white rim and a dark
    // outline, so it stands off whatever colour of button or rail it sits on: a green tag for a free one, a blue
    // disc for one that costs an advert, a dark tag for the clock of a buff that runs.
    const auto badge = [](Rgba low, Rgba high, auto shape) {
        return [low, high, shape](Vec2 p) {
            const float d = shape(p);
            Rgba c = Mix(low, high, Smooth(-18, 22, p.y));
            c = Mix(c, Grey(1, 1), Smooth(-9.5f, -8.5f, d));
            c = Mix(c, kInk, Smooth(-4.5f, -3.5f, d));
            c.a = Coverage(d);
            return c;
        };
    };
    add("badge_free", 64, 64,
        badge({0.18f, 0.62f, 0.16f, 1}, {0.42f, 0.88f, 0.3f, 1},
              [](Vec2 p) {
                  return RoundBox(p, {31, 31}, 31);
              }),
        {31, 31, 31, 31});
    add("badge_timer", 64, 64,
        badge({0.12f, 0.07f, 0.04f, 1}, {0.3f, 0.19f, 0.1f, 1},
              [](Vec2 p) {
                  return RoundBox(p, {31, 31}, 31);
              }),
        {31, 31, 31, 31});
    add("badge_advert", 96, 96,
        badge({0.1f, 0.4f, 0.95f, 1}, {0.33f, 0.66f, 1.0f, 1}, [](Vec2 p) { return Circle(p, 47); }));

    set->white_ = set->sprites_.at("white").get();
    return set;
}

Sprite* UiSpriteSet::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

Sprite& UiSpriteSet::Get(std::string_view name) const {
    Sprite* sprite = Find(name);
    if (sprite == nullptr)
        throw std::out_of_range("no interface sprite named " + std::string(name));
    return *sprite;
}

Sprite& UiSpriteSet::AddPicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("a picture's pixels do not match its size: " + name);
    auto sheet = std::make_shared<SpriteSheet>(name, width, height);
    sheet->rgba() = std::move(rgba);
    auto sprite =
        std::make_unique<Sprite>(name, sheet, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    auto& slot = sprites_[name];
    if (slot)
        replaced_.push_back(std::move(slot));
    slot = std::move(sprite);
    return *slot;
}

std::vector<std::string> UiSpriteSet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_)
        out.push_back(name);
    return out;
}

}  // namespace engine
