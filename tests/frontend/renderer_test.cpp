// The window's renderer: OpenGL unless it would be a software rasteriser, and what was asked for
// by name stands.
#include "app/frontend/renderer.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(RendererChoiceTest, SoftwareOnlyWhereOpenGLWouldBeSoftware) {
    struct Case {
        const char* what;
        RendererChoice asked;
        GlHints hints;
        RendererChoice resolved;
    };
    using R = RendererChoice;
    // Each row sets just the hints it is about and leaves the rest at their defaults. The empty
    // hints of the first row resolve to kGl and graphicsDevice = false alone to kSoftware, so the
    // default has to mean a device is present. Designated initializers must follow the field order
    // of GlHints.
    const Case cases[] = {
        {"a graphics device", R::kAuto, {}, R::kGl},
        {"no graphics device", R::kAuto, {.graphicsDevice = false}, R::kSoftware},
        {"Mesa told to rasterise", R::kAuto, {.libglAlwaysSoftware = "1"}, R::kSoftware},
        {"Mesa told not to", R::kAuto, {.libglAlwaysSoftware = "0"}, R::kGl},
        {"llvmpipe named", R::kAuto, {.galliumDriver = "llvmpipe"}, R::kSoftware},
        {"a hardware gallium driver", R::kAuto, {.galliumDriver = "radeonsi"}, R::kGl},
        {"SDL's driver named",
         R::kAuto,
         {.renderDriver = "opengles2", .graphicsDevice = false},
         R::kGl},
        {"gl asked", R::kGl, {.graphicsDevice = false}, R::kGl},
        {"software asked", R::kSoftware, {}, R::kSoftware},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolve(c.asked, c.hints), c.resolved) << c.what;
}

TEST(RendererChoiceTest, ParsesTheThreeNames) {
    // Starts at a value the first parse must overwrite, so an untouched r would fail.
    RendererChoice r = RendererChoice::kGl;
    EXPECT_TRUE(ParseRendererChoice("software", r));
    EXPECT_EQ(r, RendererChoice::kSoftware);
    EXPECT_TRUE(ParseRendererChoice("auto", r));
    EXPECT_EQ(r, RendererChoice::kAuto);
    EXPECT_FALSE(ParseRendererChoice("GL", r));
    // Still kAuto from the parse before: a rejected name leaves the output as it was.
    EXPECT_EQ(r, RendererChoice::kAuto);
}

}  // namespace
}  // namespace frontend
