#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_syswm.h>

#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "engine/backend/sdl/MixerAudio.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr double kTargetFrame = 1.0 / 60.0;
constexpr float kMaxFrameDelta = 0.1f;  // a stall (dragging the window, a debugger) is not a leap in game time

// SDL_image keeps its decoders loaded between IMG_Init and IMG_Quit; the
// window and the offscreen renderer may both hold it.
int g_imageUsers = 0;
void AcquireImage() {
  if (g_imageUsers++ == 0) IMG_Init(IMG_INIT_PNG);
}
void ReleaseImage() {
  if (--g_imageUsers == 0) IMG_Quit();
}

// Milliseconds since the process was started (the kernel's record, in clock
// ticks of usually 10 ms), or -1 when it cannot be read. This counts what
// happens before main: loading the shared libraries.
long long MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The command name (field 2) is in parentheses and may hold spaces.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  // Fields 3 to 21, then the start time (field 22).
  for (int i = 3; i <= 22; ++i) {
    if (!(rest >> field)) return -1;
    if (i == 22 && std::from_chars(field.data(), field.data() + field.size(), startTicks).ec != std::errc{}) return -1;
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double started = static_cast<double>(startTicks) / static_cast<double>(ticks);
  const double at = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return static_cast<long long>((at - started) * 1000.0 + 0.5);
}

// Writes the renderer's current picture (what it shows) as a PNG.
bool WritePng(SDL_Renderer* r, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("cannot read the picture: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    error = std::string("out of memory for the screenshot: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
  if (!ok) error = std::string("cannot read the picture back: ") + SDL_GetError();
  if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

std::optional<KeyCode> KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return std::nullopt;
  }
}

class SdlWindowBackend : public Backend {
 public:
  SdlWindowBackend(SDL_Window* w, SDL_Renderer* r, const WindowOptions& o, SteadyClock::time_point opened)
      : opened_(opened), window_(w), renderer_(r), audio_(o.assetDir, o.sound), pace_(o.paceFrames) {
    AcquireImage();
    scene_ = std::make_unique<sdl::SceneRenderer>(r, o);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string(info.name) == "software";
    if (software_) stretched_ = std::make_unique<sdl::StretchCache>(r);
  }
  ~SdlWindowBackend() override {
    DropCache();
    stretched_.reset();
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    ReleaseImage();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL lets it unload its drivers and system bus links.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  bool PollFrame(InputState& s) override {
    s.pointerDown = s.pointerUp = false;
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) s.keyDown[k] = s.keyUp[k] = false;
    s.typed.clear();
    {
      // The shape of the screen the scene is laid out on follows the
      // output's; a pointer held through a turn keeps the last position
      // until it moves.
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      s.screenWidth = ReferenceWidthFor(ow, oh);
    }
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
          // The window system may have lost what the window showed, or the
          // picture has a new size: draw the next frame whatever it holds.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
              e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            redraw_ = true;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          redraw_ = true;
          cacheValid_ = false;  // what the kept picture held is lost
          if (stretched_) stretched_->Clear();  // and what the scaled pictures held
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
          s.pointerDown = s.pointerHeld = true;
          s.touch = false;
          s.pointerPosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
          if (s.pointerHeld) s.pointerUp = true;
          s.pointerHeld = false;
          s.pointerPosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
          s.pointerPosition = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          break;
        case SDL_FINGERDOWN:
          if (fingerActive_) break;  // the first finger is the pointer
          fingerActive_ = true;
          finger_ = e.tfinger.fingerId;
          s.pointerDown = s.pointerHeld = s.touch = true;
          s.pointerPosition = FromFinger(e.tfinger.x, e.tfinger.y);
          break;
        case SDL_FINGERMOTION:
          if (fingerActive_ && e.tfinger.fingerId == finger_) s.pointerPosition = FromFinger(e.tfinger.x, e.tfinger.y);
          break;
        case SDL_FINGERUP:
          if (!fingerActive_ || e.tfinger.fingerId != finger_) break;
          fingerActive_ = false;
          s.pointerUp = true;
          s.pointerHeld = false;
          s.pointerPosition = FromFinger(e.tfinger.x, e.tfinger.y);
          break;
        case SDL_KEYDOWN:
          if (auto k = KeyOf(e.key.keysym.sym)) {
            const int i = static_cast<int>(*k);
            // Held Backspace keeps deleting; other keys act once per press.
            if (!e.key.repeat || *k == KeyCode::Backspace) s.keyDown[i] = true;
            s.keyHeld[i] = true;
          }
          break;
        case SDL_KEYUP:
          if (auto k = KeyOf(e.key.keysym.sym)) {
            const int i = static_cast<int>(*k);
            s.keyUp[i] = true;
            s.keyHeld[i] = false;
          }
          break;
        case SDL_TEXTINPUT:
          s.typed += e.text.text;
          break;
        default:
          break;
      }
    }
    return !quit;
  }

  // Where no vsync holds the loop back (a virtual display, a software
  // renderer) every drawn frame costs its full price, so a frame equal to
  // the one on screen is not drawn again, and a window nobody can see is not
  // drawn at all.
  void Render(Scene& scene) override {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
      redraw_ = true;
      return;
    }
    scene_->Prepare(scene);
    if (!redraw_ && scene_->frame() == shown_) return;
    SDL_Rect changed{};
    if (DrawFrame(changed)) {
      // The software renderer draws into the window's own pixels, which
      // hold the frame before: only the part that changed goes to the
      // screen.
      SDL_RenderFlush(renderer_);
      if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    } else {
      SDL_RenderPresent(renderer_);
    }
    shown_ = scene_->frame();
    redraw_ = false;
    if (++presented_ == 1) {
      const auto sinceOpen = std::chrono::duration<double, std::milli>(SteadyClock::now() - opened_).count();
      Log::Info("first frame shown " + std::to_string(MillisecondsSinceProcessStart()) +
                " ms after the process started (" + std::to_string(std::lround(sinceOpen)) +
                " ms after the window backend)");
    }
  }

  bool SaveScreenshot(Scene& scene, const std::string& path, std::string& error) override {
    scene_->Draw(scene);
    return WritePng(renderer_, path, error);
  }

  AudioDevice& Audio() override { return audio_; }

  float NextFrameDelta() override {
    auto now = SteadyClock::now();
    if (!started_) {
      started_ = true;
      last_ = now;
      return static_cast<float>(kTargetFrame);
    }
    // Vsync usually paces the loop already; when it does not (software
    // renderer, a compositor that ignores it) sleep to the frame's deadline.
    const auto deadline = last_ + std::chrono::duration_cast<SteadyClock::duration>(
                                      std::chrono::duration<double>(kTargetFrame));
    if (pace_ && now + std::chrono::microseconds(500) < deadline) {
      std::this_thread::sleep_until(deadline);
      now = SteadyClock::now();
    }
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.f, kMaxFrameDelta);
  }

  bool IsHeadless() const override { return false; }
  long long presented() const { return presented_; }

 private:
  // Most frames change a small part of the screen (a swipe's line, a
  // letter, a label) over what stays (the background, the board, the
  // buttons). The window's picture is kept in a texture; a frame redraws,
  // in a second texture, only what touches the part that changed, copies
  // that part into the kept picture and shows it: the same pixels as
  // drawing everything. True when only `changed` of the window's pixels
  // were drawn again (the rest shows the frame before).
  bool DrawFrame(SDL_Rect& changed) {
    const sdl::DrawList& f = scene_->frame();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (!EnsureCache(ow, oh)) {
      scene_->Submit();
      return false;
    }
    SDL_Rect area{};
    const bool part = cacheValid_ && !redraw_ && f.Damage(shown_, area);
    const SDL_Rect whole{0, 0, ow, oh};
    if (part && !SDL_IntersectRect(&area, &whole, &area)) area = {0, 0, 0, 0};
    bool ok = true;
    if (!part) {
      ok = SDL_SetRenderTarget(renderer_, cache_) == 0;
      if (ok) f.Submit(renderer_, stretched_.get());
    } else if (area.w > 0 && area.h > 0) {
      ok = SDL_SetRenderTarget(renderer_, scratch_) == 0;
      if (ok) f.SubmitArea(renderer_, area, stretched_.get());
      ok = ok && SDL_SetRenderTarget(renderer_, cache_) == 0;
      if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, scratch_, &area, &area);
      }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    cacheValid_ = ok;
    bool only = false;
    if (ok && part && software_) {
      if (area.w > 0 && area.h > 0) SDL_RenderCopy(renderer_, cache_, &area, &area);
      changed = area;
      only = true;
    } else if (ok) {
      SDL_RenderCopy(renderer_, cache_, nullptr, nullptr);
    } else {
      Log::Info(std::string("cannot draw into the kept picture (") + SDL_GetError() + "); every frame is drawn whole");
      noCache_ = true;
      f.Submit(renderer_);
    }
    // Scaled pictures up to four screens' worth: the screen's own and those
    // of the pages about to slide in.
    if (stretched_) stretched_->EndFrame(4LL * ow * oh);
    scene_->text().Trim();
    return only;
  }

  // The kept picture, the size of the output; false when the renderer
  // cannot draw into a texture (then every frame is drawn whole).
  bool EnsureCache(int w, int h) {
    if (noCache_ || w <= 0 || h <= 0) return false;
    if (cache_ && cacheW_ == w && cacheH_ == h) return true;
    DropCache();
    SDL_RendererInfo info{};
    // The window's own pixel format: drawing into the copy blends exactly as
    // drawing into the window does.
    Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (SDL_ISPIXELFORMAT_INDEXED(format) || format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
      cache_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
      scratch_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (!cache_ || !scratch_) {
      DropCache();
      noCache_ = true;
      Log::Info("the renderer cannot keep a drawn picture; every frame is drawn whole");
      return false;
    }
    for (SDL_Texture* t : {cache_, scratch_}) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    cacheW_ = w;
    cacheH_ = h;
    return true;
  }
  void DropCache() {
    if (cache_) SDL_DestroyTexture(cache_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    cache_ = scratch_ = nullptr;
    cacheValid_ = false;
  }

  Vec3 FromWindow(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // High-density screens have more output pixels than window points.
    const float sx = static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    return sdl::SceneRenderer::ToReference(x * sx, y * sy, ow, oh);
  }
  Vec3 FromFinger(float nx, float ny) const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return sdl::SceneRenderer::ToReference(nx * static_cast<float>(ow), ny * static_cast<float>(oh), ow, oh);
  }

  SteadyClock::time_point opened_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  sdl::MixerAudio audio_;
  bool pace_;
  std::unique_ptr<sdl::SceneRenderer> scene_;
  bool software_ = false;
  std::unique_ptr<sdl::StretchCache> stretched_;  // the software renderer's scaled pictures
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
  sdl::DrawList shown_;  // what the window shows
  SDL_Texture* cache_ = nullptr;    // what the window shows (shown_), kept
  SDL_Texture* scratch_ = nullptr;  // where a changed part is drawn again
  int cacheW_ = 0, cacheH_ = 0;
  bool cacheValid_ = false;
  bool noCache_ = false;
  bool redraw_ = true;
  long long presented_ = 0;
  bool started_ = false;
  SteadyClock::time_point last_{};
};

// A software renderer drawing into a surface: needs no display at all.
struct Offscreen {
  WindowOptions options;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::SceneRenderer> scene;
  bool image = false;

  ~Offscreen() {
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (image) ReleaseImage();
  }
  bool Ready(int w, int h, std::string& error) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (scene && surface && surface->w == w && surface->h == h) return true;
    // A new size: the pictures are loaded again for the new renderer.
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
    if (!image) AcquireImage();
    image = true;
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      error = std::string("cannot start the offscreen renderer: ") + SDL_GetError();
      return false;
    }
    scene = std::make_unique<sdl::SceneRenderer>(renderer, options);
    return true;
  }
};

// An X server that offers no direct rendering (a virtual or remote display)
// has only a software OpenGL behind it: slower to start (it loads a
// compiler) and slower to draw this game than SDL's own software renderer.
// The driver extensions are asked for through the X library SDL has
// already loaded.
bool NoGraphicsHardware(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return false;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool none = false;
  if (query) {
    none = true;
    int op = 0, event = 0, error = 0;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX", "ATIFGLEXTENSION"})
      if (query(wm.info.x11.display, ext, &op, &event, &error)) none = false;
  }
  SDL_UnloadObject(x11);
  return none;
#else
  (void)w;  // no X server here (the browser, another window system)
  return false;
#endif
}

// Xlib turns the window title into the window manager's UTF-8 property
// through the character type of the C library's locale; in the default "C"
// locale letters beyond its table are silently dropped (the final "ک" of
// the game's name among them). Only the character type changes: numbers
// keep being read and written with a point.
void UseUtf8CharacterType() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::string(codeset) == "UTF-8") return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
    Log::Warning("no UTF-8 locale (C.UTF-8); the window title may lose letters");
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error) {
  const auto opened = SteadyClock::now();
  UseUtf8CharacterType();
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = "no display available";
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return nullptr;
  }
  // With no display server SDL settles for a driver that shows nothing; a
  // window nobody can see is no window, unless that driver was asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    error = "no display available";
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, 90, 160);
  SDL_Renderer* r = nullptr;
  const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!askedRenderer && NoGraphicsHardware(w)) {
    Log::Info("the display has no graphics hardware behind it; drawing in software");
  } else {
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) Log::Info(std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
  }
  if (!r) {
    // The software renderer draws straight into the window's pixels; left
    // to itself SDL would put them through an OpenGL texture, which on a
    // display without hardware means loading a software OpenGL first.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::make_unique<SdlWindowBackend>(w, r, options, opened);
}

long long FramesShown(const Backend& backend) {
  const auto* window = dynamic_cast<const SdlWindowBackend*>(&backend);
  return window ? window->presented() : 0;
}

NullBackend::Screenshotter CreateOffscreenScreenshotter(const WindowOptions& options) {
  auto state = std::make_shared<Offscreen>();
  state->options = options;
  // Nothing starts until the first screenshot: most headless runs take none.
  return [state](Scene& scene, int width, int height, const std::string& path, std::string& error) {
    if (!state->Ready(width, height, error)) return false;
    state->scene->Draw(scene);
    return WritePng(state->renderer, path, error);
  };
}

}  // namespace engine
