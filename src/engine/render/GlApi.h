#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the context's own library,
// so one binary serves desktop GL 3.3 core and GLES 3.0 alike. The GLES 3.0 header gives the
// types and constants: everything we call exists under the same name in both.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine {

#define CC_GL_FUNCTIONS(X)                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                           \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)               \
    X(PFNGLCLEARPROC, Clear)                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                       \
    X(PFNGLCOLORMASKPROC, ColorMask)                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                   \
    X(PFNGLCULLFACEPROC, CullFace)                                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                     \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                         \
    X(PFNGLDETACHSHADERPROC, DetachShader)                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                         \
    X(PFNGLDISABLEPROC, Disable)                                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                       \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                   \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                 \
    X(PFNGLENABLEPROC, Enable)                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)             \
    X(PFNGLFINISHPROC, Finish)                                               \
    X(PFNGLFLUSHPROC, Flush)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                   \
    X(PFNGLFRONTFACEPROC, FrontFace)                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                             \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                           \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                             \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                               \
    X(PFNGLGETERRORPROC, GetError)                                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                     \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                 \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                     \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                         \
    X(PFNGLSCISSORPROC, Scissor)                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// The loaded table. Gl() is valid after Load() succeeded on the current context.
struct GlApi {
#define CC_GL_MEMBER(type, name) type name = nullptr;
    CC_GL_FUNCTIONS(CC_GL_MEMBER)
#undef CC_GL_MEMBER

    using ProcLoader = void* (*)(const char* name);
    // Fills every entry from `loader`; false (with one error line naming the first missing
    // entry) when the context lacks one.
    bool Load(ProcLoader loader);
    bool loaded = false;
    bool gles = false;  // the context is OpenGL ES: shaders get the ES version line
    // Counts the contexts loaded so far. Every owner of GL objects remembers the one it made
    // them in; when that differs, the objects died with their context: it forgets their names
    // (never deleting them, which would hit the new context's objects) and makes them anew.
    unsigned context = 0;
};

GlApi& Gl();

}  // namespace engine
