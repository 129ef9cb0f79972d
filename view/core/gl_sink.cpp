/*
 * Records a scene in memory: Begin opens a new primitive that takes over the current shading flag,
 * and Vertex appends a point and the current colour to it in step until End closes it.
 */
#include "view/core/gl_sink.h"

namespace orvia::view {

void RecordingGlSink::Begin(GlPrimitive kind) {
    primitives.push_back({kind, smooth_, {}, {}});
    open_ = true;
}

void RecordingGlSink::Vertex(const model::CVector& p) {
    if (!open_) return;  // OpenGL ignores a vertex outside Begin/End
    primitives.back().vertices.push_back(p);
    primitives.back().colours.push_back(colour_);
}

std::vector<const RecordingGlSink::Primitive*> RecordingGlSink::Of(GlPrimitive kind) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : primitives) {
        if (p.kind == kind) out.push_back(&p);
    }
    return out;
}

}  // namespace orvia::view
