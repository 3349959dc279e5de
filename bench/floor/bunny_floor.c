/* The least the hardware path allows for the sprite workload: SDL2 opens the window
 * and an OpenGL 3.3 core context, every frame the quads go into one streamed buffer
 * (orphaned, then written) and one indexed draw puts them on the screen. The same
 * simulation, timing and output lines as bench_bunnymark, so the two compare 1:1.
 *
 *   bench_floor sprite=PNG n=N [frames=300] [warmup=60]
 *
 * stdout: "floor n=<N> mean_ms=<x> p99_ms=<y> fps=<z>"; stderr: "# state after ...". */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Bounces and spins n textured sprites in a window and reports how long a frame takes. Setup runs
   in a fixed order: window, context, GL functions, shaders, texture, then buffers, since each
   stage needs the ones before it. Each frame moves the sprites in double precision, turns them
   into screen-space quads on the CPU, uploads these and draws them in one call. Warm-up frames run
   the same work but are left out of the timings. The random sequence and the time step are fixed,
   so the final state does not depend on the speed of the machine. */
enum { W = 1200, H = 800 };
static const double kDt = 1.0 / 60, kVMax = 240, kPi = 3.14159265358979323846;

/* Filled in by need() once a context exists; calling one earlier would go through a null pointer.
   The trailing underscore keeps the names apart from the GL ones. */
static PFNGLGENBUFFERSPROC glGenBuffers_;
static PFNGLBINDBUFFERPROC glBindBuffer_;
static PFNGLBUFFERDATAPROC glBufferData_;
static PFNGLBUFFERSUBDATAPROC glBufferSubData_;
static PFNGLGENVERTEXARRAYSPROC glGenVertexArrays_;
static PFNGLBINDVERTEXARRAYPROC glBindVertexArray_;
static PFNGLVERTEXATTRIBPOINTERPROC glVertexAttribPointer_;
static PFNGLENABLEVERTEXATTRIBARRAYPROC glEnableVertexAttribArray_;
static PFNGLCREATESHADERPROC glCreateShader_;
static PFNGLSHADERSOURCEPROC glShaderSource_;
static PFNGLCOMPILESHADERPROC glCompileShader_;
static PFNGLCREATEPROGRAMPROC glCreateProgram_;
static PFNGLATTACHSHADERPROC glAttachShader_;
static PFNGLLINKPROGRAMPROC glLinkProgram_;
static PFNGLUSEPROGRAMPROC glUseProgram_;
static PFNGLGETPROGRAMIVPROC glGetProgramiv_;
static PFNGLBLENDFUNCSEPARATEPROC glBlendFuncSeparate_;

/* Does not return, so callers go on without checking again after a failed step. */
static void fail(const char* what, const char* why) {
  fprintf(stderr, "error: %s: %s\n", what, why);
  exit(2);
}

static void* need(const char* name) {
  void* f = SDL_GL_GetProcAddress(name);
  if (!f) fail("no GL function", name);
  return f;
}

/* Compile status is not queried here: a shader that did not compile makes the program fail to
   link, which main checks. */
static GLuint shader(GLenum kind, const char* text) {
  GLuint s = glCreateShader_(kind);
  glShaderSource_(s, 1, &text, NULL);
  glCompileShader_(s);
  return s;
}

/* The state stays below 2^32 and the multiplier below 2^21, so the 64-bit product cannot overflow.
   From 12345 the first step gives 87628868, and rnd() returns about 0.0204; results lie in [0, 1). */
static uint64_t lcg_state = 12345;
static double rnd(void) {
  lcg_state = (lcg_state * 1664525u + 1013904223u) % 4294967296u;
  return (double)lcg_state / 4294967296.0;
}

/* Compares rather than subtracts, because a difference such as 0.3 would become 0 when converted
   to int. */
static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  const char* sprite = NULL;
  long n = 1000, frames = 300, warmup = 60;
  for (int i = 1; i < argc; ++i) {
    if (strncmp(argv[i], "sprite=", 7) == 0) sprite = argv[i] + 7;
    else if (strncmp(argv[i], "n=", 2) == 0) n = atol(argv[i] + 2);
    else if (strncmp(argv[i], "frames=", 7) == 0) frames = atol(argv[i] + 7);
    else if (strncmp(argv[i], "warmup=", 7) == 0) warmup = atol(argv[i] + 7);
    else fail("unknown argument", argv[i]);
  }
  /* atol gives 0 for text that is not a number, so a bad n or frames is caught here, while a bad
     warmup simply means none. */
  if (!sprite || n < 1 || frames < 1 || warmup < 0) fail("usage", "bench_floor sprite=PNG n=N [frames=F] [warmup=W]");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL", SDL_GetError());
  /* SDL reads these attributes when it creates the window and context, so they must be set first. */
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H, SDL_WINDOW_OPENGL);
  if (!window) fail("window", SDL_GetError());
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) fail("context", SDL_GetError());
  /* Asks for no wait on the display refresh; otherwise the gaps would show the refresh interval
     instead of the cost of a frame. */
  SDL_GL_SetSwapInterval(0);
  glGenBuffers_ = need("glGenBuffers");
  glBindBuffer_ = need("glBindBuffer");
  glBufferData_ = need("glBufferData");
  glBufferSubData_ = need("glBufferSubData");
  glGenVertexArrays_ = need("glGenVertexArrays");
  glBindVertexArray_ = need("glBindVertexArray");
  glVertexAttribPointer_ = need("glVertexAttribPointer");
  glEnableVertexAttribArray_ = need("glEnableVertexAttribArray");
  glCreateShader_ = need("glCreateShader");
  glShaderSource_ = need("glShaderSource");
  glCompileShader_ = need("glCompileShader");
  glCreateProgram_ = need("glCreateProgram");
  glAttachShader_ = need("glAttachShader");
  glLinkProgram_ = need("glLinkProgram");
  glUseProgram_ = need("glUseProgram");
  glGetProgramiv_ = need("glGetProgramiv");
  glBlendFuncSeparate_ = need("glBlendFuncSeparate");
  fprintf(stderr, "# GL %s (%s)\n", (const char*)glGetString(GL_VERSION), (const char*)glGetString(GL_RENDERER));

  /* Pixel positions to clip space; y down as on the screen. */
  char vs[256];
  snprintf(vs, sizeof vs,
           "#version 330 core\nlayout(location=0) in vec2 p; layout(location=1) in vec2 t; out vec2 uv;\n"
           "void main() { uv = t; gl_Position = vec4(p.x / %d.0 * 2.0 - 1.0, 1.0 - p.y / %d.0 * 2.0, 0.0, 1.0); }\n",
           W, H);
  /* The sampler is never assigned: it defaults to texture unit 0, the unit that is active when the
     sprite is bound. */
  const char* fs = "#version 330 core\nin vec2 uv; out vec4 c; uniform sampler2D tex;\n"
                   "void main() { c = texture(tex, uv); }\n";
  GLuint program = glCreateProgram_();
  glAttachShader_(program, shader(GL_VERTEX_SHADER, vs));
  glAttachShader_(program, shader(GL_FRAGMENT_SHADER, fs));
  glLinkProgram_(program);
  GLint linked = 0;
  glGetProgramiv_(program, GL_LINK_STATUS, &linked);
  if (!linked) fail("shaders", "do not link");
  glUseProgram_(program);

  SDL_Surface* loaded = IMG_Load(sprite);
  if (!loaded) fail("sprite", IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0); /* bytes R, G, B, A */
  SDL_FreeSurface(loaded);
  if (!rgba) fail("sprite", SDL_GetError());
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  /* Rows may be padded, so GL is told the real row length in pixels, at 4 bytes each. */
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  /* The default minifying filter expects mipmaps; with level 0 alone the texture would be
     incomplete and not sample properly. */
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  /* The size is taken before the surface is freed; corners are later measured from the sprite's
     centre. */
  const double half_w = rgba->w / 2.0, half_h = rgba->h / 2.0;
  SDL_FreeSurface(rgba);

  /* The simulation, to the bit. */
  double* st = malloc(sizeof(double) * 7 * (size_t)n);
  /* Seven arrays of n values share one allocation, so freeing st releases them all. */
  double *x = st, *y = st + n, *vx = st + 2 * n, *vy = st + 3 * n, *r = st + 4 * n, *av = st + 5 * n, *s = st + 6 * n;
  for (long i = 0; i < n; ++i) {
    /* Seven draws a sprite, in this order: changing the order or number gives a different run.
       Speeds lie within 240 pixels a second either way, and scales run from 0.5 to 1.5. */
    x[i] = rnd() * W, y[i] = rnd() * H, vx[i] = (rnd() * 2 - 1) * kVMax, vy[i] = (rnd() * 2 - 1) * kVMax;
    r[i] = rnd() * 2 * kPi, av[i] = (rnd() * 2 - 1) * kPi, s[i] = 0.5 + rnd();
  }

  GLuint vao = 0, vbo = 0, ibo = 0;
  /* The core profile needs a vertex array for drawing. It also records the index buffer binding
     and attribute layout, so it is bound before those are set. */
  glGenVertexArrays_(1, &vao);
  glBindVertexArray_(vao);
  glGenBuffers_(1, &vbo);
  glGenBuffers_(1, &ibo);
  uint32_t* indices = malloc(sizeof(uint32_t) * 6 * (size_t)n);
  /* Two triangles share the diagonal of a quad: quad 1 has b = 4 and gives 4, 5, 6 and 4, 6, 7.
     The corner order never changes, so this is uploaded once. */
  for (long q = 0; q < n; ++q) {
    const uint32_t b = (uint32_t)q * 4, k[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    memcpy(indices + q * 6, k, sizeof k);
  }
  glBindBuffer_(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData_(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(sizeof(uint32_t) * 6 * (size_t)n), indices, GL_STATIC_DRAW);
  free(indices);
  const size_t bytes = sizeof(float) * 16 * (size_t)n; /* 4 vertices of x, y, u, v a quad */
  float* verts = malloc(bytes);
  glBindBuffer_(GL_ARRAY_BUFFER, vbo);
  glBufferData_(GL_ARRAY_BUFFER, (GLsizeiptr)bytes, NULL, GL_STREAM_DRAW);
  /* Attributes take their data from the buffer bound at this moment, so vbo must already be bound.
     A vertex is 16 bytes, with u and v starting at byte 8. */
  glVertexAttribPointer_(0, 2, GL_FLOAT, GL_FALSE, 16, (void*)0);
  glVertexAttribPointer_(1, 2, GL_FLOAT, GL_FALSE, 16, (void*)8);
  glEnableVertexAttribArray_(0);
  glEnableVertexAttribArray_(1);
  glEnable(GL_BLEND);
  glBlendFuncSeparate_(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, W, H);

  const long total = warmup + frames;
  double* gaps = malloc(sizeof(double) * (size_t)frames);
  const double freq = (double)SDL_GetPerformanceFrequency();
  uint64_t prev = SDL_GetPerformanceCounter();
  for (long frame = 1; frame <= total; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) fail("quit", "before the run finished");
    for (long i = 0; i < n; ++i) {
      double nx = x[i] + vx[i] * kDt, ny = y[i] + vy[i] * kDt;
      /* Stops the centre at the edge and reverses it: x = 2 at -240 moves 4 pixels to -2, is set
         to 0 and leaves at +240. Sprites can still overhang the edge by part of their size. */
      if (nx < 0) nx = 0, vx[i] = -vx[i];
      else if (nx > W) nx = W, vx[i] = -vx[i];
      if (ny < 0) ny = 0, vy[i] = -vy[i];
      else if (ny > H) ny = H, vy[i] = -vy[i];
      x[i] = nx, y[i] = ny;
      r[i] += av[i] * kDt;
    }
    for (long i = 0; i < n; ++i) {
      /* Turned clockwise on the y-down screen about the centre, scaled by s. */
      const double c = cos(r[i]) * s[i], sn = sin(r[i]) * s[i];
      /* Corners run from top left, clockwise, in step with u and v below and with the index
         pattern. */
      const double cx[4] = {-half_w, half_w, half_w, -half_w}, cy[4] = {-half_h, -half_h, half_h, half_h};
      const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
      float* q = verts + i * 16;
      for (int k = 0; k < 4; ++k) {
        /* With y down, a quarter turn (c = 0, sn = 1) takes the offset (10, 0) to (0, 10), from
           right of the centre to below it. */
        q[k * 4] = (float)(x[i] + cx[k] * c - cy[k] * sn);
        q[k * 4 + 1] = (float)(y[i] + cx[k] * sn + cy[k] * c);
        q[k * 4 + 2] = u[k], q[k * 4 + 3] = v[k];
      }
    }
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    /* Fresh storage lets the driver keep the old block for a draw still in progress, instead of
       making the upload wait for it. */
    glBufferData_(GL_ARRAY_BUFFER, (GLsizeiptr)bytes, NULL, GL_STREAM_DRAW); /* orphan */
    glBufferSubData_(GL_ARRAY_BUFFER, 0, (GLsizeiptr)bytes, verts);
    glDrawElements(GL_TRIANGLES, (GLsizei)(6 * n), GL_UNSIGNED_INT, (void*)0);
    SDL_GL_SwapWindow(window);
    const uint64_t now = SDL_GetPerformanceCounter();
    /* Frames count from 1, so with 60 warm-up frames, frame 61 fills gaps[0]. A gap runs from the
       end of one swap to the end of the next, so it includes events, simulation and upload. */
    if (frame > warmup) gaps[frame - warmup - 1] = (double)(now - prev) * 1000.0 / freq;
    prev = now;
  }
  double sx = 0, sy = 0, sr = 0, mean = 0;
  for (long i = 0; i < n; ++i) sx += x[i], sy += y[i], sr += r[i];
  fprintf(stderr, "# state after %ld steps: sum_x=%.6f sum_y=%.6f sum_r=%.6f first=(%.9f,%.9f,%.3f,%.3f)\n", total, sx,
          sy, sr, x[0], y[0], vx[0], vy[0]);
  for (long i = 0; i < frames; ++i) mean += gaps[i];
  mean /= (double)frames;
  qsort(gaps, (size_t)frames, sizeof(double), by_value);
  /* Nearest-rank percentile: 300 frames give rank 297, which is gaps[296] after sorting; a single
     frame gives rank 1. */
  long rank = (long)ceil(0.99 * (double)frames);
  if (rank < 1) rank = 1;
  printf("floor n=%ld mean_ms=%.3f p99_ms=%.3f fps=%.1f\n", n, mean, gaps[rank - 1], 1000.0 / mean);
  free(gaps);
  free(verts);
  free(st);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
