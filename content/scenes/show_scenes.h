#pragma once
// The two showcase scenes behind the menus: "_Scenes/ShowMainScene", the
// board in its room with a few darts in it, filmed by a camera that drifts
// through a handful of "Show" moves; and "_Scenes/ShopShowScene", the dart
// shop's turning preview dart, rendered into a texture for the shop window.

namespace Ovrant::Darts::Content {

// The preview's picture size, in pixels.
inline constexpr int kShopPreviewWidth = 768;
inline constexpr int kShopPreviewHeight = 384;

void RegisterShowcaseScenes();

}  // namespace Ovrant::Darts::Content
