#include "engine/render/gl/gl_device.h"

#include "engine/render/gl/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// GL_BGRA_EXT of EXT_texture_format_BGRA8888, which the GLES 3 headers
// alone do not name; used only where the driver offers the extension.
constexpr GLenum kBgraExt = 0x80E1;

// Frames a GPU copy may go unused before it is released.
constexpr long long kUnusedFrames = 300;

// The lighting model, shared by the per-vertex and per-pixel programs:
// ambient plus up to four lights and a Blinn-Phong highlight. Surfaces are
// lit from whichever side faces the viewer, so flat cards need no back faces.
// A program made for one view's lights names them in LIGHT_SET (one call per
// light, its kind known): no loop to run and no branch on the kind in every
// pixel. Without it the loop runs over the uniform count, for any lights.
const char* kLightingFunctions = R"(
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform vec3 uCameraPosition;
uniform vec3 uViewDirection;
uniform float uOrthographic;
uniform float uSpecular;
uniform float uShininess;
void AddLight(vec3 toLight, float attenuation, vec3 colour, vec3 n, vec3 toEye, inout vec3 diffuse,
              inout vec3 highlight) {
  toLight = normalize(toLight);
  float lambert = max(dot(n, toLight), 0.0);
  diffuse += colour * lambert * attenuation;
  vec3 h = normalize(toLight + toEye);
  highlight += colour * pow(max(dot(n, h), 0.0), uShininess) * attenuation * step(0.0001, lambert);
}
void AddDirectionalLight(int i, vec3 n, vec3 toEye, inout vec3 diffuse, inout vec3 highlight) {
  AddLight(-uLightPosition[i].xyz, 1.0, uLightColor[i], n, toEye, diffuse, highlight);
}
void AddPointLight(int i, vec3 world, vec3 n, vec3 toEye, inout vec3 diffuse, inout vec3 highlight) {
  vec3 d = uLightPosition[i].xyz - world;
  float r = length(d) / uLightRange[i];
  float attenuation = clamp(1.0 - r * r, 0.0, 1.0);
  attenuation *= attenuation;
  AddLight(d, attenuation, uLightColor[i], n, toEye, diffuse, highlight);
}
void Light(vec3 world, vec3 normal, out vec3 diffuse, out vec3 highlight) {
  vec3 toEye = mix(normalize(uCameraPosition - world), -uViewDirection, uOrthographic);
  vec3 n = normalize(normal);
  if (dot(n, toEye) < 0.0) n = -n;
  diffuse = uAmbient;
  highlight = vec3(0.0);
#ifdef LIGHT_SET
  LIGHT_SET
#else
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    if (uLightPosition[i].w == 0.0) {
      AddDirectionalLight(i, n, toEye, diffuse, highlight);
    } else {
      AddPointLight(i, world, n, toEye, diffuse, highlight);
    }
  }
#endif
  highlight *= uSpecular;
}
)";

// One source for every program; the defines pick the variant. On a software
// rasteriser every varying and every texture fetch is paid per pixel, so
// colour, tint and per-vertex light are folded into one tint in the vertex
// shader, and untextured surfaces sample nothing.
const char* kVertexSource = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vTint;
#ifdef VERTEX_LIGHTING
out vec3 vAdd;
#endif
#ifdef PIXEL_LIGHTING
out vec3 vWorld;
out vec3 vNormal;
#endif
LIGHTING_FUNCTIONS
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef TEXTURED
  vUv = aUv * uUvScale;
#endif
  vTint = aColor * uColor;
#ifdef VERTEX_LIGHTING
  vec3 diffuse, highlight;
  Light(world.xyz, uNormalMatrix * aNormal, diffuse, highlight);
  vTint.rgb *= diffuse;
  vAdd = highlight + uEmission;
#endif
#ifdef PIXEL_LIGHTING
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentSource = R"(
precision highp float;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vTint;
#ifdef VERTEX_LIGHTING
in vec3 vAdd;
#endif
#ifdef PIXEL_LIGHTING
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uEmission;
#endif
out vec4 fragColor;
LIGHTING_FUNCTIONS
void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * vTint;
#else
  vec4 base = vTint;
#endif
#if defined(PIXEL_LIGHTING)
  vec3 diffuse, highlight;
  Light(vWorld, vNormal, diffuse, highlight);
  fragColor = vec4(base.rgb * diffuse + highlight + uEmission, base.a);
#elif defined(VERTEX_LIGHTING)
  fragColor = vec4(base.rgb + vAdd, base.a);
#else
  fragColor = base;
#endif
}
)";

// Lays depth only: what the cached still picture needs under moving things.
const char* kDepthVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";
const char* kDepthFragmentSource = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

enum class Lighting { None, Vertex, Pixel };

// Kept pictures are drawn upside down (see BeginStill), so that copying them
// into the window, which Mesa keeps top row first, is a plain memory copy.
Mat4 UpsideDown() { return glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f)); }

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (extension && std::strcmp(extension, name) == 0) return true;
  }
  return false;
}

int ProgramVariant(Lighting lighting, bool textured) { return static_cast<int>(lighting) * 2 + (textured ? 1 : 0); }

// The unlit variants come first; the lit ones have a program for each set of lights.
constexpr int kUnlitVariants = 2;

// A view's lights as one of the sets of up to four: how many, and which
// are point lights (bit i: light i). The sets of n lights start at 2^n - 1.
int LightSetOf(const LightingSetup& lighting) {
  const int count = std::clamp(lighting.lightCount, 0, kMaxLightsPerView);
  int points = 0;
  for (int i = 0; i < count; ++i) {
    if (lighting.lights[i].position.w != 0.0f) points |= 1 << i;
  }
  return (1 << count) - 1 + points;
}

// The LIGHT_SET define of a set: one call per light, in the lights' order.
std::string LightSetDefine(int set) {
  int count = 0;
  while ((2 << count) - 1 <= set) ++count;
  const int points = set - ((1 << count) - 1);
  std::string define = "#define LIGHT_SET";
  for (int i = 0; i < count; ++i) {
    const std::string index = std::to_string(i);
    define += (points >> i) & 1 ? " AddPointLight(" + index + ", world, n, toEye, diffuse, highlight);"
                                : " AddDirectionalLight(" + index + ", n, toEye, diffuse, highlight);";
  }
  return define + "\n";
}

// `lightSet` below 0: the program for any lights.
std::string VariantSource(const char* body, Lighting lighting, bool textured, bool vertexStage, int lightSet) {
  std::string source = "#version 300 es\n";
  if (textured) source += "#define TEXTURED\n";
  if (lighting == Lighting::Vertex) source += "#define VERTEX_LIGHTING\n";
  if (lighting == Lighting::Pixel) source += "#define PIXEL_LIGHTING\n";
  if (lighting != Lighting::None && lightSet >= 0) source += LightSetDefine(lightSet);
  std::string text = body;
  const bool needsLight = vertexStage ? lighting == Lighting::Vertex : lighting == Lighting::Pixel;
  const std::string marker = "LIGHTING_FUNCTIONS";
  text.replace(text.find(marker), marker.size(), needsLight ? kLightingFunctions : "");
  return source + text;
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Uploads one level of the bound texture from RGBA8 texels, kept as
// `storage` asks (`packed` holds a level's 16-bit texels meanwhile).
void UploadLevel(int level, int width, int height, const uint8_t* rgba, TextureStorage storage,
                 std::vector<uint16_t>& packed) {
  if (storage == TextureStorage::Rgba8) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return;
  }
  // Rounded to the nearest step, so the picture is not darkened on average.
  const auto bits = [](uint8_t value, unsigned top) { return static_cast<unsigned>(value * top + 127u) / 255u; };
  packed.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < packed.size(); ++i) {
    const uint8_t* t = rgba + i * 4;
    packed[i] = static_cast<uint16_t>(bits(t[0], 31u) << 11 | bits(t[1], 63u) << 5 | bits(t[2], 31u));
  }
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, packed.data());
}

// Uploads the levels below level 0 of the bound texture, each the box
// average of the one above. Made here rather than by glGenerateMipmap:
// llvmpipe makes them with blits whose shaders LLVM compiles at the first
// call, about 100 ms inside the first frame (for the font atlas). Level 1
// is made in `scratch`, every later one over the one before it.
void UploadMipLevels(int width, int height, const uint8_t* pixels, TextureStorage storage,
                     std::vector<uint8_t>& scratch, std::vector<uint16_t>& packed) {
  if (width <= 1 && height <= 1) return;
  scratch.resize(static_cast<size_t>(std::max(1, width / 2)) * static_cast<size_t>(std::max(1, height / 2)) * 4);
  const uint8_t* above = pixels;
  for (int w = width, h = height, index = 1; w > 1 || h > 1; ++index) {
    HalveTexels(above, w, h, scratch.data());
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    UploadLevel(index, w, h, scratch.data(), storage, packed);
    above = scratch.data();
  }
}

}  // namespace

struct GlDevice::Program {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, uvScale, texture, color;
  GLint ambient, lightCount, lightPosition, lightColor, lightRange;
  GLint cameraPosition, viewDirection, orthographic, specular, shininess, emission;

  bool Build(Lighting lighting, bool textured, int lightSet = -1) {
    return Build(VariantSource(kVertexSource, lighting, textured, true, lightSet),
                 VariantSource(kFragmentSource, lighting, textured, false, lightSet));
  }
  bool Build(const std::string& vertexSource, const std::string& fragmentSource) {
    std::string error;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource.c_str(), error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), error) : 0;
    if (!vs || !fs) {
      Log::Error("Shader compile failed: " + error);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      Log::Error(std::string("Shader link failed: ") + log);
      return false;
    }
    model = glGetUniformLocation(id, "uModel");
    viewProjection = glGetUniformLocation(id, "uViewProjection");
    normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
    uvScale = glGetUniformLocation(id, "uUvScale");
    texture = glGetUniformLocation(id, "uTexture");
    color = glGetUniformLocation(id, "uColor");
    ambient = glGetUniformLocation(id, "uAmbient");
    lightCount = glGetUniformLocation(id, "uLightCount");
    lightPosition = glGetUniformLocation(id, "uLightPosition");
    lightColor = glGetUniformLocation(id, "uLightColor");
    lightRange = glGetUniformLocation(id, "uLightRange");
    cameraPosition = glGetUniformLocation(id, "uCameraPosition");
    viewDirection = glGetUniformLocation(id, "uViewDirection");
    orthographic = glGetUniformLocation(id, "uOrthographic");
    specular = glGetUniformLocation(id, "uSpecular");
    shininess = glGetUniformLocation(id, "uShininess");
    emission = glGetUniformLocation(id, "uEmission");
    return true;
  }
  ~Program() {
    if (id) glDeleteProgram(id);
  }
};

struct GlDevice::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  long long lastUsed = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  ~GpuMesh() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
  }
};

struct GlDevice::GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
  long long lastUsed = 0;
  ~GpuTexture() { glDeleteTextures(1, &id); }
};

struct GlDevice::GpuTarget {
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
  long long lastUsed = 0;
  void Release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
  }
  ~GpuTarget() { Release(); }
};

GlDevice::GlDevice() = default;

GlDevice::~GlDevice() {
  still_.reset();
  uiPicture_.reset();
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

bool GlDevice::Initialise(bool uiProgramNow) {
  if (uiProgramNow && !UiProgramReady()) return false;
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  multisampled_ = sampleBuffers > 0;
  picturesInBgra_ = HasExtension("GL_EXT_texture_format_BGRA8888");
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// A variant's program, for any lights (`lightSet` below 0) or for one set; empty when it fails to build.
std::unique_ptr<GlDevice::Program> GlDevice::MakeVariant(int variant, int lightSet) {
  auto program = std::make_unique<Program>();
  if (!program->Build(static_cast<Lighting>(variant / 2), variant % 2 == 1, lightSet)) return nullptr;
  return program;
}

void GlDevice::BuildProgram(int variant) {
  std::unique_ptr<Program>& slot = programs_[variant];
  if (slot || programFailed_[variant]) return;
  slot = MakeVariant(variant, -1);
  programFailed_[variant] = !slot;
}

const GlDevice::Program& GlDevice::ProgramFor(int variant) {
  BuildProgram(variant);
  // Drawn with the UI's program rather than not at all.
  return programs_[variant] ? *programs_[variant] : *programs_[ProgramVariant(Lighting::None, true)];
}

const GlDevice::Program& GlDevice::LitProgramFor(int variant) {
  if (!specialisedLighting_) return ProgramFor(variant);
  const int lit = variant - kUnlitVariants;
  if (const std::unique_ptr<Program>& own = lightPrograms_[lit][lightSet_]) return *own;
  LightProgramState& state = lightProgramStates_[lit][lightSet_];
  if (state == LightProgramState::Failed) return ProgramFor(variant);
  // Where the program for any lights is built already (the warm-up builds
  // it while the logos show), it draws this view, the same maths, until the
  // view's own is built at the end of a frame: a new set of lights costs no
  // compile in the middle of a frame.
  if (programs_[variant]) {
    if (state == LightProgramState::None) {
      state = LightProgramState::Queued;
      ++queuedLightPrograms_;
    }
    return *programs_[variant];
  }
  BuildLightProgram(lit, lightSet_);
  return lightPrograms_[lit][lightSet_] ? *lightPrograms_[lit][lightSet_] : ProgramFor(variant);
}

void GlDevice::BuildLightProgram(int lit, int lightSet) {
  LightProgramState& state = lightProgramStates_[lit][lightSet];
  if (state == LightProgramState::Queued) --queuedLightPrograms_;
  lightPrograms_[lit][lightSet] = MakeVariant(lit + kUnlitVariants, lightSet);
  state = lightPrograms_[lit][lightSet] ? LightProgramState::None : LightProgramState::Failed;
}

void GlDevice::BuildOneQueuedLightProgram() {
  for (int lit = 0; lit < kLitVariants; ++lit) {
    for (int set = 0; set < kLightSets; ++set) {
      if (lightProgramStates_[lit][set] == LightProgramState::Queued) {
        BuildLightProgram(lit, set);
        return;
      }
    }
  }
}

int GlDevice::lightProgramsBuilt() const {
  int built = 0;
  for (const auto& sets : lightPrograms_) {
    for (const std::unique_ptr<Program>& program : sets) built += program ? 1 : 0;
  }
  return built;
}

bool GlDevice::UiProgramReady() {
  const int ui = ProgramVariant(Lighting::None, true);
  BuildProgram(ui);
  return programs_[ui] != nullptr;
}

void GlDevice::WarmUpOneProgram() {
  for (int variant = 0; variant < kProgramVariants; ++variant) {
    if (!programs_[variant] && !programFailed_[variant]) {
      BuildProgram(variant);
      return;
    }
  }
}

void GlDevice::BeginFrame(int screenWidth, int screenHeight) {
  ++frame_;
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  screenCleared_ = false;
  screenClearDeferred_ = false;
  depthStale_ = false;
  inStillView_ = false;
  sceneInTarget_ = false;
  sceneResolved_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (Boxed() || clearsWindowEachFrame_) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth_, windowHeight_);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glViewport(originX_, originY_, screenWidth, screenHeight);
}

bool GlDevice::Boxed() const {
  return windowWidth_ > 0 && (windowWidth_ != screenWidth_ || windowHeight_ != screenHeight_);
}

void GlDevice::SetScreenPlacement(int x, int y, int windowWidth, int windowHeight) {
  originX_ = x;
  originY_ = y;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
}

void GlDevice::SetSceneScale(float scale) {
  sceneScale_ = std::clamp(scale, 0.25f, 1.0f);
  if (sceneScale_ == 1.0f) scaledScene_.reset();
}

bool GlDevice::BindScaledScene(const ViewSetup& view, bool& clearedWhole) {
  if (sceneScale_ >= 1.0f || sceneResolved_) return false;
  sceneWidth_ = std::max(1, static_cast<int>(std::lround(screenWidth_ * sceneScale_)));
  sceneHeight_ = std::max(1, static_cast<int>(std::lround(screenHeight_ * sceneScale_)));
  if (!scaledScene_) scaledScene_ = std::make_unique<GpuTarget>();
  if (!scaledScene_->framebuffer || scaledScene_->width != sceneWidth_ || scaledScene_->height != sceneHeight_) {
    if (!AllocateTarget(*scaledScene_, sceneWidth_, sceneHeight_)) {
      Log::Error("Scaled scene target incomplete: drawing at full size");
      scaledScene_.reset();
      sceneScale_ = 1.0f;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaledScene_->framebuffer);
  if (!sceneInTarget_) {
    sceneInTarget_ = true;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    glDepthMask(GL_TRUE);
    const Color colour = view.clearFlags == CameraClearFlags::SolidColor ? view.clearColor : Color(0, 0, 0, 1);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    clearedWhole = true;
  }
  return true;
}

void GlDevice::ResolveScaledScene() {
  // One bilinear stretch of the small picture over the whole screen; the
  // screen's depth is cleared for whatever draws on top.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledScene_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, originX_, originY_, originX_ + screenWidth_,
                    originY_ + screenHeight_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(originX_, originY_, screenWidth_, screenHeight_);
  ClearDepthIn(PixelRect{originX_, originY_, screenWidth_, screenHeight_});
  sceneResolved_ = true;
  screenCleared_ = true;
}

void GlDevice::ClearScreenOnce(const ViewSetup& view) {
  // The screen is cleared once a frame, whole, by its first view: a full
  // clear is cheaper than a scissored one, and later views clear only what they ask.
  const Color colour = view.clearFlags == CameraClearFlags::SolidColor ? view.clearColor : Color(0, 0, 0, 1);
  glViewport(originX_, originY_, screenWidth_, screenHeight_);
  // Within the screen only where bars surround it (already cleared black).
  if (Boxed()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(originX_, originY_, screenWidth_, screenHeight_);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDepthMask(GL_TRUE);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  screenCleared_ = true;
}

void GlDevice::FlushScreenClear() {
  if (!screenClearDeferred_ || capturingStill_) return;
  screenClearDeferred_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ClearScreenOnce(deferredClear_);
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void GlDevice::ClearStaleDepth() {
  depthStale_ = false;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlDevice::ClearPendingDepth() {
  depthClearPending_ = false;
  if (pendingClear_.x <= originX_ && pendingClear_.y <= originY_ && pendingClear_.width >= screenWidth_ &&
      pendingClear_.height >= screenHeight_)
    depthStale_ = false;
  ClearDepthIn(pendingClear_);
}

void GlDevice::ClearDepthIn(const PixelRect& windowRect) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(windowRect.x, windowRect.y, windowRect.width, windowRect.height);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void GlDevice::BeginView(const ViewSetup& view, const LightingSetup& lighting) {
  depthClearPending_ = false;
  view_ = view;
  lighting_ = lighting;
  lightSet_ = LightSetOf(lighting);
  viewProjection_ = view.projection * view.view;
  const Mat4 cameraToWorld = glm::inverse(view.view);
  viewDirection_ = glm::normalize(Vec3(cameraToWorld * Vec4(0.0f, 0.0f, 1.0f, 0.0f)));
  orthographicView_ = view.projection[3][3] == 1.0f;
  bool firstOnScreen = false;
  float scaleX = 1.0f, scaleY = 1.0f;
  int offsetX = 0, offsetY = 0;
  const bool coversScreen = view.x == 0 && view.y == 0 && view.width == screenWidth_ && view.height == screenHeight_;
  // Nothing has been drawn since a held-back clear (any draw makes it), so
  // a later view that clears the whole screen itself takes its place: a
  // backdrop camera that shows nothing then costs no clear of its own.
  const bool replacesHeldClear = screenClearDeferred_ && !view.target && !view.overlay && coversScreen &&
                                 view.clearFlags == CameraClearFlags::SolidColor;
  if (!replacesHeldClear) FlushScreenClear();
  inStillView_ = false;
  if (view.target) {
    GpuTarget& target = TargetFor(*view.target);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  } else if (!view.overlay && BindScaledScene(view, firstOnScreen)) {
    scaleX = static_cast<float>(sceneWidth_) / static_cast<float>(screenWidth_);
    scaleY = static_cast<float>(sceneHeight_) / static_cast<float>(screenHeight_);
  } else {
    if (sceneInTarget_ && !sceneResolved_) ResolveScaledScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (replacesHeldClear) {
      deferredClear_ = view;
      firstOnScreen = true;
    } else if (!screenCleared_) {
      // A view that may copy the still picture over the whole screen clears
      // at its first draw: after the copy only depth is left to clear, and
      // only where something moves.
      if (CanKeepStill() && !Boxed() && coversScreen && view.clearFlags == CameraClearFlags::SolidColor) {
        screenClearDeferred_ = true;
        deferredClear_ = view;
        screenCleared_ = true;
      } else {
        ClearScreenOnce(view);
      }
      firstOnScreen = true;
    }
    offsetX = originX_;
    offsetY = originY_;
  }
  const int x = offsetX + static_cast<int>(std::lround(view.x * scaleX));
  const int y = offsetY + static_cast<int>(std::lround(view.y * scaleY));
  const int width = std::max(1, static_cast<int>(std::lround(view.width * scaleX)));
  const int height = std::max(1, static_cast<int>(std::lround(view.height * scaleY)));
  glViewport(x, y, width, height);
  viewport_ = PixelRect{x, y, width, height};
  if (view.clearFlags == CameraClearFlags::Nothing || (firstOnScreen && coversScreen)) return;
  if (view.clearFlags == CameraClearFlags::Depth) {
    // Cleared at the view's first draw that uses depth: a camera of popups
    // that shows nothing most frames then costs nothing.
    depthClearPending_ = true;
    pendingClear_ = PixelRect{x, y, width, height};
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glDepthMask(GL_TRUE);
  GLbitfield mask = GL_DEPTH_BUFFER_BIT;
  if (view.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
}

// The clears a draw waits for: the screen's held-back clear, and the depth
// its view still owes when the draw tests or writes depth.
void GlDevice::PrepareToDraw(bool usesDepth) {
  FlushScreenClear();
  if (!usesDepth) return;
  if (depthClearPending_) ClearPendingDepth();
  if (depthStale_ && !inStillView_) ClearStaleDepth();
}

void GlDevice::ApplyState(const Material& material, const Mat4& model) {
  if (material.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(material.depthWrite ? GL_TRUE : GL_FALSE);
  switch (material.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
  ApplyCulling(material, model);
}

void GlDevice::ApplyCulling(const Material& material, const Mat4& model) {
  if (!material.cullBackFaces) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed, so a triangle wound counter-clockwise about
  // its normal shows clockwise on screen; the still picture is taken upside
  // down, and a mirroring pose (a negative scale), each turn that over again.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  glFrontFace(capturingStill_ == mirrored ? GL_CW : GL_CCW);
}

void GlDevice::Draw(const DrawCommand& command) {
  if (!command.mesh || !command.material || command.mesh->indices.empty()) return;
  const Material& material = *command.material;
  PrepareToDraw(material.depthTest || material.depthWrite);
  const Lighting lighting = !material.lit ? Lighting::None : material.perPixelLighting ? Lighting::Pixel : Lighting::Vertex;
  const bool textured = command.renderTexture || material.mainTexture;
  // Every variant falls back to the UI's program; without it nothing draws.
  if (!UiProgramReady()) return;
  const int variant = ProgramVariant(lighting, textured);
  const Program& program = lighting == Lighting::None ? ProgramFor(variant) : LitProgramFor(variant);
  GpuMesh& mesh = UploadMesh(*command.mesh);
  ApplyState(material, command.model);
  glUseProgram(program.id);
  glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(command.model));
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(command.model)));
  glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform2fv(program.uvScale, 1, glm::value_ptr(material.mainTextureScale));
  // A veil folded into the view scales every term of the colour written.
  const float veil = view_.colourScale;
  const Color color = material.color * command.tint * Color(veil, veil, veil, 1.0f);
  glUniform4fv(program.color, 1, glm::value_ptr(color));
  if (textured) {
    glActiveTexture(GL_TEXTURE0);
    if (command.renderTexture) {
      glBindTexture(GL_TEXTURE_2D, TargetFor(*command.renderTexture).colour);
    } else {
      glBindTexture(GL_TEXTURE_2D, TextureFor(material.mainTexture.get()));
    }
    glUniform1i(program.texture, 0);
  }
  if (material.lit) {
    glUniform3fv(program.ambient, 1, glm::value_ptr(Vec3(lighting_.ambient)));
    glUniform1i(program.lightCount, lighting_.lightCount);
    Vec4 positions[kMaxLightsPerView];
    Vec3 colours[kMaxLightsPerView];
    float ranges[kMaxLightsPerView];
    for (int i = 0; i < kMaxLightsPerView; ++i) {
      positions[i] = lighting_.lights[i].position;
      colours[i] = Vec3(lighting_.lights[i].color);
      ranges[i] = lighting_.lights[i].range;
    }
    glUniform4fv(program.lightPosition, kMaxLightsPerView, glm::value_ptr(positions[0]));
    glUniform3fv(program.lightColor, kMaxLightsPerView, glm::value_ptr(colours[0]));
    glUniform1fv(program.lightRange, kMaxLightsPerView, ranges);
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(view_.cameraPosition));
    glUniform3fv(program.viewDirection, 1, glm::value_ptr(viewDirection_));
    glUniform1f(program.orthographic, orthographicView_ ? 1.0f : 0.0f);
    glUniform1f(program.specular, material.specular * veil);
    glUniform1f(program.shininess, material.shininess);
  }
  glUniform3fv(program.emission, 1, glm::value_ptr(Vec3(material.emission) * veil));
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

bool GlDevice::CanKeepStill() const { return keepStill_ && !multisampled_ && sceneScale_ >= 1.0f; }

void GlDevice::BeginStill(const ViewSetup& view) {
  stillValid_ = false;
  // This frame's draws go to the screen as they come when it fails; no more pictures.
  bool fresh = false;
  if (!ScreenPictureReady(still_, keepStill_, "Still picture target incomplete: drawing every mesh every frame", fresh))
    return;
  glBindFramebuffer(GL_FRAMEBUFFER, still_->framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glViewport(view.x, view.y, view.width, view.height);
  glDepthMask(GL_TRUE);
  glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Taken upside down and flipped back by the copy: Mesa keeps window
  // pictures top row first, so only then is the copy a plain memory copy
  // rather than a textured draw (a whole layer's cost on llvmpipe).
  viewProjection_ = UpsideDown() * viewProjection_;
  stillValid_ = true;
  capturingStill_ = true;
}

void GlDevice::EndStill() {
  capturingStill_ = false;
  viewProjection_ = view_.projection * view_.view;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The view's place in the window, which is offset where bars box the game.
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void GlDevice::DrawStill(const PixelRect& depthNeeded) {
  if (!stillValid_ || !still_) {
    FlushScreenClear();
    return;
  }
  // Same size, same format, no scaling: a software rasteriser copies the
  // rows as memory instead of shading every pixel.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The picture holds the game's screen alone; in the window it lies where
  // the view does (inside the bars of a boxed window).
  const PixelRect& to = viewport_;
  glBlitFramebuffer(view_.x, view_.y, view_.x + view_.width, view_.y + view_.height, to.x, to.y + to.height,
                    to.x + to.width, to.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  inStillView_ = true;
  if (!screenClearDeferred_) return;
  // The copy painted every pixel of the screen. Of the depth, this view
  // uses only what lies under the moving things; the rest is cleared if a
  // later view asks for it.
  screenClearDeferred_ = false;
  depthStale_ = true;
  if (depthNeeded.empty()) return;
  ClearDepthIn(InViewport(depthNeeded));
}

bool GlDevice::ScreenPictureReady(std::unique_ptr<GpuTarget>& target, bool& keep, const char* failure, bool& fresh) {
  if (!target) target = std::make_unique<GpuTarget>();
  if (target->framebuffer && target->width == screenWidth_ && target->height == screenHeight_) return true;
  // In the window's own byte order where the driver offers it, so that the
  // copy needs no conversion.
  if (!AllocateTarget(*target, screenWidth_, screenHeight_, picturesInBgra_)) {
    Log::Error(failure);
    target.reset();
    keep = false;
    return false;
  }
  fresh = true;
  return true;
}

PixelRect GlDevice::InViewport(const PixelRect& rect) const {
  return PixelRect{viewport_.x + rect.x, viewport_.y + rect.y, rect.width, rect.height};
}

bool GlDevice::CanKeepUiPicture() const { return keepUiPicture_ && !multisampled_; }

bool GlDevice::BeginUiPicture(const ViewSetup& view) {
  if (!CanKeepUiPicture()) return false;
  bool fresh = false;
  if (!ScreenPictureReady(uiPicture_, keepUiPicture_, "UI picture target incomplete: drawing the UI every frame", fresh))
    return false;
  if (fresh) {
    // Copied pixel for pixel.
    glBindTexture(GL_TEXTURE_2D, uiPicture_->colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, uiPicture_->framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth_, screenHeight_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  view_ = view;
  // Upside down, as the still picture, so that its opaque parts copy as plain memory.
  viewProjection_ = UpsideDown() * view.projection * view.view;
  uiPictureViewProjection_ = viewProjection_;
  return true;
}

void GlDevice::EndUiPicture() {
  viewProjection_ = view_.projection * view_.view;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void GlDevice::DrawUiPicture(const Mesh& tiles, const std::vector<PixelRect>& opaque) {
  if (!uiPicture_) return;
  // Where it is opaque the picture replaces what is under it: rows copied as
  // memory (it is kept upside down, as the window is).
  glDisable(GL_SCISSOR_TEST);
  CopyUiPictureRects(opaque, 0);
  BlendUiPictureTiles(tiles, viewProjection_);
}

void GlDevice::CopyUiPictureRects(const std::vector<PixelRect>& rects, unsigned framebuffer) {
  if (rects.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, uiPicture_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  for (const PixelRect& r : rects) {
    const int top = screenHeight_ - r.y - r.height;
    if (framebuffer == 0) {
      // Flipped into the window, where the game's screen lies in it.
      glBlitFramebuffer(r.x, top, r.x + r.width, top + r.height, originX_ + r.x, originY_ + r.y + r.height,
                        originX_ + r.x + r.width, originY_ + r.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
      // Into another picture of the game's screen kept upside down: row for row.
      glBlitFramebuffer(r.x, top, r.x + r.width, top + r.height, r.x, top, r.x + r.width, top + r.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlDevice::LayUiPictureInStill(const Mesh& tiles, const std::vector<PixelRect>& opaque) {
  if (!capturingStill_ || !uiPicture_ || !still_) return false;
  // Blended first, with the scenery's draws: a copy ends the rasteriser's
  // pass over the picture. The tiles and the opaque rectangles never meet.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth_, screenHeight_);
  BlendUiPictureTiles(tiles, uiPictureViewProjection_);
  CopyUiPictureRects(opaque, still_->framebuffer);
  return true;
}

void GlDevice::BlendUiPictureTiles(const Mesh& tiles, const Mat4& viewProjection) {
  if (tiles.indices.empty()) return;
  // The picture holds colours already multiplied by their coverage.
  const Program& program = ProgramFor(ProgramVariant(Lighting::None, true));
  GpuMesh& mesh = UploadMesh(tiles);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.id);
  const Mat4 identity(1.0f);
  glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform2f(program.uvScale, 1.0f, 1.0f);
  glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, uiPicture_->colour);
  glUniform1i(program.texture, 0);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlDevice::DrawDepth(const DrawCommand& command, const PixelRect& clip) {
  if (!command.mesh || command.mesh->indices.empty() || clip.empty()) return;
  if (!depthOnly_) {
    depthOnly_ = std::make_unique<Program>();
    if (!depthOnly_->Build(kDepthVertexSource, kDepthFragmentSource)) {
      depthOnly_.reset();
      return;
    }
  }
  PrepareToDraw(true);
  GpuMesh& mesh = UploadMesh(*command.mesh);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (command.material) ApplyCulling(*command.material, command.model);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(depthOnly_->id);
  glUniformMatrix4fv(depthOnly_->model, 1, GL_FALSE, glm::value_ptr(command.model));
  glUniformMatrix4fv(depthOnly_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const PixelRect inWindow = InViewport(clip);
  glEnable(GL_SCISSOR_TEST);
  glScissor(inWindow.x, inWindow.y, inWindow.width, inWindow.height);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlDevice::EndFrame() {
  FlushScreenClear();
  if (sceneInTarget_ && !sceneResolved_) ResolveScaledScene();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!screenCleared_) ClearScreenOnce(ViewSetup{});
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // One compile a frame at most: a view's own lighting first, else the warm-up.
  if (queuedLightPrograms_ > 0) {
    BuildOneQueuedLightProgram();
  } else if (frame_ >= 2) {
    WarmUpOneProgram();
  }
  if (frame_ % 60 == 0) ForgetUnused();
}

GlDevice::GpuMesh& GlDevice::UploadMesh(const Mesh& mesh) {
  std::unique_ptr<GpuMesh>& slot = meshes_[mesh.id()];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
  }
  GpuMesh& gpu = *slot;
  gpu.lastUsed = frame_;
  if (gpu.version != mesh.version()) {
    gpu.version = mesh.version();
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const size_t vertexBytes = mesh.vertices.size() * sizeof(Vertex);
    const size_t indexBytes = mesh.indices.size() * sizeof(uint32_t);
    // Dynamic meshes (trails, text) are rewritten in place while they fit.
    if (vertexBytes > gpu.vertexCapacity) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), mesh.vertices.data(), GL_DYNAMIC_DRAW);
      gpu.vertexCapacity = vertexBytes;
    } else if (vertexBytes > 0) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh.vertices.data());
    }
    if (indexBytes > gpu.indexCapacity) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data(), GL_DYNAMIC_DRAW);
      gpu.indexCapacity = indexBytes;
    } else if (indexBytes > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data());
    }
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
  }
  return gpu;
}

unsigned GlDevice::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture_;
  std::unique_ptr<GpuTexture>& slot = textures_[texture->id()];
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    glGenTextures(1, &slot->id);
  }
  slot->lastUsed = frame_;
  if (slot->version != texture->version()) {
    slot->version = texture->version();
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A 16-bit texture's levels pass through here; held only while it uploads.
    std::vector<uint16_t> packed;
    UploadLevel(0, texture->width(), texture->height(), texture->pixels().data(), texture->storage, packed);
    const bool mipmaps = texture->filterMode == FilterMode::Trilinear || texture->filterMode == FilterMode::Mipmapped;
    if (mipmaps) {
      UploadMipLevels(texture->width(), texture->height(), texture->pixels().data(), texture->storage, mipScratch_,
                      packed);
    }
    GLint minFilter = GL_LINEAR;
    if (texture->filterMode == FilterMode::Point) minFilter = GL_NEAREST;
    if (texture->filterMode == FilterMode::Mipmapped) minFilter = GL_LINEAR_MIPMAP_NEAREST;
    if (texture->filterMode == FilterMode::Trilinear) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return slot->id;
}

GlDevice::GpuTarget& GlDevice::TargetFor(const RenderTexture& texture) {
  std::unique_ptr<GpuTarget>& slot = targets_[texture.id()];
  if (!slot) slot = std::make_unique<GpuTarget>();
  GpuTarget& target = *slot;
  target.lastUsed = frame_;
  if (target.framebuffer && target.width == texture.width() && target.height == texture.height()) return target;
  if (!AllocateTarget(target, texture.width(), texture.height())) {
    Log::Error("Render target incomplete: " + texture.name());
  }
  return target;
}

bool GlDevice::AllocateTarget(GpuTarget& target, int width, int height, bool bgra) {
  target.Release();
  target.width = width;
  target.height = height;
  glGenTextures(1, &target.colour);
  glBindTexture(GL_TEXTURE_2D, target.colour);
  if (bgra) {
    glTexImage2D(GL_TEXTURE_2D, 0, kBgraExt, target.width, target.height, 0, kBgraExt, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void GlDevice::ForgetUnused() {
  const auto prune = [this](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      it = frame_ - it->second->lastUsed > kUnusedFrames ? cache.erase(it) : std::next(it);
    }
  };
  prune(meshes_);
  prune(textures_);
  prune(targets_);
}

bool GlDevice::PicturesInBgra() const { return picturesInBgra_; }

bool GlDevice::ClearForPicture(int width, int height, const Color& background) {
  if (multisampled_ || sceneScale_ < 1.0f) return false;
  screenWidth_ = width;
  screenHeight_ = height;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (Boxed()) {
    glViewport(0, 0, windowWidth_, windowHeight_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(originX_, originY_, width, height);
  }
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // The first clear of a window is its memory's first touch: on a software
  // rasteriser far dearer than the copy after it, and worth starting now.
  glFlush();
  return true;
}

bool GlDevice::ShowPicture(const PixelRect& region, const std::vector<uint8_t>& pixels, bool bgra) {
  if (pixels.size() < static_cast<size_t>(std::max(0, region.width)) * static_cast<size_t>(std::max(0, region.height)) * 4) {
    return false;
  }
  if (region.empty()) return true;
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLenum format = bgra ? kBgraExt : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, bgra ? kBgraExt : GL_RGBA8, region.width, region.height, 0, format, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // The picture's rows are top first, so it is copied upside down: Mesa
    // keeps the window top row first too, which makes the copy a plain
    // memory copy (as for the still picture).
    const int x = originX_ + region.x, y = originY_ + region.y;
    glBlitFramebuffer(0, 0, region.width, region.height, x, y + region.height, x + region.width, y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return complete;
}

std::vector<uint8_t> GlDevice::ReadScreen(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace engine::gl
