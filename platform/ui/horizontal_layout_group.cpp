// Registers HorizontalLayoutGroup with the scene loader.
#include "platform/ui/horizontal_layout_group.h"
