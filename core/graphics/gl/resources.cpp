/*
 * Creates, clears, copies, reads and deletes the textures and depth buffers that draws go to or
 * sample. The functions in gpu run on the calling thread and queue the OpenGL work, while the
 * helpers in gpu_gl run on the render thread. Queued work holds references to the records, and
 * creation fills in the GL names that later work reads. The queue must therefore keep its order,
 * and a record may only be deleted by work queued behind its last use, as Destroy does. Callers
 * wait only where they need an answer.
 */
#include "core/graphics/gl/resources.h"

#include <algorithm>

#include "core/graphics/gl/command_queue.h"
#include "core/graphics/gl/render_thread.h"

namespace vantral::gpu_gl {
namespace {

// Their attachments are swapped for each use, so that textures without a framebuffer of their own
// can be copied and read too.
GLuint scratchRead = 0;
GLuint scratchDraw = 0;
GLuint scratchDepth = 0;
// Changed on the render thread only, so it needs no lock. The first serial given is 1, as 0 means
// no depth buffer.
uint32_t lastDepthSerial = 0;

void ClearBoundTarget(const gpu::Vec4& colour) {
    // The scissor test and the colour mask both limit glClear. They are not restored, so a draw
    // that needs either must set it again.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(colour[0], colour[1], colour[2], colour[3]);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void CreateStorage(gpu::Tex& texture) {
    gl.GenTextures(1, &texture.texture);
    gl.BindTexture(GL_TEXTURE_2D, texture.texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.size.width, texture.size.height, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, nullptr);
}

GLuint CreateRenderbuffer(GLenum format, Size size, int samples) {
    GLuint renderbuffer = 0;
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // A count of 0 asks for plain storage. Passing 1 could yield a multisampled buffer, which
    // makes a framebuffer incomplete when paired with an ordinary texture.
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.width,
                                      size.height);
    return renderbuffer;
}

GLuint CreateAndBindFramebuffer() {
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

// Also runs for textures that have no such buffer, since OpenGL ignores the name 0 when deleting.
void DeleteMultisampledBuffer(gpu::Tex& texture) {
    gl.DeleteFramebuffers(1, &texture.msaaFramebuffer);
    gl.DeleteRenderbuffers(1, &texture.msaaRenderbuffer);
    texture.msaaFramebuffer = 0;
    texture.msaaRenderbuffer = 0;
}

void AddMultisampledBuffer(gpu::Tex& texture, int samples) {
    texture.msaaRenderbuffer = CreateRenderbuffer(GL_RGBA8, texture.size, samples);
    texture.msaaFramebuffer = CreateAndBindFramebuffer();
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               texture.msaaRenderbuffer);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // With the names back at 0 and samples still 1, draws fall back to the texture's plain
        // framebuffer.
        DeleteMultisampledBuffer(texture);
        return;
    }
    ClearBoundTarget(gpu::kOpaqueBlack);
    texture.samples = samples;
}

void CreateTexture(gpu::Tex& texture, bool renderTarget) {
    CreateStorage(texture);
    // Only level 0 exists. With the default range of levels, a filter that uses mipmaps would find
    // the texture incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (renderTarget) {
        texture.framebuffer = CreateAndBindFramebuffer();
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.texture, 0);
        ClearBoundTarget(gpu::kOpaqueBlack);
    }
}

void BindScratch(GLenum binding, GLuint framebuffer, const gpu::Tex& texture) {
    gl.BindFramebuffer(binding, framebuffer);
    gl.FramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.texture, 0);
}

void BlitBoundFramebuffers(const Rect& from, const Rect& to) {
    // A blit is clipped by the scissor test as well.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void CopyPixels(const gpu::Tex& destination, Point to, const gpu::Tex& source, const Rect& from) {
    BindScratch(GL_READ_FRAMEBUFFER, scratchRead, source);
    BindScratch(GL_DRAW_FRAMEBUFFER, scratchDraw, destination);
    BlitBoundFramebuffers(from, RectAt(to, SizeOf(from)));
}

void AttachDepth(GLuint renderbuffer) {
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

void ClearDepthBuffer(const gpu::Depth& depth, float value) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, scratchDepth);
    AttachDepth(depth.renderbuffer);
    gl.Disable(GL_SCISSOR_TEST);
    // glClear leaves depth untouched while the depth mask is off.
    gl.DepthMask(GL_TRUE);
    gl.ClearDepth(value);
    gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool BindFramebufferOf(const gpu::Tex* target) {
    if (target == nullptr) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return HasWindow();
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER,
                       target->msaaFramebuffer != 0 ? target->msaaFramebuffer : target->framebuffer);
    return true;
}

}  // namespace

void CreateScratchFramebuffers() {
    gl.GenFramebuffers(1, &scratchRead);
    gl.GenFramebuffers(1, &scratchDraw);
    scratchDepth = CreateAndBindFramebuffer();
    // This state belongs to the framebuffer bound just above, which never gets a colour
    // attachment. OpenGL versions before 4.1 call it incomplete without these two calls.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
}

bool BindTarget(gpu::Tex* target, const gpu::Depth* depth) {
    const bool bound = BindFramebufferOf(target);
    if (target != nullptr) {
        // A depth buffer of another size counts as none: the empty record's renderbuffer 0
        // detaches whatever was attached, and its serial 0 records that.
        const gpu::Depth wanted = depth != nullptr && depth->size == target->size ? *depth : gpu::Depth{};
        // One serial per texture is enough, because TexCreate settles which of its two
        // framebuffers is drawn to before it returns.
        if (wanted.serial != target->attachedDepth) {
            AttachDepth(wanted.renderbuffer);
            target->attachedDepth = wanted.serial;
        }
    }
    return bound;
}

}  // namespace vantral::gpu_gl

namespace vantral::gpu {

using namespace gpu_gl;

void Destroy::operator()(Tex* texture) const {
    RenderQueue().Enqueue([texture] {
        DeleteMultisampledBuffer(*texture);
        gl.DeleteFramebuffers(1, &texture->framebuffer);
        gl.DeleteTextures(1, &texture->texture);
        delete texture;
    });
}

void Destroy::operator()(Depth* depth) const {
    RenderQueue().Enqueue([depth] {
        gl.DeleteRenderbuffers(1, &depth->renderbuffer);
        delete depth;
    });
}

TexPtr TexCreate(Size size, bool renderTarget, int samples) {
    TexPtr texture(new Tex{.size = AtLeastOnePixel(size)});
    RenderQueue().Enqueue([&record = *texture, renderTarget] { CreateTexture(record, renderTarget); });
    if (renderTarget && samples > 1) {
        // Waits because TexSamples reads the count on the calling thread, and it stays 1 if the
        // driver refuses the buffer.
        RenderQueue().RunAndWait([&] { AddMultisampledBuffer(*texture, samples); });
    }
    return texture;
}

int TexSamples(const Tex& texture) { return texture.samples; }

int MsaaSupported(int requested) {
    GLint maximum = 1;
    RenderQueue().RunAndWait([&] { gl.GetIntegerv(GL_MAX_SAMPLES, &maximum); });
    // Halves until the count fits: with a maximum of 4, a request for 16 goes to 8 and then 4.
    // Requests of 0 or less come out as 1.
    while (requested > 1 && requested > maximum) {
        requested /= 2;
    }
    return std::max(requested, 1);
}

void TexResolve(Tex& texture) {
    RenderQueue().Enqueue([&texture] {
        if (texture.msaaFramebuffer != 0) {
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, texture.msaaFramebuffer);
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, texture.framebuffer);
            // OpenGL wants equal rectangles when it resolves samples, so this blit cannot scale.
            BlitBoundFramebuffers(WholeRect(texture.size), WholeRect(texture.size));
        }
    });
}

void TexUpload(Tex& texture, std::vector<uint32_t> pixels) {
    // Too few pixels would make the upload read past the end of the vector, so the call does
    // nothing.
    if (pixels.size() < PixelCount(texture.size)) {
        return;
    }
    RenderQueue().Enqueue([&texture, pixels = std::move(pixels)] {
        gl.BindTexture(GL_TEXTURE_2D, texture.texture);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.size.width, texture.size.height, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data());
    });
}

// Reads the single-sampled texture, so a multisampled target must go through TexResolve first.
// Waiting keeps the captured locals alive until the pixels have arrived.
std::vector<uint32_t> TexRead(Tex& texture, const Rect& area) {
    const Size size = SizeOf(area);
    std::vector<uint32_t> pixels(PixelCount(size));
    RenderQueue().RunAndWait([&] {
        BindScratch(GL_READ_FRAMEBUFFER, scratchRead, texture);
        gl.ReadPixels(area.left, area.top, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
    return pixels;
}

void TexCopy(Tex& destination, Point to, Tex& source, const Rect& from) {
    if (!from.Empty()) {
        RenderQueue().Enqueue(
            [&destination, to, &source, from] { CopyPixels(destination, to, source, from); });
    }
}

void TexMipmapped(Tex& source, TexPtr& copy) {
    if (!copy) {
        copy.reset(new Tex{.size = source.size});
        // Uses CreateStorage rather than CreateTexture, whose level limit of 0 would hide the
        // mipmaps. Later calls reuse this storage, so the source must keep its size.
        RenderQueue().Enqueue([&record = *copy] { CreateStorage(record); });
    }
    RenderQueue().Enqueue([&source, &record = *copy] {
        CopyPixels(record, {0, 0}, source, WholeRect(source.size));
        gl.BindTexture(GL_TEXTURE_2D, record.texture);
        gl.GenerateMipmap(GL_TEXTURE_2D);
    });
}

DepthPtr DepthCreate(Size size, int samples) {
    DepthPtr depth(new Depth{.size = AtLeastOnePixel(size)});
    RenderQueue().Enqueue([&record = *depth, samples] {
        record.serial = ++lastDepthSerial;
        // The sample count must match that of the target it will be attached to, or that
        // framebuffer is incomplete.
        record.renderbuffer = CreateRenderbuffer(GL_DEPTH24_STENCIL8, record.size, samples);
        ClearDepthBuffer(record, 1.0F);
    });
    return depth;
}

void ClearColor(Tex* target, const Vec4& colour) {
    RenderQueue().Enqueue([target, colour] {
        if (BindFramebufferOf(target)) {
            ClearBoundTarget(colour);
        }
    });
}

void ClearDepth(Depth& depth, float value) {
    RenderQueue().Enqueue([&depth, value] { ClearDepthBuffer(depth, value); });
}

}  // namespace vantral::gpu
