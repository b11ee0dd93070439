#pragma once
// The result window's table of the match's figures for both sides.

namespace engine {
class Transform;
}

namespace Ovrant::Darts::GameLogic::UI {
class ResultUIScene;
}

namespace Ovrant::Darts::Content::Windows {

// Builds the table on the window and wires it into the result window.
void BuildResultMatchStats(GameLogic::UI::ResultUIScene& result, engine::Transform* window);

}  // namespace Ovrant::Darts::Content::Windows
