// Registers Text with the scene loader.
#include "platform/ui/text.h"
