// The renderer below DirectDraw and Direct3D.
#include <gmock/gmock.h>

#include "core/graphics/context/canvas.h"
#include "core/graphics/context/gpu_context.h"
#include "tests/core/graphics/renderer_rig.h"

namespace vantral {
namespace {

using testing::Each;
using testing::HasSubstr;

constexpr uint32_t kRedRgba = 0xFF0000FF;
constexpr uint32_t kBlueRgba = 0xFFFF0000;
constexpr Size kSmall = {4, 4};

// The window comes from the base class, so it exists before SetUp starts the context on it.
class BackEnd : public testing::Test, protected RendererWindow {
protected:
    void SetUp() override { ASSERT_TRUE(gpuContext.Start(window)); }

    // Covers the target at half depth, wherever nothing is nearer.
    static void Cover(GpuTarget target, uint32_t rgba) {
        const Rect whole = WholeRect(target.colour->size);
        // The comparison is strict, so a second quad at the same depth of 0.5 is rejected. The
        // tests rely on this to see whether the depth buffer works.
        gpu::DrawQuad({.kind = gpu::Program::kColourQuad,
                       .target = target.colour->tex.get(),
                       .depth = target.depth->depth.get(),
                       .depthFunc = gpu::Compare::kLess,
                       .depthWrite = true,
                       .viewport = gpu::ViewportOf(whole),
                       .scissor = whole},
                      {.destination = {-1, 1, 1, -1}, .colour = ColourOfRgba(rgba), .depth = 0.5F});
    }
};

TEST_F(BackEnd, TheWindowStaysOpaqueUnderATransparentOverlay) {
    GpuTexture overlay;
    gpuContext.SetPicture(overlay, {1, 1}, std::array{0U});
    const Canvas screen(gpuContext.OutputSize());
    screen.Clear(ColourOfRgba(kRedRgba));
    screen.ShowBlended(overlay, WholeRect(screen.Extent()));
    // The overlay's alpha is 0, but the window's must remain 0xFF.
    EXPECT_EQ(gpu::ScreenRead().at(0), kRedRgba);
}

TEST_F(BackEnd, ADepthBufferThatReplacesAFreedOneIsUsed) {
    GpuTexture target;
    GpuDepth depth;
    gpuContext.EnsureTexture(target, kSmall, true);
    for (const uint32_t colour : {kRedRgba, kBlueRgba}) {
        // The buffer freed in the first round is replaced in the second. The new one has to let
        // the first quad through and stop the second; with stale depth blue would not appear, and
        // with no depth test the last quad's 0 would.
        GpuContext::EnsureDepth(depth, kSmall);
        Cover({&target, &depth}, colour);
        Cover({&target, &depth}, 0);
        depth = {};
        EXPECT_THAT(gpuContext.ReadTexture(target, WholeRect(kSmall)), Each(colour));
    }
}

// The software renderer offers four samples at most.
TEST_F(BackEnd, TheViewFollowsAChangeOfMultisamplingAsFarAsTheDriverCan) {
    gpuContext.EnsureViewTarget(kSmall);
    settings.msaa = 8;
    // The size does not change, so the target is dropped to have it made again with the new sample
    // count.
    gpuContext.DropViewTarget();
    gpuContext.EnsureViewTarget(kSmall);
    EXPECT_THAT(folder.Log(), HasSubstr("MSAA 8x not supported by the graphics card, using 4x"));

    GpuTexture copy;
    // Depth 1.0 lets red in at 0.5, after which blue at the same depth must fail. Finding red in
    // the copy shows that the multisampled target tests depth and can be read back.
    gpuContext.Clear(gpuContext.ViewTarget(), WholeRect(kSmall), 0, 1.0F);
    Cover(gpuContext.ViewTarget(), kRedRgba);
    Cover(gpuContext.ViewTarget(), kBlueRgba);
    ASSERT_TRUE(gpuContext.CaptureView(copy));
    EXPECT_THAT(gpuContext.ReadTexture(copy, WholeRect(kSmall)), Each(kRedRgba));
}

}  // namespace
}  // namespace vantral
