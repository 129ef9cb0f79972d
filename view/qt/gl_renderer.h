#pragma once
// The 3D picture of the room view: an OpenGL widget over a compatibility
// context that replays one display list holding the compiled scene, and
// the off-screen render of the same scene for printed pages.
#include <QImage>
#include <QRect>
#include <QOpenGLWidget>
#include <functional>

#include "view/core/camera3d.h"
#include "view/core/gl_sink.h"
#include "view/core/scene3d.h"

class QOpenGLFunctions_2_1;
class QPainter;

namespace orvia::view {

// The context the 3D picture asks for: OpenGL 2.1 compatibility profile,
// depth 24, stencil 8, double buffered.
QSurfaceFormat SceneSurfaceFormat();

class CGLRenderer : public QOpenGLWidget {
    Q_OBJECT
public:
    // buildScene draws the current scene into the sink; it is called while
    // the display list compiles.
    explicit CGLRenderer(std::function<void(GlSink&)> buildScene, QWidget* parent = nullptr);
    ~CGLRenderer() override;

    // Compiles the scene into the display list again and repaints.
    void BuildDisplayList();
    // The camera the next paint uses.
    void SetModelview(const Matrix4& modelview);
    const Matrix4& Modelview() const { return modelview_; }
    double Aspect() const { return aspect_; }
    int ListBuilds() const { return listBuilds_; }
    // True once the context could not be made or lacks OpenGL 2.1.
    bool Failed() const { return failed_; }

signals:
    // The context could not be made: the view goes on in 2D.
    void ContextFailed();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void Compile();

    std::function<void(GlSink&)> buildScene_;
    QOpenGLFunctions_2_1* gl_ = nullptr;
    unsigned list_ = 0;
    double aspect_ = 1;
    Matrix4 modelview_ = IdentityMatrix();
    int listBuilds_ = 0;
    bool failed_ = false;
};

// Renders the scene off screen (its own context and frame buffer; the
// screen's context, list and camera are not touched) at w x h with the
// camera of `settings`; aspect is the window's. A null image when no
// context or frame buffer can be had.
QImage RenderScene(const SceneInput& scene, int w, int h, double aspect);

// A 3D report page: the picture rendered as ComputeOffscreenLayout sizes
// it and drawn, smoothly scaled, into its place in `frame` (the page's
// frame in device pixels). False (page left empty) when it cannot be
// rendered.
bool PrintScene(QPainter& painter, const SceneInput& scene, const QRect& frame);

}  // namespace orvia::view
