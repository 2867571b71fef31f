// Registers TarelkaInteract with the scene loader.
#include "player/tarelka_interact.h"
