/*
 * Draws the room scene with OpenGL 2.1 fixed-function calls, in a widget on screen or off screen
 * into an image. Both routes record the scene through GlCallSink into a display list with
 * CompileScene, then replay it with Render under a projection and a camera matrix. The widget
 * keeps its list between paints, so a new camera costs only a replay, while a changed model needs
 * a new compile. The off-screen route makes a context, frame buffer and list for one picture and
 * drops them afterwards. Without the 2.1 functions both routes draw nothing.
 */
#include "view/qt/gl_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>

#include "view/core/offscreen_layout.h"

namespace orvia::view {

namespace {

// Issues the scene's primitives as OpenGL 2.1 calls.
class GlCallSink : public GlSink {
public:
    explicit GlCallSink(QOpenGLFunctions_2_1& gl) : gl_(gl) {}
    void Begin(GlPrimitive kind) override { gl_.glBegin(Mode(kind)); }
    void End() override { gl_.glEnd(); }
    void Color(const GlColour& c) override { gl_.glColor3d(c.r, c.g, c.b); }
    void Vertex(const model::CVector& p) override { gl_.glVertex3d(p.x, p.y, p.z); }
    void SmoothShading(bool smooth) override { gl_.glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }
    void LineWidth(double width) override { gl_.glLineWidth(static_cast<GLfloat>(width)); }
    // The name calls are recorded with the rest, but OpenGL ignores them outside selection mode,
    // so they do not alter the picture.
    void InitNames() override { gl_.glInitNames(); }
    void PushName(std::uint32_t name) override { gl_.glPushName(name); }
    void LoadName(std::uint32_t name) override { gl_.glLoadName(name); }

private:
    static GLenum Mode(GlPrimitive kind) {
        switch (kind) {
        case GlPrimitive::Lines: return GL_LINES;
        case GlPrimitive::LineLoop: return GL_LINE_LOOP;
        case GlPrimitive::TriangleFan: return GL_TRIANGLE_FAN;
        case GlPrimitive::Quads: return GL_QUADS;
        }
        return GL_LINES;
    }
    QOpenGLFunctions_2_1& gl_;
};

// The context must be current, because the function pointers are resolved against it. The returned
// object belongs to the context: do not delete it or use it after the context is gone.
QOpenGLFunctions_2_1* Functions(QOpenGLContext* context) {
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context);
    if (gl == nullptr || !gl->initializeOpenGLFunctions()) return nullptr;
    return gl;
}

// The fixed state of a fresh context: white background, depth test, flat
// shading, filled front faces; no lighting, no culling.
void InitState(QOpenGLFunctions_2_1& gl) {
    gl.glEnable(GL_NORMALIZE);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl.glClearDepth(1.0);
    gl.glShadeModel(GL_FLAT);
    gl.glPolygonMode(GL_FRONT, GL_FILL);
}

// GL_COMPILE records without drawing, and glEndList replaces whatever the list held before. build
// runs once, inside this call, so the list freezes the model as it is now.
void CompileScene(QOpenGLFunctions_2_1& gl, unsigned list, const std::function<void(GlSink&)>& build) {
    GlCallSink sink(gl);
    gl.glNewList(list, GL_COMPILE);
    build(sink);
    gl.glEndList();
}

void Render(QOpenGLFunctions_2_1& gl, unsigned list, double aspect, const Matrix4& modelview) {
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixd(ProjectionMatrix(aspect).m.data());
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixd(modelview.m.data());
    gl.glPushMatrix();
    // Zero is what glGenLists returns on failure; the picture is then just the white background.
    if (list != 0) gl.glCallList(list);
    gl.glPopMatrix();
    gl.glFinish();
}

}  // namespace

QSurfaceFormat SceneSurfaceFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setVersion(2, 1);
    // Display lists, glBegin and the matrix stacks do not exist in a core profile.
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

CGLRenderer::CGLRenderer(std::function<void(GlSink&)> buildScene, QWidget* parent)
    : QOpenGLWidget(parent), buildScene_(std::move(buildScene)) {
    // The format has to be set before the widget is first shown, since the context is created from
    // it then.
    setFormat(SceneSurfaceFormat());
}

CGLRenderer::~CGLRenderer() {
    // The list lives in the widget's context, which must be current to delete it and is still
    // there only until the base class destructor runs. A widget never shown has nothing to free.
    if (gl_ != nullptr && list_ != 0 && context() != nullptr) {
        makeCurrent();
        gl_->glDeleteLists(list_, 1);
        doneCurrent();
    }
}

void CGLRenderer::initializeGL() {
    gl_ = context() != nullptr ? Functions(context()) : nullptr;
    if (gl_ == nullptr) {
        failed_ = true;
        emit ContextFailed();
        return;
    }
    InitState(*gl_);
    list_ = gl_->glGenLists(1);
    // Calls to BuildDisplayList before this point returned without compiling, so the first list
    // has to be made here.
    Compile();
}

void CGLRenderer::resizeGL(int w, int h) {
    aspect_ = AspectRatio(w, h);
    if (gl_ != nullptr) gl_->glViewport(0, 0, w, h);
}

void CGLRenderer::paintGL() {
    if (gl_ == nullptr) return;
    Render(*gl_, list_, aspect_, modelview_);
}

// Expects the context to be current: Qt sees to that for initializeGL, and BuildDisplayList does
// it itself.
void CGLRenderer::Compile() {
    if (gl_ == nullptr || list_ == 0) return;
    CompileScene(*gl_, list_, buildScene_);
    ++listBuilds_;
}

void CGLRenderer::BuildDisplayList() {
    // Before the widget was first shown there is no context yet; the
    // list is compiled when it is made.
    if (gl_ == nullptr || context() == nullptr) return;
    makeCurrent();
    Compile();
    doneCurrent();
    update();
}

// Works before a context exists too: the matrix is only stored, and the first paint picks it up.
void CGLRenderer::SetModelview(const Matrix4& modelview) {
    modelview_ = modelview;
    update();
}

namespace {

// A context of its own on an off-screen surface; puts back whatever
// context was current before.
class OffscreenContext {
public:
    OffscreenContext() : previous_(QOpenGLContext::currentContext()) {
        if (previous_ != nullptr) previousSurface_ = previous_->surface();
        surface_.setFormat(SceneSurfaceFormat());
        surface_.create();
        context_.setFormat(SceneSurfaceFormat());
        // Any failed step leaves gl_ null, which is how callers learn that nothing can be
        // rendered; the destructor still restores the previous context.
        if (!surface_.isValid() || !context_.create() || !context_.makeCurrent(&surface_)) return;
        gl_ = Functions(&context_);
    }
    ~OffscreenContext() {
        if (context_.isValid()) context_.doneCurrent();
        if (previous_ != nullptr && previousSurface_ != nullptr) previous_->makeCurrent(previousSurface_);
    }
    QOpenGLFunctions_2_1* Gl() const { return gl_; }
    int MaxFramebufferSide() const {
        GLint size = 0;
        if (gl_ != nullptr) gl_->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &size);
        return size;
    }

private:
    QOpenGLContext* previous_;
    QSurface* previousSurface_ = nullptr;
    QOffscreenSurface surface_;
    // Declared after surface_ so that it is destroyed first, while the surface it was current on
    // still exists.
    QOpenGLContext context_;
    QOpenGLFunctions_2_1* gl_ = nullptr;
};

QImage RenderIn(OffscreenContext& ctx, const SceneInput& scene, int w, int h, double aspect) {
    QOpenGLFunctions_2_1* gl = ctx.Gl();
    if (gl == nullptr || w <= 0 || h <= 0) return {};
    QOpenGLFramebufferObjectFormat ff;
    // The depth test needs this attachment; a frame buffer object has no depth buffer by default.
    ff.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    // Local to this function, so it is released while the caller's ctx is still alive and current.
    QOpenGLFramebufferObject fbo(w, h, ff);
    if (!fbo.isValid() || !fbo.bind()) return {};
    gl->glViewport(0, 0, w, h);
    InitState(*gl);
    const unsigned list = gl->glGenLists(1);
    CompileScene(*gl, list, [&scene](GlSink& sink) { DrawScene(sink, scene); });
    const Matrix4 modelview = scene.settings != nullptr ? ModelviewMatrix(*scene.settings) : IdentityMatrix();
    Render(*gl, list, aspect, modelview);
    gl->glDeleteLists(list, 1);
    // toImage reads the pixels back and turns the rows top-down.
    QImage image = fbo.toImage().convertToFormat(QImage::Format_RGB888);
    fbo.release();
    return image;
}

}  // namespace

QImage RenderScene(const SceneInput& scene, int w, int h, double aspect) {
    OffscreenContext ctx;
    return RenderIn(ctx, scene, w, h, aspect);
}

bool PrintScene(QPainter& painter, const SceneInput& scene, const QRect& frame) {
    OffscreenContext ctx;
    if (ctx.Gl() == nullptr) return false;
    const std::optional<OffscreenLayout> layout =
        ComputeOffscreenLayout(frame.x(), frame.y(), frame.width(), frame.height(), ctx.MaxFramebufferSide());
    if (!layout) return false;
    // The ratio comes from the bitmap rather than the window, unlike RenderScene, where the caller
    // passes it.
    const QImage image = RenderIn(ctx, scene, layout->bitmapWidth, layout->bitmapHeight,
                                  AspectRatio(layout->bitmapWidth, layout->bitmapHeight));
    // Every failure returns before the painter is touched, which keeps the page empty.
    if (image.isNull()) return false;
    painter.save();
    // Scaled as a picture is, not as pixels repeated: no stripes.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(layout->destX, layout->destY, layout->destWidth, layout->destHeight), image);
    painter.restore();
    return true;
}

}  // namespace orvia::view
