/*
 * Draws batches of textured quads straight through OpenGL in between SDL's own rendering. The
 * constructor looks up the GL functions and builds the programs, vertex array and buffers; if a
 * step fails gl_ stays null, and draw then returns false so that the caller can draw another way.
 * Each draw flushes SDL's queue, reads the GL state, binds the texture through SDL, uploads the
 * vertices, issues one indexed call and puts the state back. The buffers and their recorded
 * capacities live on between draws. Under Emscripten a stub with the same interface draws nothing.
 */
#include "platform/render/sdl/GlQuads.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <SDL_opengl.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)

// The browser draws through SDL's own GLES renderer.
struct GlQuads::Gl {};
GlQuads::GlQuads(SDL_Renderer* renderer) : renderer_(renderer) {}
GlQuads::~GlQuads() = default;
bool GlQuads::available() const { return gl_ && renderer_; }  // never: gl_ stays null
bool GlQuads::draw(SDL_Texture*, SDL_BlendMode, const SDL_Rect&, const SDL_Vertex*, int, bool) { return false; }

#else

// The GL entry points, fetched at run time, together with the GL objects made through them. It has
// no destructor of its own: release() must be called while the context is current, or the GL
// objects are not given back.
struct GlQuads::Gl {
// One list is expanded twice, first to declare a pointer for each function and then to load it, so
// a function added here gets both.
#define METRO_GL_FUNCTIONS(X)                                  \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
  X(decltype(&::glGetIntegerv), GetIntegerv)                   \
  X(decltype(&::glIsEnabled), IsEnabled)                       \
  X(decltype(&::glEnable), Enable)                             \
  X(decltype(&::glDisable), Disable)                           \
  X(decltype(&::glScissor), Scissor)                           \
  X(decltype(&::glBindTexture), BindTexture)                   \
  X(decltype(&::glDrawElements), DrawElements)
#define METRO_GL_MEMBER(type, name) type name = nullptr;
  METRO_GL_FUNCTIONS(METRO_GL_MEMBER)
#undef METRO_GL_MEMBER

  // [0] draws the texture as it is, [1] times the vertex colour: most sprites are not
  // tinted, and a software GPU pays for every varying it interpolates.
  GLuint programs[2] = {0, 0}, vao = 0, vbo = 0, ibo = 0;
  // Where u_size sits in each program, indexed like programs. GL ignores a uniform set at -1.
  GLint size_at[2] = {-1, -1};
  size_t index_quads = 0;  // quads the index buffer holds
  size_t vertex_bytes = 0;

  // Looks up every function by its name with "gl" in front, such as glCreateShader. A missing one
  // makes the result false but does not stop the remaining lookups.
  bool load() {
    bool all = true;
#define METRO_GL_LOAD(type, name) \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)), all = all && name != nullptr;
    METRO_GL_FUNCTIONS(METRO_GL_LOAD)
#undef METRO_GL_LOAD
    return all;
  }
#undef METRO_GL_FUNCTIONS

  // Returns 0 when the text does not compile, with the shader object already deleted, so the
  // caller has nothing to clean up for it.
  GLuint shader(GLenum kind, const char* text) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &text, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) DeleteShader(s), s = 0;
    return s;
  }

  // Builds one of the two programs, or returns 0. The vertex shader turns output pixels into clip
  // space and flips y: with a u_size of 800 x 600, the pixel (0, 0) becomes (-1, 1) and (800, 600)
  // becomes (1, -1).
  GLuint link(bool tinted) {
    // As SDL's own shader: the texture times the vertex colour.
    const char* vs =
        tinted ? "#version 120\n"
                 "attribute vec2 a_pos; attribute vec4 a_color; attribute vec2 a_uv; uniform vec2 u_size;\n"
                 "varying vec4 v_color; varying vec2 v_uv;\n"
                 "void main() { v_color = a_color; v_uv = a_uv;\n"
                 "  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0); }\n"
               : "#version 120\n"
                 "attribute vec2 a_pos; attribute vec2 a_uv; uniform vec2 u_size; varying vec2 v_uv;\n"
                 "void main() { v_uv = a_uv;\n"
                 "  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0); }\n";
    const char* fs = tinted ? "#version 120\n"
                              "uniform sampler2D u_tex; varying vec4 v_color; varying vec2 v_uv;\n"
                              "void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }\n"
                            : "#version 120\n"
                              "uniform sampler2D u_tex; varying vec2 v_uv;\n"
                              "void main() { gl_FragColor = texture2D(u_tex, v_uv); }\n";
    // Both are compiled before either is tested, so when just one fails the other still has to be
    // deleted.
    GLuint v = shader(GL_VERTEX_SHADER, vs), f = shader(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
      if (v) DeleteShader(v);
      if (f) DeleteShader(f);
      return 0;
    }
    GLuint program = CreateProgram();
    AttachShader(program, v);
    AttachShader(program, f);
    // Locations take effect only at linking, so they are bound before it. Both programs use the
    // same numbers, which lets one vertex array serve both; the untinted one simply does not read
    // slot 1.
    BindAttribLocation(program, 0, "a_pos");
    if (tinted) BindAttribLocation(program, 1, "a_color");
    BindAttribLocation(program, 2, "a_uv");
    LinkProgram(program);
    // GL keeps an attached shader until its program is deleted, so dropping these handles now
    // leaves the program working and nothing more to free later.
    DeleteShader(v);
    DeleteShader(f);
    GLint linked = 0;
    GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) DeleteProgram(program), program = 0;
    return program;
  }

  // Makes all the GL objects. It can fail only in the program loop, before any binding is changed;
  // a first program already made is then left for release().
  bool build() {
    for (int tinted = 0; tinted < 2; ++tinted) {
      programs[tinted] = link(tinted == 1);
      if (!programs[tinted]) return false;
      size_at[tinted] = GetUniformLocation(programs[tinted], "u_size");
    }

    // SDL's renderer keeps its own idea of what is bound, so these three bindings are read here
    // and put back at the end.
    GLint program_before = 0, vao_before = 0, buffer_before = 0;
    GetIntegerv(GL_CURRENT_PROGRAM, &program_before);
    GetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_before);
    GetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_before);
    // A uniform is set on the program in use, hence the switch before each call. Unit 0 is the one
    // draw makes active before SDL binds the texture.
    for (GLuint program : programs) UseProgram(program), Uniform1i(GetUniformLocation(program, "u_tex"), 0);
    GenVertexArrays(1, &vao);
    BindVertexArray(vao);
    GenBuffers(1, &vbo);
    GenBuffers(1, &ibo);
    BindBuffer(GL_ARRAY_BUFFER, vbo);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);  // kept by the vertex array
    const auto stride = static_cast<GLsizei>(sizeof(SDL_Vertex));
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so vbo must be
    // bound first. The layout is SDL_Vertex itself, which lets draw upload the caller's array
    // without converting it.
    VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SDL_Vertex, position)));
    // The colour bytes are normalised: 255 reaches the shader as 1.0.
    VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(SDL_Vertex, color)));
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SDL_Vertex, tex_coord)));
    for (GLuint a = 0; a < 3; ++a) EnableVertexAttribArray(a);
    // The vertex array is switched back before other bindings change, so that later element buffer
    // binds do not alter ours.
    BindVertexArray(static_cast<GLuint>(vao_before));
    BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer_before));
    UseProgram(static_cast<GLuint>(program_before));
    return true;
  }

  // The index buffer's quads: 0 1 2, 0 2 3 from each fourth vertex (bound vertex array).
  void hold_quads(size_t quads) {
    // The indices depend only on the quad's number, never on the vertices, so a buffer that is
    // long enough serves every later draw unchanged.
    if (quads <= index_quads) return;
    // At least doubling keeps refills rare: with 10 quads held, a request for 12 makes room for
    // 20.
    size_t want = std::max<size_t>(quads, index_quads * 2);
    std::vector<GLuint> indices(want * 6);
    for (size_t q = 0; q < want; ++q) {
      const auto b = static_cast<GLuint>(q * 4);
      const GLuint k[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::memcpy(&indices[q * 6], k, sizeof k);
    }
    // This fills whichever element buffer the bound vertex array holds, so draw binds its own
    // array before calling hold_quads.
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
    index_quads = want;
  }

  // Each handle is tested first, so this also works on a half-built set. The context that made the
  // objects must be current.
  void release() {
    if (vbo) DeleteBuffers(1, &vbo);
    if (ibo) DeleteBuffers(1, &ibo);
    if (vao) DeleteVertexArrays(1, &vao);
    for (GLuint& program : programs)
      if (program) DeleteProgram(program), program = 0;
    vbo = ibo = vao = 0;
  }
};

namespace {

// The match is exact, so SDL's other renderers, "opengles2" among them, are turned down. A null
// renderer gives false.
bool is_gl_renderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengl") == 0;
}

}  // namespace

GlQuads::GlQuads(SDL_Renderer* renderer) : renderer_(renderer) {
  // The renderer is checked first, so a null one never reaches the flush. Without a current
  // context there is nothing to load functions from or make objects in.
  if (!is_gl_renderer(renderer) || SDL_RenderFlush(renderer) != 0 || !SDL_GL_GetCurrentContext()) return;
  auto gl = std::make_unique<Gl>();
  if (!gl->load() || !gl->build()) {
    // After a failed load all handles are still 0 and release() calls nothing; after a failed
    // build it deletes the program that did link.
    if (gl->CreateShader) gl->release();
    return;
  }
  gl_ = std::move(gl);
}

// Flushing uses renderer_, which is why the renderer has to outlive this object.
GlQuads::~GlQuads() {
  // The context goes with the renderer; while it lives, its objects are given back.
  if (gl_ && SDL_RenderFlush(renderer_) == 0 && SDL_GL_GetCurrentContext()) gl_->release();
}

// A render target set on SDL turns drawing off until the window is the target again, so the answer
// can change between calls.
bool GlQuads::available() const { return gl_ && !SDL_GetRenderTarget(renderer_); }

bool GlQuads::draw(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip, const SDL_Vertex* vertices,
                   int count, bool tinted) {
  // The flush sends SDL's earlier drawing to GL first, so this batch lands on top of it in the
  // order the caller asked for. A return here comes before any GL state is changed.
  if (!available() || count <= 0 || SDL_RenderFlush(renderer_) != 0) return false;
  Gl& g = *gl_;
  // What is touched, to be put back.
  GLint program = 0, vao = 0, buffer = 0, unit = 0, bound = 0, viewport[4] = {0, 0, 0, 0}, scissor[4] = {0, 0, 0, 0};
  GLint src_rgb = 0, dst_rgb = 0, src_a = 0, dst_a = 0, eq_rgb = 0, eq_a = 0;
  g.GetIntegerv(GL_CURRENT_PROGRAM, &program);
  g.GetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  g.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  g.GetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  g.GetIntegerv(GL_VIEWPORT, viewport);
  g.GetIntegerv(GL_SCISSOR_BOX, scissor);
  g.GetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
  g.GetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
  g.GetIntegerv(GL_BLEND_SRC_ALPHA, &src_a);
  g.GetIntegerv(GL_BLEND_DST_ALPHA, &dst_a);
  g.GetIntegerv(GL_BLEND_EQUATION_RGB, &eq_rgb);
  g.GetIntegerv(GL_BLEND_EQUATION_ALPHA, &eq_a);
  const bool blending = g.IsEnabled(GL_BLEND), scissoring = g.IsEnabled(GL_SCISSOR_TEST);
  // The active unit was read above, before this changes it. The texture binding and the
  // GL_TEXTURE_2D switch belong to a unit, so both are read after unit 0 is selected.
  g.ActiveTexture(GL_TEXTURE0);
  g.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  const bool texturing = g.IsEnabled(GL_TEXTURE_2D);

  float tw = 0, th = 0;
  bool drawn = false;
  // Zero means success. On failure the code goes straight to restoring the state and returns
  // false.
  if (SDL_GL_BindTexture(texture, &tw, &th) == 0) {
    // A texture SDL padded (coordinates not 0..1) is left to SDL.
    if (tw == 1.0f && th == 1.0f && viewport[2] > 0 && viewport[3] > 0) {
      // The flag serves as the index: false picks program 0 and true picks program 1.
      g.UseProgram(g.programs[tinted]);
      g.Uniform2f(g.size_at[tinted], static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
      g.BindVertexArray(g.vao);
      g.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
      const size_t bytes = static_cast<size_t>(count) * sizeof(SDL_Vertex);
      // The store grows only: a fresh one each draw would be a fresh mapping of the
      // heap each frame (big blocks are mapped on their own, see HeapPolicy).
      if (bytes > g.vertex_bytes) {
        // At least doubling makes regrowth rare: with 4000 bytes held, a need for 5000 allocates
        // 8000. The null data only reserves space, which the next upload fills from the start.
        g.vertex_bytes = std::max(bytes, g.vertex_bytes * 2);
        g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertex_bytes), nullptr, GL_STREAM_DRAW);
      }
      g.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
      // Here count is a number of vertices, four to a quad: 12 vertices make 3 quads and 18
      // indices.
      const size_t quads = static_cast<size_t>(count) / 4;
      g.hold_quads(quads);
      if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= viewport[2] && clip.y + clip.h >= viewport[3]) {
        g.Disable(GL_SCISSOR_TEST);  // the whole output: a scissor only costs
      } else {
        // With a viewport 600 high starting at 0, a clip at y 100 of height 50 gives a scissor box
        // at y 450.
        g.Enable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom of the window.
        g.Scissor(viewport[0] + clip.x, viewport[1] + viewport[3] - clip.y - clip.h, clip.w, clip.h);
      }
      // Modes other than NONE all get the alpha blending below, so the caller should pass only
      // batches meant to be drawn that way.
      if (blend == SDL_BLENDMODE_NONE) {
        g.Disable(GL_BLEND);
      } else {
        g.Enable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: a half-transparent sprite over an
        // opaque pixel gives 0.5 + 1 x 0.5 = 1, and the output stays opaque.
        g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        g.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
      }
      // With an element buffer bound, the null pointer means offset 0 in that buffer, not client
      // memory.
      g.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
      drawn = true;
    }
    SDL_GL_UnbindTexture(texture);
  }

  // From here on the state is put back whether or not anything was drawn. The texture and its
  // switch go first, while unit 0 is still active; selecting the old unit earlier would restore
  // them on the wrong one.
  g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  texturing ? g.Enable(GL_TEXTURE_2D) : g.Disable(GL_TEXTURE_2D);
  g.ActiveTexture(static_cast<GLenum>(unit));
  g.BlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb), static_cast<GLenum>(src_a),
                      static_cast<GLenum>(dst_a));
  g.BlendEquationSeparate(static_cast<GLenum>(eq_rgb), static_cast<GLenum>(eq_a));
  blending ? g.Enable(GL_BLEND) : g.Disable(GL_BLEND);
  g.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  scissoring ? g.Enable(GL_SCISSOR_TEST) : g.Disable(GL_SCISSOR_TEST);
  // The array buffer binding is not part of a vertex array, so it needs restoring separately from
  // the vertex array itself.
  g.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
  g.BindVertexArray(static_cast<GLuint>(vao));
  g.UseProgram(static_cast<GLuint>(program));
  return drawn;
}

#endif

}  // namespace platform
