// Registers VerticalLayoutGroup with the scene loader.
#include "platform/ui/vertical_layout_group.h"
