// The web engine's process-wide set-up for the browser tests, before the application object
// (testmain runs the registered steps).
#pragma once

#include "beforeapplication.h"
#include "webengine.h"

inline const testkit::BeforeApplication webEngineBeforeApplication{&browser::prepareEngine};
