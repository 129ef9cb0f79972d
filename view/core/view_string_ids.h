#pragma once
// Texts of the room view that are our own (not quoted by number elsewhere).
namespace orvia::view {

// Log line when no OpenGL context can be made for the 3D picture.
inline constexpr int kIdsOpenGLUnavailable = 64101;

}  // namespace orvia::view
