/*
 * Gives ShowWhileInside the kPlayer1 tag, where otcr11 gives kPlayer.
 */
#include "scene/otcr_player11.h"

#include "shell/tags.h"

otcrPlayer11::otcrPlayer11() : ShowWhileInside(Tags::kPlayer1) {}
