#pragma once
// Inside the runtime: what start-up decided, for the step hook.
namespace platform {
bool caption_names_program();
}
