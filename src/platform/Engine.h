// The engine layer (platform/): scenes, components, routines, physics, animation, rendering,
// interface widgets, input, audio, the preference store, crypto, assets, services and the host.
// Not to be confused with platforms/, the bridge's pieces. Nothing here includes game headers.
#pragma once

// Each folder has its own main header; this one gathers the ones most game code starts from.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/routines/Routine.h"
