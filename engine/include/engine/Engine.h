#pragma once

// Every engine class.
#include "engine/CTVActor.h"
#include "engine/CTVCamera.h"
#include "engine/CTVDeviceInfo.h"
#include "engine/CTVEngine.h"
#include "engine/CTVGraphicEffect.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVMathLibrary.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVPath.h"
#include "engine/CTVScene.h"
#include "engine/CTVScreen2DText.h"
#include "engine/CTVTextureManager.h"
#include "engine/CTVViewport.h"
#include "engine/TVTypes.h"
