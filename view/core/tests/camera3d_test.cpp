#include "view/core/camera3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/core/offscreen_layout.h"

namespace orvia::view {
namespace {

using model::CVector;

void ExpectVector(const CVector& v, const CVector& want) {
    EXPECT_NEAR(v.x, want.x, 1e-12);
    EXPECT_NEAR(v.y, want.y, 1e-12);
    EXPECT_NEAR(v.z, want.z, 1e-12);
}

TEST(Camera3dTest, ResetCameraFramesTheSceneForEachView) {
    const SceneBox box{{0, 0, 0}, {10, 6, 3}};
    struct Case {
        int code;
        double perspective;
        CVector eye, target, up;
    } cases[] = {
        {112, 0, {5, 3, 11}, {5, 3, 0}, {0, 1, 0}},
        {112, 20, {5, 3, 13}, {5, 3, 0}, {0, 1, 0}},
        {113, 0, {5, 3, -8}, {5, 3, 3}, {0, 1, 0}},
        {114, 0, {5, 12.5, 1.5}, {5, 0, 1.5}, {0, 0, 1}},
        {115, 0, {-4.5, 3, 1.5}, {10, 3, 1.5}, {0, 0, 1}},
        {116, 0, {5, -6.5, 1.5}, {5, 6, 1.5}, {0, 0, 1}},
        {117, 0, {14.5, 3, 1.5}, {0, 3, 1.5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        model::CViewSettings s;
        s.ViewCode = c.code;
        s.Perspective = c.perspective;
        ResetCamera(s, box, {0, 0, 0});
        ExpectVector(s.Eye, c.eye);
        ExpectVector(s.Target, c.target);
        ExpectVector(CameraUp(c.code), c.up);
    }
}

TEST(Camera3dTest, OtherViewCodesKeepTheCameraAndAnIdentityModelview) {
    model::CViewSettings s;
    s.ViewCode = 118;
    s.Eye = {1, 2, 3};
    s.Target = {4, 5, 6};
    ResetCamera(s, {{0, 0, 0}, {10, 6, 3}}, {0, 0, 0});
    ExpectVector(s.Eye, {1, 2, 3});
    ExpectVector(s.Target, {4, 5, 6});
    EXPECT_EQ(ModelviewMatrix(s).m, IdentityMatrix().m);
}

TEST(Camera3dTest, ModelviewPutsTheTargetStraightAheadOnTheScreen) {
    model::CViewSettings s;
    s.ViewCode = 112;
    ResetCamera(s, {{0, 0, 0}, {10, 6, 3}}, {2, 1, 0});  // a room origin moves the camera with it
    ExpectVector(s.Eye, {7, 4, 11});
    const Matrix4 p = ProjectionMatrix(AspectRatio(800, 600));
    const Matrix4 mv = ModelviewMatrix(s);
    const auto centre = ProjectToWindow(p, mv, s.Target, 800, 600);
    ASSERT_TRUE(centre);
    EXPECT_NEAR((*centre)[0], 400, 1e-9);
    EXPECT_NEAR((*centre)[1], 300, 1e-9);
    // Seen from above with y up on the screen: a point of larger y lies higher.
    const auto north = ProjectToWindow(p, mv, {7, 5, 0}, 800, 600);
    ASSERT_TRUE(north);
    EXPECT_LT((*north)[1], 300);
    // Worked value: 1 m off the axis at 11 m distance, 60 degree field of view
    // over 600 pixels: 300 / tan(30 deg) / 11 = 47.24 pixels.
    EXPECT_NEAR(300 - (*north)[1], 300 / std::tan(M_PI / 6) / 11, 1e-9);
    EXPECT_FALSE(ProjectToWindow(p, mv, {7, 4, 20}, 800, 600));  // behind the eye
}

TEST(Camera3dTest, AspectOfAWindowWithoutHeightIsItsWidth) {
    EXPECT_EQ(AspectRatio(800, 0), 800);
    EXPECT_EQ(AspectRatio(800, 400), 2);
}

TEST(Camera3dTest, WheelCountsWholeNotches) {
    WheelAccumulator acc;
    EXPECT_EQ(acc.Add(60), 0);  // a touchpad's half notch waits
    EXPECT_EQ(acc.Add(60), 1);
    EXPECT_EQ(acc.Add(-250), -2);
    EXPECT_EQ(acc.Add(-110), -1);  // with the 10 left over from before
}

TEST(OffscreenLayoutTest, ThePictureIsTheRenderedOneFittedAtTheTopOfTheFrame) {
    struct Case {
        const char* what;
        int x, y, w, h, maxSide;
        OffscreenLayout want;
    } cases[] = {
        // A4 at 300 dpi, margins 20 and 10 mm, below a caption: as wide as the frame.
        {"portrait frame", 236, 472, 2125, 2776, 0, {1200, 900, 236, 472, 2125, 1593}},
        // A frame wider than 4:3: as high as the frame, centred across it.
        {"landscape frame", 100, 50, 3000, 1500, 0, {1200, 900, 100 + 500, 50, 2000, 1500}},
        {"exactly 4:3", 0, 0, 400, 300, 0, {1200, 900, 0, 0, 400, 300}},
        // A frame buffer of at most 1024 pixels a side halves the picture once.
        {"small frame buffer", 10, 20, 800, 1000, 1024, {600, 450, 10, 20, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto l = ComputeOffscreenLayout(c.x, c.y, c.w, c.h, c.maxSide);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->bitmapWidth, c.want.bitmapWidth);
        EXPECT_EQ(l->bitmapHeight, c.want.bitmapHeight);
        EXPECT_EQ(l->destX, c.want.destX);
        EXPECT_EQ(l->destY, c.want.destY);
        EXPECT_EQ(l->destWidth, c.want.destWidth);
        EXPECT_EQ(l->destHeight, c.want.destHeight);
        // Inside the frame.
        EXPECT_GE(l->destX, c.x);
        EXPECT_LE(l->destX + l->destWidth, c.x + c.w);
        EXPECT_LE(l->destY + l->destHeight, c.y + c.h);
    }
    EXPECT_FALSE(ComputeOffscreenLayout(0, 0, 800, 0));
    EXPECT_FALSE(ComputeOffscreenLayout(0, 0, 1, 1));  // no whole pixel of picture
}

}  // namespace
}  // namespace orvia::view
