// Linked into every front-end test program, benchmark and fuzz target: the world's feedback table is filled
// before any test runs, as the game fills it at start-up.
#include "app/front_feedback.h"

namespace {
[[maybe_unused]] const bool feedback_installed = (install_front_feedback(), true);
}
