#pragma once

namespace converter {

// The converter's whole run; ends the process through the platform's stop.
void converter_main();

}  // namespace converter
