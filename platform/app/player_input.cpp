// Registers PlayerInput with the scene loader.
#include "platform/app/player_input.h"
