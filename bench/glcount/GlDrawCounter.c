// Counts the draw calls that reach the OpenGL driver. Loaded by SDL in place of libGL (the
// benchmark points SDL_OPENGL_LIBRARY at it), it links the real libGL, so every GLX entry SDL
// looks up in it is libGL's own, except the two that hand out the other functions: those give
// back counting wrappers for the draw functions and the driver's own for everything else.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stddef.h>
#include <string.h>

typedef void (*Proc)(void);
typedef void (*DrawArrays)(GLenum, GLint, GLsizei);
typedef void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);

static DrawArrays realDrawArrays;
static DrawElements realDrawElements;
static long long draws;

/// Draw calls made so far in the process.
long long spellwardGlDraws(void) { return draws; }

static void countingDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ++draws;
  realDrawArrays(mode, first, count);
}

static void countingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* at) {
  ++draws;
  realDrawElements(mode, count, type, at);
}

static Proc wrap(const char* name, Proc real) {
  if (!real) return real;
  if (strcmp(name, "glDrawArrays") == 0) {
    realDrawArrays = (DrawArrays)real;
    return (Proc)countingDrawArrays;
  }
  if (strcmp(name, "glDrawElements") == 0) {
    realDrawElements = (DrawElements)real;
    return (Proc)countingDrawElements;
  }
  return real;
}

static Proc lookUp(const GLubyte* name) {
  typedef Proc (*Lookup)(const GLubyte*);
  static Lookup real;
  if (!real) {
    // The real libGL (this library's own dependency) by its handle: its symbol, not ours.
    void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (gl) real = (Lookup)dlsym(gl, "glXGetProcAddressARB");
    if (!real) return NULL;
  }
  return wrap((const char*)name, real(name));
}

Proc glXGetProcAddressARB(const GLubyte* name) { return lookUp(name); }
Proc glXGetProcAddress(const GLubyte* name) { return lookUp(name); }
