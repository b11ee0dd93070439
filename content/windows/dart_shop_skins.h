#pragma once
// The dart skins behind the configuration's resource paths: for every
// configured skin, the texture a dart wears ("Textures/Darts/...") and the
// picture of the shop's cell ("Textures/DartIcons/..."), both drawn from the
// same style so that the cell shows the dart the player gets.

#include "content/art/dart_art.h"
#include "darts/core/dart_configuration.h"

namespace Ovrant::Darts::Content::Windows {

// The look of the n-th skin of the list (0 is the default dart).
Art::DartSkinStyle DartSkinStyleAt(int index);

// A picture of a dart lying diagonally, tip at the bottom left.
engine::TexturePtr MakeDartIconTexture(const Art::DartSkinStyle& style, const char* name);

// Registers the texture and the icon of the default dart and of every listed
// skin under their paths. Safe to call again; the latest registration wins.
void RegisterDartSkinAssets(const GameLogic::Core::DartConfiguration& darts);

}  // namespace Ovrant::Darts::Content::Windows
