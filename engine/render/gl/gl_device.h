#pragma once
// The GLES 3.0 render device. Needs a current GL context (the SDL backend or
// an offscreen one); nothing else in the engine touches GL.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"

namespace engine::gl {

class GlDevice : public RenderDevice {
 public:
  GlDevice();
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // Compiles the UI's shader; false (with the reason logged) when the context
  // cannot. The others are compiled when first needed, and so is the UI's
  // when `uiProgramNow` is false (a first frame drawn in memory needs none;
  // a context that cannot compile it then draws nothing, and says why).
  bool Initialise(bool uiProgramNow = true);

  void BeginFrame(int screenWidth, int screenHeight) override;
  void BeginView(const ViewSetup& view, const LightingSetup& lighting) override;
  void Draw(const DrawCommand& command) override;
  void EndFrame() override;

  bool CanKeepStill() const override;
  void BeginStill(const ViewSetup& view) override;
  void EndStill() override;
  void DrawStill(const PixelRect& depthNeeded) override;
  void DrawDepth(const DrawCommand& command, const PixelRect& clip) override;
  // On by default where it draws the same picture (no multisampling, the 3D
  // at full size); off draws every mesh every frame.
  void SetKeepStill(bool keep) { keepStill_ = keep; }
  // On by default: lit surfaces draw with a program made for their view's
  // lights (the same picture, cheaper per pixel); off, with the one for any lights.
  void SetSpecialisedLighting(bool on) { specialisedLighting_ = on; }
  // Programs made for a view's lights so far.
  int lightProgramsBuilt() const;
  bool CanKeepUiPicture() const override;
  bool BeginUiPicture(const ViewSetup& view) override;
  void EndUiPicture() override;
  void DrawUiPicture(const Mesh& tiles, const std::vector<PixelRect>& opaque) override;
  bool LayUiPictureInStill(const Mesh& tiles, const std::vector<PixelRect>& opaque) override;


  // Cameras drawing to the screen render at this fraction of its size and are
  // scaled up before the UI, which stays sharp at full size. 1 draws at full
  // size; below 1 trades sharpness for fill on a software rasteriser.
  void SetSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }

  // Where the game's screen lies in the window (pixels from its bottom-left)
  // when the window's shape does not suit the game: the bars around it are
  // cleared black each frame and every view is drawn inside it.
  void SetScreenPlacement(int x, int y, int windowWidth, int windowHeight);

  // The window is cleared whole at the start of every frame. A browser's
  // canvas needs it: WebGL clears its picture lazily, at the frame's first
  // draw, clear or read, and a copy into it is none of these, so the still
  // picture copied first would be wiped by the draw after it.
  void SetClearsWindowEachFrame(bool clears) { clearsWindowEachFrame_ = clears; }

  // Reads the window's pixels, bottom row first, RGBA.
  std::vector<uint8_t> ReadScreen(int width, int height) const;

  // A picture made in memory shown as the game's screen, in two steps and
  // with no shader. ClearForPicture clears the screen (`width` x `height`)
  // to `background` and sets the clear going at once, so that the GPU
  // clears while the CPU paints the picture; false, with nothing drawn,
  // where the window cannot take a picture (multisampled, the 3D scaled).
  // ShowPicture then copies `pixels` (the top row first) into `region` with
  // one upload and one copy.
  bool ClearForPicture(int width, int height, const Color& background);
  bool ShowPicture(const PixelRect& region, const std::vector<uint8_t>& pixels, bool bgra);
  // Pictures for ShowPicture in B, G, R, A order copy as plain memory.
  bool PicturesInBgra() const;

  struct GpuMesh;
  struct GpuTexture;
  struct GpuTarget;
  struct Program;

 private:
  // A rectangle of the current view's pixels in the window's (inside a boxed window's bars).
  PixelRect InViewport(const PixelRect& rect) const;
  // Blends the UI picture inside `tiles` over the bound target.
  void BlendUiPictureTiles(const Mesh& tiles, const Mat4& viewProjection);
  // Copies the UI picture inside `rects` (screen pixels) as memory: into the
  // window (framebuffer 0) or into another kept picture; leaves that bound.
  void CopyUiPictureRects(const std::vector<PixelRect>& rects, unsigned framebuffer);
  GpuMesh& UploadMesh(const Mesh& mesh);
  unsigned TextureFor(const Texture* texture);
  GpuTarget& TargetFor(const RenderTexture& target);
  static bool AllocateTarget(GpuTarget& target, int width, int height, bool bgra = false);
  void PrepareToDraw(bool usesDepth);
  void ApplyState(const Material& material, const Mat4& model);
  void ApplyCulling(const Material& material, const Mat4& model);
  void ForgetUnused();
  void ClearScreenOnce(const ViewSetup& view);
  // Bars surround the screen in its window.
  bool Boxed() const;
  // Depth cleared inside one rectangle of the window.
  void ClearDepthIn(const PixelRect& windowRect);
  // A screen-sized picture target, made or remade at the screen's size;
  // `fresh` when it was. On failure: one error line, `keep` off, false.
  bool ScreenPictureReady(std::unique_ptr<GpuTarget>& target, bool& keep, const char* failure, bool& fresh);
  bool BindScaledScene(const ViewSetup& view, bool& clearedWhole);
  void ResolveScaledScene();

  // Unlit, per-vertex and per-pixel lighting, each untextured and textured.
  static constexpr int kProgramVariants = 6;
  // The lit variants again, each made for one set of lights (how many, and
  // which of them are point lights): built for the sets views use, the
  // first time they do.
  static constexpr int kLitVariants = 4;
  static constexpr int kLightSets = (1 << (kMaxLightsPerView + 1)) - 1;
  enum class LightProgramState : uint8_t { None, Queued, Failed };
  const Program& LitProgramFor(int variant);
  void BuildLightProgram(int lit, int lightSet);
  void BuildOneQueuedLightProgram();
  std::unique_ptr<Program> lightPrograms_[kLitVariants][kLightSets];
  LightProgramState lightProgramStates_[kLitVariants][kLightSets] = {};
  int queuedLightPrograms_ = 0;
  int lightSet_ = 0;  // the current view's
  bool specialisedLighting_ = true;
  // Built at their first draw, or one a frame after the first frame (while
  // the logos show) so that the first frame waits only for its own.
  const Program& ProgramFor(int variant);
  std::unique_ptr<Program> MakeVariant(int variant, int lightSet);
  void BuildProgram(int variant);
  bool UiProgramReady();
  void WarmUpOneProgram();
  std::unique_ptr<Program> programs_[kProgramVariants];
  bool programFailed_[kProgramVariants] = {};
  std::unique_ptr<Program> depthOnly_;
  std::unique_ptr<GpuTarget> still_;
  std::unique_ptr<GpuTarget> uiPicture_;
  Mat4 uiPictureViewProjection_{1.0f};  // what the UI picture was drawn with
  bool keepUiPicture_ = true;

  bool keepStill_ = true;
  bool clearsWindowEachFrame_ = false;
  bool multisampled_ = false;
  bool picturesInBgra_ = false;  // the driver takes pictures in the window's BGRA order
  bool stillValid_ = false;
  void ClearPendingDepth();
  void FlushScreenClear();
  void ClearStaleDepth();
  bool depthClearPending_ = false;
  // The screen's clear, held back by a view that may cover it with the
  // still picture; the depth left from an earlier frame outside what that
  // view laid, cleared before any other view tests against it.
  bool screenClearDeferred_ = false;
  ViewSetup deferredClear_;
  bool depthStale_ = false;
  bool inStillView_ = false;
  bool capturingStill_ = false;
  PixelRect viewport_;
  PixelRect pendingClear_;
  unsigned whiteTexture_ = 0;
  std::vector<uint8_t> mipScratch_;  // the levels below a mipmapped texture's first, while it uploads
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuTarget>> targets_;
  ViewSetup view_;
  LightingSetup lighting_;
  Mat4 viewProjection_{1.0f};
  Vec3 viewDirection_{0.0f, 0.0f, 1.0f};
  bool orthographicView_ = false;
  long long frame_ = 0;
  int screenWidth_ = 1, screenHeight_ = 1;
  int originX_ = 0, originY_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;  // 0: the window is the screen
  bool screenCleared_ = false;
  float sceneScale_ = 1.0f;
  std::unique_ptr<GpuTarget> scaledScene_;
  int sceneWidth_ = 1, sceneHeight_ = 1;
  bool sceneInTarget_ = false;  // this frame's cameras went to scaledScene_
  bool sceneResolved_ = false;  // ...and it has been scaled onto the screen
  float viewScale_ = 1.0f;      // scale of the current view's viewport
};

}  // namespace engine::gl
