// Registers RichText with the scene loader.
#include "platform/ui/rich_text.h"
