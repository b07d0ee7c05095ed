/*
 * Defines the one shared request table, whose entries all start null.
 */
#include "core/feedback.h"

WorldFeedback feedback;
