#pragma once
// A walk through every screen of the game in the running main scene, for
// the layout checks at every screen shape and for the pictures in
// docs/screens. Each stop is reached from the one before it by the game's
// own operations (windows opened through the window manager, battles
// loaded by the game frame), then given time for its animations to end.

#include <functional>
#include <string>
#include <vector>

namespace Ovrant::Darts::Content::Windows {

class ScreenTour {
 public:
  // `frame` runs one frame of the game (1/60 s).
  explicit ScreenTour(std::function<void()> frame);

  // The stops in order: "loading", "main-menu", "mode-choice", ...
  static const std::vector<std::string>& StopNames();

  // Loads the main scene (the current runtime's) and goes to the first stop.
  bool Begin();
  // Goes on to the next stop; false when the game never got there (the
  // reason is in lastError()) or the tour is over.
  bool Next();
  // The stop on screen now.
  const std::string& current() const { return current_; }
  const std::string& lastError() const { return error_; }

 private:
  bool RunUntil(const std::function<bool()>& condition, int maxFrames, const char* what);
  void Settle(float seconds);
  bool Visit(const std::string& stop);

  std::function<void()> frame_;
  size_t next_ = 0;
  std::string current_;
  std::string error_;
};

}  // namespace Ovrant::Darts::Content::Windows
