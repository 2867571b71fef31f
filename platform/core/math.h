#pragma once

// All of the engine's math types in one include.
#include "platform/core/color.h"
#include "platform/core/mathf.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
