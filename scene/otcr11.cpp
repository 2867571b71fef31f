/*
 * Gives ShowWhileInside the kPlayer tag and adds nothing else.
 */
#include "scene/otcr11.h"

#include "shell/tags.h"

otcr11::otcr11() : ShowWhileInside(Tags::kPlayer) {}
