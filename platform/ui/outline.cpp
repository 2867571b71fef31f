// Registers Outline with the scene loader.
#include "platform/ui/outline.h"
