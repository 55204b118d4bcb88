#pragma once
// How a surface is drawn: which shader, its colour, its texture and named float properties.
//
// Materials are shared by default: many renderers point at one. A renderer that needs its own (a hit flash on one
// unit) clones it. Float properties are addressed by an identifier from ShaderProperty::Id(name), which is a stable
// hash of the name, so it can be computed once and kept. The tint is the surface's own colour, which the texture is
// multiplied by: a material of a named library (leather, iron, gold) is mostly a tint, and since a hit flash writes
// the colour and never the tint, the look outlasts the flash. The lit shader reads "_hitColorIntensity" (a flash:
// while it is above 0 the colour is the flash colour, which tints the lit surface and rims its outline),
// "_buffColorIntensity" (a warm glow) and "_greyscale" (0..1, for locked items).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine::render {

class Texture;

enum class ShaderKind : std::uint8_t { Lit, Water, Unlit, Lava };

namespace ShaderProperty {
int Id(std::string_view name);
inline const int kHitColorIntensity = Id("_hitColorIntensity");
inline const int kBuffColorIntensity = Id("_buffColorIntensity");
inline const int kGreyscale = Id("_greyscale");
}  // namespace ShaderProperty

class Material : public Object {
public:
    explicit Material(std::string name = "material", ShaderKind shader = ShaderKind::Lit);

    // A new material with the same settings, for one renderer's own use.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    ShaderKind shader() const { return shader_; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::Id(name), value); }
    // 0 for a property never set.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::Id(name)); }
    bool HasFloat(int id) const;

    void SetGreyscale(bool on) { SetFloat(ShaderProperty::kGreyscale, on ? 1.0f : 0.0f); }
    bool greyscale() const { return GetFloat(ShaderProperty::kGreyscale) > 0.0f; }

    // Whether the surface blends with what is behind it (drawn after opaque surfaces, back to front).
    bool transparent() const { return transparent_ || shader_ == ShaderKind::Water; }
    void SetTransparent(bool on) { transparent_ = on; }

private:
    std::string name_;
    ShaderKind shader_;
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    std::shared_ptr<Texture> texture_;
    std::vector<std::pair<int, float>> floats_;
    bool transparent_ = false;
};

}  // namespace engine::render
