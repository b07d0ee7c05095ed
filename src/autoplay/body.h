#pragma once
// The heights above a standing human's feet that the computer player looks from and at: the
// eye (the view and the shots leave from it) and the chest (what is aimed at, and what a body
// seen or a spot stood on is tested by).
constexpr float EYE = 1.9f;
constexpr float CHEST = 1.5f;
