#pragma once
// Fills the world's feedback table (core/feedback.h) with the front end: the sounds are
// played, the textures and the blocks' vertex buffers go to the graphics device.
void install_front_feedback();
