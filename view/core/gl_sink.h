#pragma once
// Where the 3D scene goes: the renderer's sink issues OpenGL calls while a
// display list compiles; the recording sink keeps the primitives, colours
// and names for tests, without a GPU.
#include <cstdint>
#include <vector>

#include "model/geometry.h"

namespace orvia::view {

enum class GlPrimitive { Lines, LineLoop, TriangleFan, Quads };

struct GlColour {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const GlColour&) const = default;
};

class GlSink {
public:
    virtual ~GlSink() = default;
    virtual void Begin(GlPrimitive kind) = 0;
    virtual void End() = 0;
    virtual void Color(const GlColour& c) = 0;
    virtual void Vertex(const model::CVector& p) = 0;
    virtual void SmoothShading(bool smooth) = 0;
    virtual void LineWidth(double width) = 0;
    virtual void InitNames() = 0;
    virtual void PushName(std::uint32_t name) = 0;
    virtual void LoadName(std::uint32_t name) = 0;
};

// Keeps everything the scene emits. Each vertex carries the colour that was
// current when it was given, as OpenGL does.
class RecordingGlSink : public GlSink {
public:
    struct Primitive {
        GlPrimitive kind = GlPrimitive::Lines;
        bool smooth = false;
        std::vector<model::CVector> vertices;
        std::vector<GlColour> colours;
    };

    void Begin(GlPrimitive kind) override;
    void End() override { open_ = false; }
    void Color(const GlColour& c) override { colour_ = c; }
    void Vertex(const model::CVector& p) override;
    void SmoothShading(bool smooth) override { smooth_ = smooth; }
    void LineWidth(double width) override { lineWidth = width; }
    void InitNames() override { names.clear(); }
    void PushName(std::uint32_t name) override { names.push_back(name); }
    void LoadName(std::uint32_t name) override { loadedNames.push_back(name); }

    std::vector<Primitive> primitives;
    std::vector<std::uint32_t> names;
    std::vector<std::uint32_t> loadedNames;
    double lineWidth = 0;

    // Primitives of one kind, for the tests' counting.
    std::vector<const Primitive*> Of(GlPrimitive kind) const;

private:
    bool open_ = false;
    bool smooth_ = false;
    GlColour colour_{1, 1, 1};
};

}  // namespace orvia::view
