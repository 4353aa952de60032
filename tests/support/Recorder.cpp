/*
 * Makes Recorder known to the engine's component registry once Register is called.
 */
#include "support/Recorder.h"

#include "engine/object/ComponentRegistry.h"

namespace support {

void Recorder::Register() { engine::ComponentRegistry::Register<Recorder>(); }

}  // namespace support
