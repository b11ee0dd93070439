#pragma once
// The rating prompt's window scene ("_Scenes/UIScene/CommentUIScene").

namespace Ovrant::Darts::Content::Windows {

void RegisterCommentWindowScene();

}  // namespace Ovrant::Darts::Content::Windows
